#include "forms/TreeView.h"

#include "forms/Detail.h"
#include "platform/Files.h"

namespace forms {
using detail::Assign;
using detail::Raise;

bool TreeView::Add(const std::string& parentKey, const std::string& key, const std::string& text) {
    Touch();
    const int parent = parentKey.empty() ? -1 : IndexOf(parentKey);
    if (key.empty() || (!parentKey.empty() && parent < 0)) return false;
    const int node = static_cast<int>(nodes_.size());
    if (!byKey_.emplace(plat::FoldUpper(key), node).second) return false;
    nodes_.push_back({key, text, parent});
    RowsChanged({RowOp::Inserted, node, parent});
    return true;
}

void TreeView::Clear() {
    Touch();
    nodes_.clear();
    byKey_.clear();
    selected_ = -1;
    RowsChanged({RowOp::Cleared, -1});
}

int TreeView::NodeCount() const {
    Touch();
    return static_cast<int>(nodes_.size());
}

int TreeView::IndexOf(const std::string& key) const {
    Touch();
    const auto it = byKey_.find(plat::FoldUpper(key));
    return it == byKey_.end() ? -1 : it->second;
}

std::string TreeView::Key(int node) const {
    Touch();
    return IsNode(node) ? nodes_[node].key : std::string();
}

std::string TreeView::Text(int node) const {
    Touch();
    return IsNode(node) ? nodes_[node].text : std::string();
}

int TreeView::Parent(int node) const {
    Touch();
    return IsNode(node) ? nodes_[node].parent : -1;
}

std::string TreeView::FullPath(int node) const {
    Touch();
    if (!IsNode(node)) return {};
    std::string path = nodes_[node].text;
    for (int up = nodes_[node].parent; up >= 0; up = nodes_[up].parent) path = nodes_[up].text + PathSeparator + path;
    return path;
}

int TreeView::SelectedIndex() const {
    Touch();
    return selected_;
}

bool TreeView::Expanded(int node) const {
    Touch();
    return IsNode(node) && nodes_[node].expanded;
}

void TreeView::SetExpanded(int node, bool expanded) {
    Touch();
    if (!IsNode(node) || !Assign(nodes_[node].expanded, expanded)) return;
    ++expandChanges_;
    Changed(Prop::Value);
}

void TreeView::ClickNode(int node) {
    Touch();
    if (!IsNode(node)) return;
    if (Assign(selected_, node)) Changed(Prop::ListIndex);
    if (onNodeClick) onNodeClick(node);
}

void TreeView::DblClick() { Raise(onDblClick); }

bool TreeView::BeginLabelEdit() {
    Touch();
    bool cancel = false;
    if (onBeforeLabelEdit) onBeforeLabelEdit(cancel);
    return !cancel;
}

void TreeView::ResetToDesign() {
    Control::ResetToDesign();
    nodes_.clear();
    byKey_.clear();
    selected_ = -1;
}

}  // namespace forms

#pragma once
// A tree view: nodes with a key, a text and a parent, shown as an outline the user can
// expand, collapse and click.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/Controls.h"

namespace forms {

class TreeView : public Control {
public:
    using Control::Control;
    static constexpr char PathSeparator = '\\';

    // Adds a node as the last child of the node keyed `parentKey` (empty: at the top level).
    // Refused (false, nothing added) for an empty key, a key already taken in any letter
    // case, or a parent key that no node has. Nodes are numbered in the order added.
    bool Add(const std::string& parentKey, const std::string& key, const std::string& text);
    void Clear();                         // every node, and the selection
    int NodeCount() const;
    int IndexOf(const std::string& key) const;   // any case; -1 when no node has it
    // A node's key, text and parent (-1: top level); a number outside the nodes gives the
    // empty text and -1.
    std::string Key(int node) const;
    std::string Text(int node) const;
    int Parent(int node) const;
    // The texts from the top level down to the node, joined by the path separator.
    std::string FullPath(int node) const;
    int SelectedIndex() const;            // -1: none
    bool Expanded(int node) const;
    void SetExpanded(int node, bool expanded);
    // How many times a node's expanded state changed (for backends, which copy the states
    // only when it moved).
    int ExpandChanges() const { return expandChanges_; }

    // What the user does; the backend calls these, and tests do.
    // Selects the node and raises onNodeClick, also when it was selected already.
    void ClickNode(int node);
    void DblClick();                      // raises onDblClick
    // Asks onBeforeLabelEdit about editing the selected node's text: true when allowed.
    bool BeginLabelEdit();

    std::function<void(int node)> onNodeClick;
    std::function<void()> onDblClick;
    std::function<void(bool& cancel)> onBeforeLabelEdit;

    void ResetToDesign() override;

    // Row changes reach the backend as RowChange: Inserted with the new node's number as
    // index and its parent's number (-1: top level) as parent; Cleared.

private:
    struct Node {
        std::string key, text;
        int parent;
        bool expanded = false;
    };
    bool IsNode(int node) const { return node >= 0 && node < static_cast<int>(nodes_.size()); }
    std::vector<Node> nodes_;
    std::unordered_map<std::string, int> byKey_;   // by the folded key
    int selected_ = -1;
    int expandChanges_ = 0;
};

}  // namespace forms

// List and combo box rows, and the folder list.

#include <algorithm>

#include "forms/Detail.h"
#include "forms/Forms.h"
#include "platform/Platform.h"

namespace forms {
using detail::Assign;
using detail::Raise;

namespace {

// Sort key of a row: case folded, ASCII letters lower-cased so that '_' and '[' sort before
// letters, as the list control's own comparison has them.
std::string SortKey(const std::string& text) {
    std::string key = plat::FoldUpper(text);
    for (char& ch : key)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return key;
}

}  // namespace

// ---- ListControl -----------------------------------------------------------------------

void ListControl::ResetToDesign() {
    Control::ResetToDesign();
    rows_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
}

void ListControl::InsertAt(int index, const std::string& text) {
    rows_.insert(rows_.begin() + index, text);
    if (listIndex_ >= index) ++listIndex_;   // the same row stays selected
    RowsEdited(RowOp::Inserted, index);
    RowsChanged({RowOp::Inserted, index});
}

void ListControl::AddItem(const std::string& text) {
    Touch();
    int index = ListCount();
    if (Sorted()) {
        // After rows that compare equal: a new duplicate goes below the existing ones.
        std::string key = SortKey(text);
        auto at = std::upper_bound(rows_.begin(), rows_.end(), key,
                                   [](const std::string& k, const std::string& row) { return k < SortKey(row); });
        index = static_cast<int>(at - rows_.begin());
    }
    InsertAt(index, text);
}

void ListControl::AddItem(const std::string& text, int index) {
    Touch();
    InsertAt(std::clamp(index, 0, ListCount()), text);
}

void ListControl::InsertRows(const std::vector<std::pair<int, std::string>>& rows) {
    Touch();
    if (rows.empty()) return;
    // One pass instead of moving every row below each insert.
    std::vector<std::string> merged;
    merged.reserve(rows_.size() + rows.size());
    std::vector<int> placed;
    auto next = rows.begin();
    auto insertDue = [&](bool atEnd) {
        for (; next != rows.end() && (atEnd || next->first <= static_cast<int>(merged.size())); ++next) {
            placed.push_back(static_cast<int>(merged.size()));
            merged.push_back(next->second);
        }
    };
    const int selected = listIndex_, count = ListCount();
    for (int old = 0; old < count; ++old) {
        insertDue(false);
        if (old == selected) listIndex_ = static_cast<int>(merged.size());   // the same row stays selected
        merged.push_back(std::move(rows_[old]));
    }
    insertDue(true);
    rows_ = std::move(merged);
    for (int at : placed) RowsEdited(RowOp::Inserted, at);
    RowsChanged({RowOp::InsertedSeveral, -1});
}

void ListControl::AddItems(const std::vector<std::string>& texts) {
    Touch();
    std::vector<std::pair<int, std::string>> placed;
    placed.reserve(texts.size());
    if (!Sorted()) {
        for (const auto& text : texts) placed.emplace_back(ListCount() + static_cast<int>(placed.size()), text);
        InsertRows(placed);
        return;
    }
    std::vector<std::string> keys;
    keys.reserve(rows_.size());
    for (const auto& row : rows_) keys.push_back(SortKey(row));
    // Rows placed at explicit indexes may stand out of order; one at a time is what counts then.
    if (!std::is_sorted(keys.begin(), keys.end())) {
        for (const auto& text : texts) AddItem(text);
        return;
    }
    // Each new row goes after the rows of an equal key, also the new ones before it: a stable
    // merge of the rows with the new ones sorted stably.
    std::vector<std::pair<std::string, const std::string*>> added;
    added.reserve(texts.size());
    for (const auto& text : texts) added.emplace_back(SortKey(text), &text);
    std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t old = 0;
    for (const auto& [key, text] : added) {
        old = std::upper_bound(keys.begin() + old, keys.end(), key) - keys.begin();
        placed.emplace_back(static_cast<int>(old + placed.size()), *text);
    }
    InsertRows(placed);
}

void ListControl::RemoveItem(int index) {
    Touch();
    if (index < 0 || index >= ListCount()) return;
    rows_.erase(rows_.begin() + index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    topIndex_ = std::clamp(topIndex_, 0, std::max(ListCount() - 1, 0));
    RowsEdited(RowOp::Removed, index);
    RowsChanged({RowOp::Removed, index});
}

void ListControl::Clear() {
    Touch();
    rows_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
    RowsEdited(RowOp::Cleared, -1);
    RowsChanged({RowOp::Cleared, -1});
    Selected(-1);
}

std::string ListControl::List(int index) const {
    Touch();
    return index >= 0 && index < ListCount() ? rows_[index] : std::string();
}

int ListControl::ListCount() const {
    Touch();
    return static_cast<int>(rows_.size());
}

int ListControl::ListIndex() const {
    Touch();
    return listIndex_;
}

void ListControl::SetListIndex(int index) {
    Touch();
    if (index < -1 || index >= ListCount()) return;
    if (Assign(listIndex_, index)) Changed(Prop::ListIndex);
    Selected(index);
    if (index >= 0) Raise(onClick);
}

int ListControl::RowAt(Twips y) const {
    Touch();
    return Runtime::Get().backend().ListRowAt(*this, y);
}

int ListControl::TopIndex() const {
    Touch();
    return topIndex_;
}

void ListControl::SetTopIndex(int index) {
    Touch();
    if (Assign(topIndex_, std::clamp(index, 0, std::max(ListCount() - 1, 0)))) Changed(Prop::TopIndex);
}

std::string ListControl::Text() const {
    Touch();
    return List(listIndex_);
}

void ListControl::SetText(const std::string& text) {
    Touch();
    auto it = std::find(rows_.begin(), rows_.end(), text);
    if (it != rows_.end()) SetListIndex(static_cast<int>(it - rows_.begin()));
}

// ---- CheckListBox ----------------------------------------------------------------------

bool CheckListBox::Checked(int index) const {
    Touch();
    return index >= 0 && index < ListCount() && ticks_[index];
}

const std::vector<bool>& CheckListBox::Ticks() const {
    Touch();
    return ticks_;
}

void CheckListBox::SetChecked(int index, bool checked) {
    Touch();
    if (index < 0 || index >= ListCount() || ticks_[index] == checked) return;
    SetListIndex(index);
    // The click's handler may have changed the rows.
    if (index >= ListCount()) return;
    ticks_[index] = checked;
    Changed(Prop::Checked);
    if (onItemCheck) onItemCheck(index);
}

void CheckListBox::ResetToDesign() {
    ListControl::ResetToDesign();
    ticks_.clear();
}

void CheckListBox::RowsEdited(RowOp op, int index) {
    switch (op) {
        case RowOp::Inserted: ticks_.insert(ticks_.begin() + index, false); break;
        case RowOp::Removed: ticks_.erase(ticks_.begin() + index); break;
        case RowOp::Cleared: ticks_.clear(); break;
        case RowOp::InsertedSeveral: break;   // edits come here one row at a time
    }
}

// ---- ComboBox --------------------------------------------------------------------------

std::string ComboBox::Text() const {
    Touch();
    return text_;
}

void ComboBox::SetText(const std::string& text) {
    Touch();
    if (IsDropDownList()) {
        auto it = std::find_if(rows_.begin(), rows_.end(),
                               [&](const std::string& row) { return plat::EqualsNoCase(row, text); });
        if (text.empty()) SetListIndex(-1);
        else if (it != rows_.end()) SetListIndex(static_cast<int>(it - rows_.begin()));
        return;
    }
    bool changed = Assign(text_, text);
    if (changed) Changed(Prop::Text);
    ListControl::SetText(text);
    if (changed) Raise(onChange);
}

void ComboBox::Selected(int index) {
    if (Assign(text_, List(index))) Changed(Prop::Text);
}

void ComboBox::ResetToDesign() {
    ListControl::ResetToDesign();
    text_ = design().caption;
}

// ---- DirListBox ------------------------------------------------------------------------

std::string DirListBox::Path() const {
    Touch();
    return path_.empty() ? plat::Host().ExeFolder() : path_;
}

bool DirListBox::SetPath(const std::string& winPath) {
    Touch();
    if (!plat::Files().IsFolder(winPath)) return false;
    std::string path = plat::Files().StoredCasePath(winPath);
    if (path == Path()) return true;
    path_ = path;
    Changed(Prop::Path);
    Raise(onChange);
    return true;
}

std::vector<std::string> DirListBox::SubFolders() const { return plat::Files().ListFolders(Path()); }

void DirListBox::ResetToDesign() {
    Control::ResetToDesign();
    path_.clear();
}

}  // namespace forms

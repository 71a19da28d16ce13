#pragma once
// Controls that hold rows: list boxes, combo boxes, and the folder list.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/Controls.h"

namespace forms {

// List box and combo box rows.
class ListControl : public Control {
public:
    using Control::Control;
    bool Sorted() const { return design().sorted; }
    // AddItem: at its sorted place (case-insensitive comparison) in a sorted list, else at the end.
    void AddItem(const std::string& text);
    // Insert at an index (0..ListCount, clamped); goes there even in a sorted list.
    void AddItem(const std::string& text, int index);
    // Rows inserted at several places in one go, as AddItem(text, index) for each in turn: each
    // index is the row's place among the rows once all are in, in ascending order.
    void InsertRows(const std::vector<std::pair<int, std::string>>& rows);
    // Rows added in one go, as AddItem(text) for each in turn.
    void AddItems(const std::vector<std::string>& texts);
    void RemoveItem(int index);           // an index outside the rows does nothing
    void Clear();
    // Row text; an index below 0 or at or past the end gives the empty text.
    std::string List(int index) const;
    int ListCount() const;
    int ListIndex() const;                // -1: no selection
    // Selects a row; raises onClick when index >= 0 (also for the same row again).
    // -1 deselects without an event; any other index outside the rows does nothing.
    void SetListIndex(int index);
    int TopIndex() const;
    void SetTopIndex(int index);
    // The row under a point `y` twips below the list's top, as the backend draws the rows;
    // -1 past the last row.
    int RowAt(Twips y) const;
    // Text of the selected row (list box), or the edit text (combo box).
    virtual std::string Text() const;
    // Selects the first row with exactly this text (raising onClick); a text that no row
    // has leaves the selection as it is.
    virtual void SetText(const std::string& text);

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(int button, int shift, Twips x, Twips y)> onMouseDown;

    void ResetToDesign() override;

    // Row changes reach the backend as RowChange: rows inserted or removed above the
    // selected row move the selection with it (no event); clearing leaves index -1.

protected:
    std::vector<std::string> rows_;
    int listIndex_ = -1;
    int topIndex_ = 0;
    void InsertAt(int index, const std::string& text);
    // The selection was set from code to a row or to none (-1), or the rows were cleared.
    virtual void Selected(int index) {}
    // A row was inserted or removed at `index`, or every row cleared; before the backend hears.
    virtual void RowsEdited(RowOp op, int index) {}
};

class ListBox : public ListControl {
public:
    using ListControl::ListControl;
};

// A list box with a tick on each row. A tick that changes, set from code or by the user (a
// click on its box, or Space), first makes its row current and raises onClick, then is stored
// and raises onItemCheck(row), which sees the new tick. Setting a tick it has raises nothing.
class CheckListBox : public ListControl {
public:
    using ListControl::ListControl;
    bool Checked(int index) const;            // false outside the rows
    const std::vector<bool>& Ticks() const;   // every row's, in row order
    void SetChecked(int index, bool checked); // an index outside the rows does nothing
    std::function<void(int index)> onItemCheck;
    void ResetToDesign() override;

protected:
    void RowsEdited(RowOp op, int index) override;   // a row's tick stays with it

private:
    std::vector<bool> ticks_;
};

// A drop-down combo box whose edit text can differ from its rows; in the drop-down-list
// style there is no edit text: the user can only pick a row, and the text is the chosen row's.
class ComboBox : public ListControl {
public:
    using ListControl::ListControl;
    // A drop-down list: its text is always the chosen row's, or empty while none is chosen.
    bool IsDropDownList() const { return design().dropDownList; }
    std::string Text() const override;
    // Sets the edit text; a row of exactly that text becomes selected (raising onClick);
    // raises onChange when the text differs. A drop-down list only chooses: the first row of
    // that text in any case is selected, the empty text clears the choice, any other text
    // changes nothing.
    void SetText(const std::string& text) override;
    std::function<void()> onChange;
    void ResetToDesign() override;

protected:
    void Selected(int index) override;   // the edit text follows the chosen row

private:
    std::string text_;
};

// A folder list: shows a folder and its neighbours; its path is a Windows path text.
class DirListBox : public Control {
public:
    using Control::Control;
    std::string Path() const;
    // Fails (false, nothing changes) when the folder does not exist; raises onChange when the
    // path differs. The stored path uses the case stored on disk.
    bool SetPath(const std::string& winPath);
    // The sub-folders of the current path, as the list shows them below it.
    std::vector<std::string> SubFolders() const;
    std::function<void()> onChange;
    void ResetToDesign() override;

private:
    std::string path_;
};

}  // namespace forms

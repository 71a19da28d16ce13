#pragma once
// The toolkit's vocabulary: units, window and box styles, the design values a control is
// declared with, and the change notices a backend gets.

#include <string>
#include <utility>

namespace forms {

using Twips = int;
constexpr int TwipsPerPixel = 15;

enum class MousePointer { Default, Hourglass };
enum class WindowState { Normal, Minimized, Maximized };
enum class ShowMode { Modeless, Modal };

// Message-box styles and answers, with the classic values.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256   // the second button answers Enter
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

class Form;
class Control;
class Menu;

// What a backend keeps for a drawn form or control (its window or widget). The model holds it
// and never looks inside; each backend derives its own.
class BackendHandle {
public:
    virtual ~BackendHandle() = default;
};

// What changed, for the backend. The backend re-reads the named state from the model.
// Forms report: Caption, Geometry (any of Left/Top/Width/Height), Visible, Focus (SetFocus),
// State (window state), Pointer, Icon, Layered, Opacity (every SetOpacity, also an unchanged
// level), Repaint (Refresh). Controls report: Caption, Geometry, Enabled, Visible, Focus,
// Checked (menus, the ticks of a check-box list), Value (check box, progress bar, slider),
// Text (text box, combo box edit text), Locked and Selection (text box), Picture, ListIndex,
// TopIndex, Interval and Enabled (timers), Path (folder list), ToolTip, Default (buttons),
// Repaint (Refresh).
enum class Prop {
    Caption, Geometry, Enabled, Visible, Focus, Checked, Value, Range, Text, Locked, Selection, Picture,
    ListIndex, TopIndex, Interval, Shortcut, Path, ToolTip, Default,
    Opacity, Layered, State, Pointer, Icon, Repaint
};

// The scroll bars of a multi-line text box. With a horizontal one its lines do not wrap.
enum class ScrollBars { None, Horizontal, Vertical, Both };

// A change to the rows of a control that holds rows: a row inserted at or removed from
// `index` among the rows of `parent`, every row cleared (index -1), or rows inserted at several
// places at once (index -1: the backend copies the rows whole). Flat lists have only the top
// level (parent -1); a kind with nested rows names the parent row in its own terms.
// After a row change the backend re-reads what else the kind shows (selection, top row).
enum class RowOp { Inserted, Removed, Cleared, InsertedSeveral };
struct RowChange {
    RowOp op;
    int index;
    int parent = -1;
};

// Design values of a control, written fluently where the control is declared:
//   ListBox lstMods{*this, "lstMods", Design().At(0, 60, 3795, 4740).Disabled().Sorted()};
struct Design {
    std::string caption;          // caption of labels, buttons, frames, check boxes, menus; text of text boxes
    Twips left = 0, top = 0, width = 0, height = 0;
    bool enabled = true, visible = true;
    bool sorted = false;          // list and combo boxes
    bool dropDownList = false;    // combo boxes: a list to choose from, its text not typed
    bool multiLine = false;       // text boxes
    bool locked = false;          // text boxes: the user cannot change the text
    ScrollBars scrollBars = ScrollBars::None;   // multi-line text boxes
    bool isDefault = false;       // the button Enter presses
    bool checked = false;         // menus
    int value = 0, min = 0, max = 100;  // check box (0/1), progress bar, slider
    int interval = 0;             // timers, ms; 0 stops a timer
    std::string shortcut;         // menus: "Ctrl+R", "Del", "F1"
    Menu* parent = nullptr;       // menus: the menu this item drops down from (none: the menu bar)
    std::string toolTip;          // shown while the pointer rests on the control

    Design& Caption(std::string c) { caption = std::move(c); return *this; }
    Design& Text(std::string t) { caption = std::move(t); return *this; }
    Design& At(Twips l, Twips t, Twips w, Twips h) { left = l; top = t; width = w; height = h; return *this; }
    Design& Disabled() { enabled = false; return *this; }
    Design& Hidden() { visible = false; return *this; }
    Design& Sorted() { sorted = true; return *this; }
    Design& DropDownList() { dropDownList = true; return *this; }
    Design& MultiLine() { multiLine = true; return *this; }
    Design& Locked() { locked = true; return *this; }
    Design& Scroll(ScrollBars bars) { scrollBars = bars; return *this; }
    Design& Default() { isDefault = true; return *this; }
    Design& Checked(bool c = true) { checked = c; return *this; }
    Design& Value(int v) { value = v; return *this; }
    Design& Range(int lo, int hi) { min = lo; max = hi; return *this; }
    Design& Interval(int ms) { interval = ms; return *this; }
    Design& Shortcut(std::string s) { shortcut = std::move(s); return *this; }
    Design& In(Menu& m) { parent = &m; return *this; }
    Design& ToolTip(std::string t) { toolTip = std::move(t); return *this; }
};

}  // namespace forms

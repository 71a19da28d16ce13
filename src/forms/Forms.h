#pragma once
// Our small window toolkit: forms and controls with the classic desktop semantics,
// independent of any widget library. A Backend draws them (Qt) or stands in for the user
// (headless, in tests).
//
// Rules every window relies on:
// - A form has one instance. Touching it (a control's property, its visibility, its handle)
//   loads it hidden: the controls take their design values and Form_Load runs.
// - Unloading runs Form_QueryUnload (which may cancel) and Form_Unload, then throws the
//   controls' state away; the form object and its own members stay.
// - A change made from code raises the event the user would raise, synchronously, and only
//   when the value really changes. Selecting a list row (by index or by text) always raises
//   the list's Click, also when that row was already selected.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat { class Picture; }

namespace forms {

using Twips = int;
constexpr int TwipsPerPixel = 15;

enum class MousePointer { Default, Hourglass };
enum class WindowState { Normal, Minimized, Maximized };
enum class ShowMode { Modeless, Modal };

// Message-box styles and answers, with the classic values.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbYesNoCancel = 3, vbYesNo = 4,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The application title every box gets when it is given none.
inline const char* const AppTitle = "Corvane Tarvelle";

class Form;
class Menu;

// What changed, for the backend. The backend re-reads the named state from the model.
// Forms report: Caption, Geometry (any of Left/Top/Width/Height), Visible, Focus (SetFocus),
// State (window state), Pointer, Icon, Layered, Opacity (every SetOpacity, also an unchanged
// level), Repaint (Refresh). Controls report: Caption, Geometry, Enabled, Visible, Focus,
// Checked (menus), Value (check box, progress bar, slider), Text (text box, combo box edit
// text), Picture, ListIndex, TopIndex, Interval and Enabled (timers), Path (folder list),
// Repaint (Refresh).
enum class Prop {
    Caption, Geometry, Enabled, Visible, Focus, Checked, Value, Range, Text, Picture,
    ListIndex, TopIndex, Interval, Shortcut, Path,
    Opacity, Layered, State, Pointer, Icon, Repaint
};

// Design values of a control, written fluently where the control is declared:
//   ListBox lstMods{*this, "lstMods", Design().At(0, 60, 3795, 4740).Disabled().Sorted()};
struct Design {
    std::string caption;          // caption of labels, buttons, frames, check boxes, menus; text of text boxes
    Twips left = 0, top = 0, width = 0, height = 0;
    bool enabled = true, visible = true;
    bool sorted = false;          // list and combo boxes
    bool multiLine = false;       // text boxes
    bool isDefault = false;       // the button Enter presses
    bool checked = false;         // menus
    int value = 0, min = 0, max = 100;  // check box (0/1), progress bar, slider
    int interval = 0;             // timers, ms; 0 stops a timer
    std::string shortcut;         // menus: "Ctrl+R", "Del", "F1"
    Menu* parent = nullptr;       // menus: the menu this item drops down from (none: the menu bar)

    Design& Caption(std::string c) { caption = std::move(c); return *this; }
    Design& Text(std::string t) { caption = std::move(t); return *this; }
    Design& At(Twips l, Twips t, Twips w, Twips h) { left = l; top = t; width = w; height = h; return *this; }
    Design& Disabled() { enabled = false; return *this; }
    Design& Hidden() { visible = false; return *this; }
    Design& Sorted() { sorted = true; return *this; }
    Design& MultiLine() { multiLine = true; return *this; }
    Design& Default() { isDefault = true; return *this; }
    Design& Checked(bool c = true) { checked = c; return *this; }
    Design& Value(int v) { value = v; return *this; }
    Design& Range(int lo, int hi) { min = lo; max = hi; return *this; }
    Design& Interval(int ms) { interval = ms; return *this; }
    Design& Shortcut(std::string s) { shortcut = std::move(s); return *this; }
    Design& In(Menu& m) { parent = &m; return *this; }
};

enum class Kind {
    Label, Button, TextBox, CheckBox, ListBox, ComboBox, Frame, PictureBox, ProgressBar,
    Slider, Timer, Menu, DirListBox
};

class Control {
public:
    Control(Form& owner, std::string name, Kind kind, Design design);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    Kind kind() const { return kind_; }
    Form& form() const { return form_; }
    const Design& design() const { return design_; }

    Twips Left() const; Twips Top() const; Twips Width() const; Twips Height() const;
    void SetLeft(Twips v); void SetTop(Twips v); void SetWidth(Twips v); void SetHeight(Twips v);
    void Move(Twips left, Twips top, Twips width, Twips height);
    bool Enabled() const; void SetEnabled(bool v);
    bool Visible() const; void SetVisible(bool v);
    // Caption of labels, buttons, frames, check boxes and menus.
    std::string Caption() const; void SetCaption(const std::string& v);
    void SetFocus();
    void Refresh();   // repaint at once

    // Back to the design values (the form's load does this).
    virtual void ResetToDesign();

    // For backends: the form's widgets hold this.
    void* backendData = nullptr;

protected:
    void Touch() const;          // loads the owning form when it is not loaded
    void Changed(Prop p);        // tells the backend
    struct Common {
        std::string caption;
        Twips left, top, width, height;
        bool enabled, visible;
    };
    Common c_;

private:
    Form& form_;
    std::string name_;
    Kind kind_;
    Design design_;
};

class Label : public Control {
public:
    Label(Form& f, std::string name, Design d) : Control(f, std::move(name), Kind::Label, std::move(d)) {}
};

class Frame : public Control {
public:
    Frame(Form& f, std::string name, Design d) : Control(f, std::move(name), Kind::Frame, std::move(d)) {}
};

class CommandButton : public Control {
public:
    CommandButton(Form& f, std::string name, Design d) : Control(f, std::move(name), Kind::Button, std::move(d)) {}
    bool IsDefault() const { return design().isDefault; }
    void Click();                // what a press does: raises onClick when enabled
    std::function<void()> onClick;
};

class TextBox : public Control {
public:
    TextBox(Form& f, std::string name, Design d) : Control(f, std::move(name), Kind::TextBox, std::move(d)) {}
    std::string Text() const;
    void SetText(const std::string& v);   // raises onChange when the text differs
    bool MultiLine() const { return design().multiLine; }
    std::function<void()> onChange;
};

class CheckBox : public Control {
public:
    CheckBox(Form& f, std::string name, Design d);
    int Value() const;                    // 0 unchecked, 1 checked
    void SetValue(int v);                 // raises onClick when the value differs
    std::function<void()> onClick;
    void ResetToDesign() override;

private:
    int value_ = 0;
};

// List box and combo box rows.
class ListControl : public Control {
public:
    ListControl(Form& f, std::string name, Kind k, Design d) : Control(f, std::move(name), k, std::move(d)) {}
    bool Sorted() const { return design().sorted; }
    // AddItem: at its sorted place (case-insensitive comparison) in a sorted list, else at the end.
    void AddItem(const std::string& text);
    // Insert at an index (0..ListCount, clamped); goes there even in a sorted list.
    void AddItem(const std::string& text, int index);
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

    // For the backend: what the last row operation was.
    // After a row change the backend re-reads ListIndex and TopIndex: rows inserted or
    // removed above the selected row move the selection with it (no event). Cleared: index -1.
    enum class RowOp { Inserted, Removed, Cleared };
    struct RowChange { RowOp op; int index; };

protected:
    std::vector<std::string> rows_;
    int listIndex_ = -1;
    int topIndex_ = 0;
    void RowsChanged(RowOp op, int index);
    void InsertAt(int index, const std::string& text);
    // The selection was set from code to a row or to none (-1), or the rows were cleared.
    virtual void Selected(int index) {}
};

class ListBox : public ListControl {
public:
    ListBox(Form& f, std::string name, Design d) : ListControl(f, std::move(name), Kind::ListBox, std::move(d)) {}
};

// A drop-down combo box whose edit text can differ from its rows.
class ComboBox : public ListControl {
public:
    ComboBox(Form& f, std::string name, Design d) : ListControl(f, std::move(name), Kind::ComboBox, std::move(d)) {}
    std::string Text() const override;
    // Sets the edit text; a row of exactly that text becomes selected (raising onClick);
    // raises onChange when the text differs.
    void SetText(const std::string& text) override;
    std::function<void()> onChange;
    void ResetToDesign() override;

protected:
    void Selected(int index) override;   // the edit text follows the chosen row

private:
    std::string text_;
};

class PictureBox : public Control {
public:
    PictureBox(Form& f, std::string name, Design d) : Control(f, std::move(name), Kind::PictureBox, std::move(d)) {}
    std::shared_ptr<plat::Picture> Picture() const;
    void SetPicture(std::shared_ptr<plat::Picture> p);   // null clears
    void ResetToDesign() override;

private:
    std::shared_ptr<plat::Picture> picture_;
};

class ProgressBar : public Control {
public:
    ProgressBar(Form& f, std::string name, Design d);
    int Min() const; int Max() const;
    double Value() const;
    // A value outside Min..Max is refused: false, and the old value stays.
    bool SetValue(double v);
    void ResetToDesign() override;

private:
    double value_ = 0;
};

class Slider : public Control {
public:
    Slider(Form& f, std::string name, Design d);
    int Min() const; int Max() const;
    int Value() const;
    void SetValue(int v);                 // clamped to the range; raises onChange when it differs
    std::function<void()> onChange;
    void ResetToDesign() override;

private:
    int value_ = 0;
};

class Timer : public Control {
public:
    Timer(Form& f, std::string name, Design d);
    int Interval() const;
    void SetInterval(int ms);
    bool Enabled() const;                 // a timer runs while enabled and its interval is not 0
    void SetEnabled(bool on);
    // One tick: raises onTimer when the timer runs. The backend calls it; tests call it.
    // The timers of an unloaded form do not run, and a tick does not load it.
    void Tick();
    std::function<void()> onTimer;
    void ResetToDesign() override;

private:
    int interval_ = 0;
};

class Menu : public Control {
public:
    Menu(Form& f, std::string name, Design d);
    Menu* Parent() const { return design().parent; }
    bool IsSeparator() const { return design().caption == "-"; }
    bool Checked() const;
    void SetChecked(bool v);
    std::string Shortcut() const { return design().shortcut; }
    // The items of this menu, in declaration order.
    std::vector<Menu*> Items() const;
    // What choosing the item does (also its shortcut): raises onClick when it and every
    // menu above it are enabled. The backend also calls it on a top-level menu when that
    // menu drops down, so that menu's onClick runs before its items show.
    void Click();
    std::function<void()> onClick;
    void ResetToDesign() override;

private:
    bool checked_ = false;
};

// A folder list: shows a folder and its neighbours; its path is a Windows path text.
class DirListBox : public Control {
public:
    DirListBox(Form& f, std::string name, Design d) : Control(f, std::move(name), Kind::DirListBox, std::move(d)) {}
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

class Form {
public:
    // `design`: caption, and the client area's size in At(left, top, width, height).
    // `frameWidth`/`frameHeight`: outer size minus client size, in twips.
    Form(std::string name, Design design, Twips frameWidth = 120, Twips frameHeight = 450);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    void Load();                          // loads when not loaded (Form_Load runs)
    // Closes as the close box does: Form_QueryUnload may cancel (false); then Form_Unload,
    // and the controls are thrown away.
    bool Unload();
    void Show(ShowMode mode = ShowMode::Modeless);   // loads first; a modal show returns when the form is hidden or unloaded
    void Hide();
    bool Visible() const;                 // touching: loads the form
    long hWnd() const;                    // touching: loads the form
    void Refresh();
    void SetFocus();                      // makes it the active form (Form_Activate runs)

    std::string Caption() const; void SetCaption(const std::string& c);
    // Outer position and size, in twips.
    Twips Left() const; Twips Top() const; Twips Width() const; Twips Height() const;
    void SetLeft(Twips v); void SetTop(Twips v); void SetWidth(Twips v); void SetHeight(Twips v);
    void Move(Twips left, Twips top, Twips width, Twips height);
    // Client area.
    Twips ScaleWidth() const; Twips ScaleHeight() const;
    Twips FrameWidth() const { return frameW_; }
    Twips FrameHeight() const { return frameH_; }
    WindowState State() const; void SetState(WindowState s);
    MousePointer Pointer() const; void SetPointer(MousePointer p);
    std::shared_ptr<plat::Picture> Icon() const; void SetIcon(std::shared_ptr<plat::Picture> icon);

    // Window opacity: layered windows only. `opacity` is 0..255 (other levels are clamped).
    bool Layered() const { return layered_; }
    void SetLayered(bool on);
    int Opacity() const { return opacity_; }
    void SetOpacity(int level);

    const std::vector<Control*>& Controls() const { return controls_; }
    CommandButton* DefaultButton() const;
    std::vector<Menu*> MenuBar() const;   // the top-level menus, in order
    Control* Focused() const { return focused_; }
    bool IsModal() const { return modal_; }

    // Raised by the backend or the runtime.
    void RaiseActivate();
    // Backend: the user pressed the close box (Form_QueryUnload gets unloadMode 0).
    void UserClose();
    void* backendData = nullptr;

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Set cancel to true to keep the form open. unloadMode 0: close box, 1: code.
    virtual void Form_QueryUnload(bool& cancel, int unloadMode) {}
    virtual void Form_Unload(bool& cancel) {}

private:
    friend class Control;
    friend class Runtime;
    void Register(Control* c);
    void Changed(Prop p);
    bool UnloadAs(int unloadMode);
    void ResetToDesign();
    void LeaveActive();

    std::string name_;
    Design design_;
    Twips frameW_, frameH_;
    std::vector<Control*> controls_;
    bool loaded_ = false, loading_ = false, visible_ = false, modal_ = false;
    std::string caption_;
    Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    WindowState state_ = WindowState::Normal;
    MousePointer pointer_ = MousePointer::Default;
    std::shared_ptr<plat::Picture> icon_;
    bool layered_ = false;
    int opacity_ = 255;
    Control* focused_ = nullptr;
    long hwnd_ = 0;
    bool unloading_ = false;
    friend class ListControl;
};

// Thrown by Runtime::End() on backends that cannot end the process (headless): the program
// has ended; nothing after it runs.
struct ProgramEnded {};

class Backend {
public:
    virtual ~Backend() = default;
    virtual void FormLoaded(Form& f) = 0;        // create widgets
    virtual void FormUnloaded(Form& f) = 0;      // throw widgets away
    virtual void FormChanged(Form& f, Prop p) = 0;
    virtual void ControlChanged(Control& c, Prop p) = 0;
    virtual void RowsChanged(ListControl& list, ListControl::RowChange change) = 0;
    // Returns when the form is hidden or unloaded.
    virtual void RunModal(Form& f) = 0;
    virtual MsgBoxResult MsgBox(const std::string& text, int style, const std::string& title) = 0;
    // nullopt on Cancel.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& initial) = 0;
    // A chosen file's Windows path, or empty.
    virtual std::string OpenFileDialog(const std::string& title, const std::string& filter) = 0;
    virtual void PopupMenu(Menu& menu, Menu* defaultItem) = 0;
    virtual void DoEvents() = 0;
    virtual void LockUpdates(Form* f) = 0;       // null releases
    virtual void Beep() = 0;
    [[noreturn]] virtual void End() = 0;
    virtual bool LayeredWindowsAvailable() = 0;
    virtual Twips ScreenWidth() = 0;
    virtual Twips ScreenHeight() = 0;
};

// The runtime of one program run: the loaded forms and the modal services.
class Runtime {
public:
    static Runtime& Get();
    void SetBackend(Backend* b);   // not owned
    Backend& backend();            // throws std::logic_error when none is set
    Backend* backendOrNull() const { return backend_; }

    // Loaded forms, in load order. Unloading changes the list: iterate a copy to unload them.
    const std::vector<Form*>& LoadedForms() const { return loaded_; }
    Form* ActiveForm() const { return active_; }
    Form* FormOf(long hwnd) const;

    // style: buttons + icon; an empty title gives AppTitle.
    MsgBoxResult MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = "");
    // The typed text, or the empty text on Cancel (the classic input box).
    std::string InputBox(const std::string& prompt, const std::string& title = "", const std::string& initial = "");
    std::string OpenFileDialog(const std::string& title, const std::string& filter);
    void PopupMenu(Menu& menu, Menu* defaultItem = nullptr);
    void DoEvents();
    // The window-update lock: one window at a time; 0 releases. False when another window
    // holds it or no loaded form has that handle. Unloading the holder releases it.
    bool LockWindowUpdate(long hwnd);
    long LockedWindow() const { return locked_; }
    void Beep();
    [[noreturn]] void End();
    bool LayeredWindowsAvailable();
    Twips ScreenWidth();
    Twips ScreenHeight();

    // Forget every loaded form and throw away the window instances of this run (a new
    // program run, in tests).
    void Reset();
    // Keeps `object` alive until the next Reset, which calls `forget` and then drops it.
    void KeepUntilReset(std::shared_ptr<void> object, std::function<void()> forget);

private:
    friend class Form;
    Backend* backend_ = nullptr;
    std::vector<Form*> loaded_;
    Form* active_ = nullptr;
    long locked_ = 0;
    long nextHwnd_ = 1000;
    struct Kept { std::shared_ptr<void> object; std::function<void()> forget; };
    std::vector<Kept> kept_;
};

inline Runtime& App() { return Runtime::Get(); }
inline MsgBoxResult MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = "") {
    return App().MsgBox(text, style, title);
}
inline void DoEvents() { App().DoEvents(); }

}  // namespace forms

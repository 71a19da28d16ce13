#pragma once
// Controls: the common part every kind shares, and the kinds that hold no rows.
// A kind is its own class; backends tell kinds apart by their type.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/Types.h"

namespace plat { class Picture; }

namespace forms {

class Control {
public:
    Control(Form& owner, std::string name, Design design);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    Form& form() const { return form_; }
    const Design& design() const { return design_; }

    Twips Left() const; Twips Top() const; Twips Width() const; Twips Height() const;
    void SetLeft(Twips v); void SetTop(Twips v); void SetWidth(Twips v); void SetHeight(Twips v);
    void Move(Twips left, Twips top, Twips width, Twips height);
    bool Enabled() const; void SetEnabled(bool v);
    bool Visible() const; void SetVisible(bool v);
    // Caption of labels, buttons, frames, check boxes and menus.
    std::string Caption() const; void SetCaption(const std::string& v);
    // The tip shown while the pointer rests on the control; empty: none.
    std::string ToolTipText() const; void SetToolTipText(const std::string& v);
    void SetFocus();
    void Refresh();   // repaint at once

    // Back to the design values (the form's load does this).
    virtual void ResetToDesign();

    // For the backend that draws the control; null while it is not drawn.
    std::unique_ptr<BackendHandle> backendData;

protected:
    void Touch() const;          // loads the owning form when it is not loaded
    void Changed(Prop p);        // tells the backend
    void RowsChanged(RowChange change);   // tells the backend, for kinds that hold rows
    struct Common {
        std::string caption;
        Twips left, top, width, height;
        bool enabled, visible;
        std::string toolTip;
    };
    Common c_;

private:
    Form& form_;
    std::string name_;
    Design design_;
};

class Label : public Control {
public:
    using Control::Control;
    void Click();                // what a click on it does: raises onClick when enabled
    std::function<void()> onClick;
};

// A label that looks like a link: blue, underlined, with a hand-shaped pointer over it.
class LinkLabel : public Label {
public:
    using Label::Label;
};

// A straight line along the longer side of its box; the shorter side is its thickness
// (At(120, 2460, 5490, 15) is a horizontal line one pixel thick). Etched: a sunken
// separator, dark over light; Shadow and Highlight: a plain line in that shade.
class Line : public Control {
public:
    enum class Shade { Etched, Shadow, Highlight };
    Line(Form& f, std::string name, Design d, Shade shade = Shade::Etched)
        : Control(f, std::move(name), std::move(d)), shade_(shade) {}
    Shade shade() const { return shade_; }
    bool Horizontal() const { return design().width >= design().height; }

private:
    Shade shade_;
};

class Frame : public Control {
public:
    using Control::Control;
};

class CommandButton : public Control {
public:
    CommandButton(Form& f, std::string name, Design d);
    bool IsDefault() const { return default_; }
    // Makes the button the one Enter presses (the form's other buttons lose that), or not.
    void SetDefault(bool on);
    void Click();                // what a press does: raises onClick when enabled
    std::function<void()> onClick;
    void ResetToDesign() override;

private:
    bool default_ = false;
};

class TextBox : public Control {
public:
    using Control::Control;
    std::string Text() const;
    // Raises onChange when the text differs; the text is kept exactly as given (line endings
    // included) and the selection goes back to an empty one at the start.
    void SetText(const std::string& v);
    bool MultiLine() const { return design().multiLine; }
    ScrollBars Scroll() const { return design().scrollBars; }
    // A locked box shows its text and lets the user select, but not change it.
    bool Locked() const;
    void SetLocked(bool v);
    // The selection in characters of the text, a CR LF counting two. Setting the start
    // empties the selection; both are clamped to the text.
    long SelStart() const;
    void SetSelStart(long start);
    long SelLength() const;
    void SetSelLength(long length);
    std::string SelText() const;
    // The backend: the user's new text, and where the caret and selection are then.
    void UserEdited(const std::string& text, long start, long length);
    void UserSelected(long start, long length);
    std::function<void()> onChange;
    void ResetToDesign() override;

private:
    bool locked_ = false;
    long selStart_ = 0, selLength_ = 0;
    bool SetSelection(long start, long length);   // true when it changed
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

class PictureBox : public Control {
public:
    using Control::Control;
    std::shared_ptr<plat::Picture> Picture() const;
    void SetPicture(std::shared_ptr<plat::Picture> p);   // null clears
    // On: the box takes its picture's size, now and with every picture after. Off: the
    // picture is drawn from the top left and cut off at the box's edges.
    bool AutoSize() const;
    void SetAutoSize(bool on);
    // Clears what was drawn on the box; its picture stays.
    void Cls();

    // The pointer, in the box's own twips; the backend calls these, and tests do. The box
    // that a button went down on gets the moves, also outside it, until the button goes up;
    // `buttons` of a move are the buttons held. Click follows the release of the left
    // button over the box, after MouseUp.
    void PressMouse(int button, int shift, float x, float y);
    void MoveMouse(int buttons, int shift, float x, float y);
    void ReleaseMouse(int button, int shift, float x, float y);
    std::function<void(int button, int shift, float x, float y)> onMouseDown, onMouseMove, onMouseUp;
    std::function<void()> onClick;

    void ResetToDesign() override;

private:
    void FitPicture();
    std::shared_ptr<plat::Picture> picture_;
    bool autoSize_ = false;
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

}  // namespace forms

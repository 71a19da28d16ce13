#pragma once
// A form: a window with one instance, loaded on first touch, and the controls declared in it.

#include <memory>
#include <string>
#include <vector>

#include "forms/Controls.h"

namespace forms {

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
    // For the backend that draws the form; null while it is not drawn.
    std::unique_ptr<BackendHandle> backendData;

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
};

}  // namespace forms

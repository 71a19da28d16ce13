#pragma once
// The runtime of one program run: the loaded forms, the backend, and the modal services.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/Backend.h"

namespace forms {

// A failure no step may pass over: it always reaches the top (a box a test's script did not
// expect). The steps that pass failures over let it through.
struct NeverPassedOver : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown by Runtime::End() on backends that cannot end the process (headless): the program
// has ended; nothing after it runs.
struct ProgramEnded {};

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

    // The program's title, which every box gets when it is given none; the program sets it.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // style: buttons + icon; an empty title gives Title().
    MsgBoxResult MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = "");
    // The typed text, or the empty text on Cancel (the classic input box).
    std::string InputBox(const std::string& prompt, const std::string& title = "", const std::string& initial = "");
    std::string OpenFileDialog(const std::string& title, const std::string& filter,
                               const FileDialogOptions& options = {});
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
    std::string title_;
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

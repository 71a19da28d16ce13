#pragma once
// The Qt 6 backend: every form as a real window of widgets at 15 twips a pixel, user input
// fed back to the model, message boxes, dialogs, modal loops and window opacity.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QPointer>

#include "forms/Forms.h"
#include "gui/PaintHold.h"

class QApplication;
class QEventLoop;
class QWidget;

namespace plat { class Picture; }

namespace gui {

class FormWindow;

class QtBackend : public forms::Backend {
public:
    // Owns the QApplication; argc and argv must outlive the backend.
    QtBackend(int& argc, char** argv);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // Runs the event loop until the program ends (End, or no form left loaded).
    int Exec();
    // The icon of every window that is given none of its own.
    void SetDefaultIcon(const plat::Picture* icon);

    // The window of a loaded form, null when it is not loaded or not made yet (tests look at
    // widgets).
    static FormWindow* WindowOf(const forms::Form& f);

    void FormLoaded(forms::Form& f) override;
    void FormUnloaded(forms::Form& f) override;
    void FormChanged(forms::Form& f, forms::Prop p) override;
    void ControlChanged(forms::Control& c, forms::Prop p) override;
    void RowsChanged(forms::Control& c, forms::RowChange change) override;
    void RunModal(forms::Form& f) override;
    forms::MsgBoxResult MsgBox(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& initial) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter,
                               const forms::FileDialogOptions& options) override;
    void PopupMenu(forms::Menu& menu, forms::Menu* defaultItem) override;
    void DoEvents() override;
    void LockUpdates(forms::Form* f) override;
    void Beep() override;
    [[noreturn]] void End() override;
    bool LayeredWindowsAvailable() override;
    forms::Twips ScreenWidth() override;
    forms::Twips ScreenHeight() override;
    int ListRowAt(const forms::ListControl& list, forms::Twips y) override;

private:
    // The window of a loaded form, made now when it was not (null for a form not loaded).
    FormWindow* Made(forms::Form& f);
    void LeaveModalLoop(forms::Form& f);
    void BuryWindows();
    void QuitWhenNoFormLeft();
    QWidget* DialogParent();

    std::unique_ptr<QApplication> app_;
    // Whether window opacity shows is the windowing system's, fixed for the run; on X11 it shows
    // only while a compositing manager runs.
    enum class Opacity { Shown, NotShown, Compositor };
    static Opacity OpacityOn(const QString& platform);
    const Opacity opacity_ = OpacityOn(QGuiApplication::platformName());
    std::unique_ptr<PaintHold> paintHold_;
    std::map<forms::Form*, QEventLoop*> modalLoops_;
    QPointer<QWidget> locked_;
    // Windows of unloaded forms, deleted once no user action is running.
    std::vector<QPointer<FormWindow>> retired_;
};

}  // namespace gui

#pragma once
// The backend of the tests: no display. Message and input boxes are answered from a script,
// every box shown is recorded, timers fire only when a test ticks them, and a test acts
// while a modal form is shown.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/Forms.h"

namespace forms {

// Thrown when a box comes that the script did not expect, or a modal form stays open.
struct UnexpectedBox : NeverPassedOver {
    using NeverPassedOver::NeverPassedOver;
};

class HeadlessBackend : public Backend {
public:
    struct Box {
        std::string text;
        int style = 0;             // buttons + icon
        std::string title;         // as shown (the program's title when none was given)
        bool input = false;
        bool fileDialog = false;   // an open-file dialog: text and title are its title
        FileDialogOptions dialog;  // and how it started
    };
    // Every box shown, in order.
    std::vector<Box> shown;

    // Script: the next box must contain `textPart` (empty: any text) and gets `answer`.
    void Answer(MsgBoxResult answer, std::string textPart = "");
    // The next input box gets `text` (nullopt: Cancel).
    void AnswerInput(std::optional<std::string> text, std::string promptPart = "");
    // The next open-file dialog returns this path.
    void AnswerOpenFile(std::string winPath);
    bool ScriptDone() const { return script_.empty(); }

    // Called when a form is shown modally; it must close or hide the form (else UnexpectedBox).
    std::function<void(Form&)> onModal;
    // Called by every DoEvents.
    std::function<void()> onDoEvents;
    // Called while a message box is open, before the script answers it.
    std::function<void(const Box&)> whileBoxOpen;
    // Called when a popup menu shows.
    std::function<void(Menu&, Menu*)> onPopup;
    bool layered = false;          // whether windows can be faded
    Twips screenWidth = 15360, screenHeight = 11520;

    int doEventsCalls = 0;
    int beeps = 0;
    Form* lockedForm = nullptr;
    std::vector<int> opacityLog;   // every opacity set, in order (fade tests)
    struct Popup { Menu* menu; Menu* defaultItem; };
    std::vector<Popup> popups;

    void FormLoaded(Form& f) override;
    void FormUnloaded(Form& f) override;
    void FormChanged(Form& f, Prop p) override;
    void ControlChanged(Control& c, Prop p) override;
    void RowsChanged(Control& c, RowChange change) override;
    void RunModal(Form& f) override;
    MsgBoxResult MsgBox(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& initial) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter,
                               const FileDialogOptions& options) override;
    void PopupMenu(Menu& menu, Menu* defaultItem) override;
    void DoEvents() override;
    void LockUpdates(Form* f) override;
    void Beep() override;
    [[noreturn]] void End() override;
    bool LayeredWindowsAvailable() override { return layered; }
    Twips ScreenWidth() override { return screenWidth; }
    Twips ScreenHeight() override { return screenHeight; }
    // Rows of the classic list's 197.5 twips.
    int ListRowAt(const ListControl& list, Twips y) override;

private:
    struct Step {
        enum Kind { Box, Input, File } kind;
        MsgBoxResult answer = vbOK;
        std::optional<std::string> text;
        std::string part;
    };
    std::deque<Step> script_;
    // Takes the next step, which must be of this kind and fit this text; else UnexpectedBox.
    Step NextStep(Step::Kind kind, const std::string& text);
};

}  // namespace forms

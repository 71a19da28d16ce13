// The headless backend: scripted boxes, recorded effects, modal forms handed to the test.

#include "forms/Headless.h"

#include <cmath>

namespace forms {

int HeadlessBackend::ListRowAt(const ListControl& list, Twips y) {
    if (y < 0) return -1;
    const int row = static_cast<int>(std::floor(y / 197.5)) + list.TopIndex();
    return row < list.ListCount() ? row : -1;
}

void HeadlessBackend::Answer(MsgBoxResult answer, std::string textPart) {
    script_.push_back(Step{Step::Box, answer, std::nullopt, std::move(textPart)});
}

void HeadlessBackend::AnswerInput(std::optional<std::string> text, std::string promptPart) {
    script_.push_back(Step{Step::Input, vbOK, std::move(text), std::move(promptPart)});
}

void HeadlessBackend::AnswerOpenFile(std::string winPath) {
    script_.push_back(Step{Step::File, vbOK, std::move(winPath), ""});
}

HeadlessBackend::Step HeadlessBackend::NextStep(Step::Kind kind, const std::string& text) {
    static const char* const kinds[] = {"message box", "input box", "open-file dialog"};
    std::string what = std::string(kinds[kind]) + " \"" + text + "\"";
    if (script_.empty()) throw UnexpectedBox("unexpected " + what + ": nothing scripted");
    const Step& next = script_.front();
    if (next.kind != kind)
        throw UnexpectedBox("unexpected " + what + ": the script expects a " + kinds[next.kind]);
    if (text.find(next.part) == std::string::npos)
        throw UnexpectedBox("unexpected " + what + ": the script expects a text with \"" + next.part + "\"");
    Step step = next;
    script_.pop_front();
    return step;
}

MsgBoxResult HeadlessBackend::MsgBox(const std::string& text, int style, const std::string& title) {
    shown.push_back(Box{text, style, title, false, false, {}});
    const MsgBoxResult answer = NextStep(Step::Box, text).answer;
    if (whileBoxOpen) whileBoxOpen(Box(shown.back()));
    return answer;
}

std::optional<std::string> HeadlessBackend::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& initial) {
    shown.push_back(Box{prompt, 0, title, true, false, {}});
    return NextStep(Step::Input, prompt).text;
}

std::string HeadlessBackend::OpenFileDialog(const std::string& title, const std::string& filter,
                                            const FileDialogOptions& options) {
    shown.push_back(Box{title, 0, title, false, true, options});
    return NextStep(Step::File, title).text.value_or("");
}

void HeadlessBackend::RunModal(Form& f) {
    if (onModal) onModal(f);
    if (f.IsLoaded() && f.Visible()) throw UnexpectedBox("modal form left open: " + f.Name());
}

void HeadlessBackend::FormLoaded(Form&) {}
void HeadlessBackend::FormUnloaded(Form&) {}

void HeadlessBackend::FormChanged(Form& f, Prop p) {
    if (p == Prop::Opacity) opacityLog.push_back(f.Opacity());
}

void HeadlessBackend::ControlChanged(Control&, Prop) {}
void HeadlessBackend::RowsChanged(Control&, RowChange) {}

void HeadlessBackend::PopupMenu(Menu& menu, Menu* defaultItem) {
    popups.push_back(Popup{&menu, defaultItem});
    if (onPopup) onPopup(menu, defaultItem);
}

void HeadlessBackend::DoEvents() {
    ++doEventsCalls;
    if (onDoEvents) onDoEvents();
}

void HeadlessBackend::LockUpdates(Form* f) { lockedForm = f; }
void HeadlessBackend::Beep() { ++beeps; }
void HeadlessBackend::End() { throw ProgramEnded{}; }

}  // namespace forms

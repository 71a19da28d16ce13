#include "gui/InputCodes.h"

#include <QKeyEvent>

#include <string>

#include "forms/Forms.h"

namespace gui {

int VbShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int VbButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return forms::vbLeftButton;
        case Qt::RightButton: return forms::vbRightButton;
        case Qt::MiddleButton: return forms::vbMiddleButton;
        default: return 0;
    }
}

int VbButtons(Qt::MouseButtons held) {
    return (held & Qt::LeftButton ? forms::vbLeftButton : 0) | (held & Qt::RightButton ? forms::vbRightButton : 0) |
           (held & Qt::MiddleButton ? forms::vbMiddleButton : 0);
}

namespace {

bool IsMenuShortcut(const forms::Form& form, const std::string& shortcut) {
    for (const forms::Control* c : form.Controls())
        if (const auto* menu = dynamic_cast<const forms::Menu*>(c); menu && menu->Shortcut() == shortcut) return true;
    return false;
}

}  // namespace

// Ctrl with anything but a letter, and any key with Alt, is no character. X gives Ctrl+H
// the text of Backspace, so the letter is taken from the key, not from the text.
int KeyAscii(const QKeyEvent& e, const forms::Form& form) {
    if (e.modifiers() & Qt::AltModifier) return 0;
    if (e.modifiers() & Qt::ControlModifier) {
        if (e.key() < Qt::Key_A || e.key() > Qt::Key_Z) return 0;
        const char letter = static_cast<char>('A' + (e.key() - Qt::Key_A));
        return IsMenuShortcut(form, std::string("Ctrl+") + letter) ? 0 : letter - 'A' + 1;
    }
    switch (e.key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Delete: return 0;
        default: break;
    }
    const QString text = e.text();
    if (text.size() != 1) return 0;
    const char16_t ch = text.at(0).unicode();
    return ch < 256 && ch != 127 ? ch : 0;
}

}  // namespace gui

#include "gui/InputCodes.h"

#include <QKeyEvent>

#include "forms/Types.h"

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

// A key with Ctrl or Alt held is a menu's shortcut, not a character: X gives Ctrl+H the
// text of Backspace.
int KeyAscii(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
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

#pragma once
// Qt's keys and mouse buttons as the model's handlers see them.

#include <Qt>

class QKeyEvent;

namespace gui {

// The shift argument of mouse handlers: 1 Shift, 2 Ctrl, 4 Alt.
int VbShift(Qt::KeyboardModifiers m);
// vbLeftButton, vbRightButton, vbMiddleButton; 0 for other buttons.
int VbButton(Qt::MouseButton b);
// The character code of a key press, as a key-press handler sees it; 0 for keys that move
// the focus or carry no character, and for keys with Ctrl or Alt held (menu shortcuts).
int KeyAscii(const QKeyEvent& e);

}  // namespace gui

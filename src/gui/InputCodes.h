#pragma once
// Qt's keys and mouse buttons as the model's handlers see them.

#include <Qt>

class QKeyEvent;

namespace forms { class Form; }

namespace gui {

// The shift argument of mouse handlers: 1 Shift, 2 Ctrl, 4 Alt.
int VbShift(Qt::KeyboardModifiers m);
// vbLeftButton, vbRightButton, vbMiddleButton; 0 for other buttons.
int VbButton(Qt::MouseButton b);
// The buttons held, as a mouse-move handler gets them: the sum of the values above.
int VbButtons(Qt::MouseButtons held);
// The character code of a key press in a window of `form`, as a key-press handler sees it;
// 0 for keys that move the focus or carry no character, and for keys with Alt held. Ctrl
// with a letter is its control character (Ctrl+C is 3) unless a menu item of the form has
// it as its shortcut: then it is the menu's.
int KeyAscii(const QKeyEvent& e, const forms::Form& form);

}  // namespace gui

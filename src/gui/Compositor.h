#pragma once

namespace gui {

// On X11: whether a compositing manager runs on the default screen (it owns the
// _NET_WM_CM_S<screen> selection), which is what makes a window's opacity visible.
// False on any other windowing system.
bool CompositingManagerRunning();

}  // namespace gui

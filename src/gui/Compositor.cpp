// Kept apart: the X11 headers define macros (None, Bool, Status) that clash with Qt's names.

#include "gui/Compositor.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <X11/Xlib.h>
#endif

namespace gui {

#if QT_CONFIG(xcb)

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t FindAtom(xcb_connection_t* c, const std::string& name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

bool CompositingManagerRunning() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const int screen = x11->display() ? DefaultScreen(x11->display()) : 0;
    // The atom exists once any compositor has run; only a current owner counts.
    const xcb_atom_t selection = FindAtom(c, "_NET_WM_CM_S" + std::to_string(screen));
    if (selection == XCB_ATOM_NONE) return false;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

#else

bool CompositingManagerRunning() { return false; }

#endif

}  // namespace gui

// Kept apart: the X11 headers define macros (None, Bool, Status) that clash with Qt's names.

#include "gui/Compositor.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <X11/Xlib.h>
#endif

namespace gui {

#if QT_CONFIG(xcb)

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t InternAtom(xcb_connection_t* c, const std::string& name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* c, int screen) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Asking the server is a round trip, and fades ask on every step: the answer is kept until
// the server reports that the selection changed hands. Without XFixes it is asked each time.
class CompositorWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    CompositorWatch(xcb_connection_t* c, int screen, QObject* parent)
        : QObject(parent), connection_(c), selection_(InternAtom(c, "_NET_WM_CM_S" + std::to_string(screen))) {
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
        const xcb_window_t root = RootOf(c, screen);
        if (selection_ == XCB_ATOM_NONE || !xfixes || !xfixes->present || root == XCB_WINDOW_NONE) return;
        free(xcb_xfixes_query_version_reply(
            c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
        // Watch before the first question, so that a change in between is not missed.
        xcb_xfixes_select_selection_input(c, root, selection_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        notifyEvent_ = static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        watching_ = true;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    xcb_connection_t* Connection() const { return connection_; }

    bool Running() {
        if (!watching_) return Ask();
        if (!running_) running_ = Ask();
        return *running_;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != notifyEvent_) return false;
        if (reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event)->selection == selection_)
            running_.reset();
        return false;
    }

private:
    bool Ask() const {
        if (selection_ == XCB_ATOM_NONE) return false;
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr),
            &std::free);
        return owner && owner->owner != XCB_WINDOW_NONE;
    }

    xcb_connection_t* connection_;
    xcb_atom_t selection_;
    uint8_t notifyEvent_ = 0;
    bool watching_ = false;
    std::optional<bool> running_;
};

}  // namespace

bool CompositingManagerRunning() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    // One watch per application: it goes with the application that owns the connection.
    static QPointer<CompositorWatch> watch;
    if (!watch || watch->Connection() != c)
        watch = new CompositorWatch(c, x11->display() ? DefaultScreen(x11->display()) : 0, qGuiApp);
    return watch->Running();
}

#else

bool CompositingManagerRunning() { return false; }

#endif

}  // namespace gui

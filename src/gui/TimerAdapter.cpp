#include <QTimer>

#include "gui/ControlAdapter.h"
#include "gui/FormWindow.h"
#include "gui/UserAction.h"

namespace gui {
namespace {

// A timer is no widget: a QTimer the window owns.
class TimerAdapter : public AdapterFor<forms::Timer, QTimer> {
protected:
    QTimer* Make(FormWindow& window, forms::Timer& c, QWidget*) const override {
        auto* t = new QTimer(&window);
        QObject::connect(t, &QTimer::timeout, t, [w = &window, &c] {
            if (w->Live()) RunUserAction([&c] { c.Tick(); });
        });
        return t;
    }
    void Copy(forms::Timer& c, QTimer& t) const override {
        const int interval = c.Interval();
        const bool running = c.Enabled() && interval > 0;
        // Setting the interval restarts a running QTimer: only when it really changed.
        if (t.interval() != interval) t.setInterval(interval);
        if (running && !t.isActive()) t.start();
        if (!running && t.isActive()) t.stop();
    }
    bool WorksUnseen(const forms::Control& c) const override {
        const auto& t = static_cast<const forms::Timer&>(c);
        return t.Enabled() && t.Interval() > 0;
    }
};

const Registered<forms::Timer, TimerAdapter> registered;

}  // namespace
}  // namespace gui

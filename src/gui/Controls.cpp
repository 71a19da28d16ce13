// What every control shares in Qt: geometry, enabled and shown state, focus; the rest goes
// to the adapter of the control's kind.

#include "gui/Controls.h"

#include <QElapsedTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <map>
#include <ranges>
#include <typeindex>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"
#include "gui/FormWindow.h"
#include "gui/Handle.h"
#include "gui/ListRows.h"
#include "gui/UserAction.h"

namespace gui {

using namespace forms;

namespace {

std::map<std::type_index, const ControlAdapter*>& Adapters() {
    static std::map<std::type_index, const ControlAdapter*> adapters;
    return adapters;
}

QObject* Obj(const Control& c) { return ObjectOf(c); }

void SyncContent(Control& c) {
    const ControlAdapter* adapter = AdapterOf(c);
    if (adapter && Obj(c)) adapter->Sync(c, *Obj(c));
}

void SyncGeometry(const Control& c, QWidget* w) {
    const QRect r(Px(c.Left()), Px(c.Top()), std::max(Px(c.Width()), 0), std::max(Px(c.Height()), 0));
    if (w->geometry() != r) w->setGeometry(r);
}

void SyncShown(const Control& c, QWidget* w) {
    const bool visible = c.Visible();
    if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
}

void SyncToolTip(const Control& c, QWidget* w) {
    const QString tip = Q(c.ToolTipText());
    if (w->toolTip() != tip) w->setToolTip(tip);
}

void SyncEnabled(const Control& c, QWidget* w) {
    const bool enabled = c.Enabled();
    if (w->testAttribute(Qt::WA_Disabled) == enabled) w->setEnabled(enabled);
}

// A loop that repaints a label for every file it handles would spend its time painting:
// within one frame of the last repaint the widget is only marked for the next one.
void RepaintAtMostOncePerFrame(QWidget* w) {
    static constexpr qint64 FrameMs = 16;
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    const qint64 now = clock.elapsed();
    const QVariant last = w->property("tarvelleRepainted");
    if (last.isValid() && now - last.toLongLong() < FrameMs) {
        w->update();
        return;
    }
    w->setProperty("tarvelleRepainted", now);
    w->repaint();
}

}  // namespace

const ControlAdapter* AdapterOf(const Control& c) {
    const auto& adapters = Adapters();
    const auto it = adapters.find(typeid(c));
    return it == adapters.end() ? nullptr : it->second;
}

void RegisterAdapter(const std::type_info& model, const ControlAdapter& adapter) { Adapters()[model] = &adapter; }

void UserInput(FormWindow* window, Control& c, const std::function<void()>& action) {
    if (!window->Live()) return;
    RunUserAction(action);
    if (Obj(c) && WindowOf(c.form()) == window) {
        FromModel copying;
        SyncContent(c);
    }
}

QObject* CreateControl(FormWindow& window, Control& c) {
    const ControlAdapter* adapter = AdapterOf(c);
    QObject* o = adapter ? adapter->Create(window, c, window.client()) : nullptr;
    Attach(c, o);
    if (!o) return nullptr;
    if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setObjectName(Q(c.Name()));
        SyncGeometry(c, w);
        SyncEnabled(c, w);
        SyncShown(c, w);
        SyncToolTip(c, w);
    }
    adapter->Sync(c, *o);
    return o;
}

void StackControls(const Form& f) {
    // Lowering in reverse declaration order keeps the declaration order within a layer.
    for (auto layer : {ControlAdapter::Labels, ControlAdapter::Frames}) {
        for (Control* c : f.Controls() | std::views::reverse) {
            const ControlAdapter* adapter = AdapterOf(*c);
            if (!adapter || adapter->Stacking() != layer) continue;
            if (auto* w = qobject_cast<QWidget*>(Obj(*c))) w->lower();
        }
    }
}

void SyncControl(Control& c, Prop p) {
    if (!Obj(c)) return;
    auto* w = qobject_cast<QWidget*>(Obj(c));
    if (!w) {   // timers and menus
        SyncContent(c);
        return;
    }
    switch (p) {
        case Prop::Geometry: SyncGeometry(c, w); break;
        case Prop::Enabled: SyncEnabled(c, w); break;
        case Prop::ToolTip: SyncToolTip(c, w); break;
        case Prop::Visible:
            SyncShown(c, w);
            CatchUp(c);
            break;
        case Prop::Focus: w->setFocus(Qt::OtherFocusReason); break;
        case Prop::Repaint:
            if (const ControlAdapter* adapter = AdapterOf(c)) adapter->Reread(c, *w);
            RepaintAtMostOncePerFrame(w);
            break;
        default: SyncContent(c); break;
    }
}

void SyncRows(Control& c, RowChange change) {
    const ControlAdapter* adapter = AdapterOf(c);
    if (adapter && Obj(c)) adapter->Rows(c, *Obj(c), change);
}

void CatchUp(Control& c) {
    if (!RowsStale(Obj(c))) return;
    FromModel copying;
    SyncContent(c);
}

void CatchUp(Form& f) {
    for (Control* c : f.Controls())
        if (Obj(*c)) CatchUp(*c);
}

bool WorksUnseen(const Control& c) {
    const ControlAdapter* adapter = AdapterOf(c);
    return adapter && adapter->WorksUnseen(c);
}

bool WorksUnseen(const Form& f) {
    return std::ranges::any_of(f.Controls(), [](const Control* c) { return WorksUnseen(*c); });
}

}  // namespace gui

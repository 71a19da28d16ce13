#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"
#include "gui/FormWindow.h"
#include "gui/Handle.h"
#include "gui/InputCodes.h"
#include "gui/ListRows.h"
#include "gui/UserAction.h"

namespace gui {
namespace {

using forms::ListBox;

// Keys and mouse presses of a list, for its key-press and mouse-down handlers.
class ListInput : public QObject {
public:
    ListInput(FormWindow* window, ListBox& list, QListWidget* view)
        : QObject(view), window_(window), list_(list), view_(view) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!window_->Live()) return false;
        if (watched == view_ && e->type() == QEvent::KeyPress) return Key(*static_cast<QKeyEvent*>(e));
        if (watched == view_->viewport() && e->type() == QEvent::MouseButtonPress)
            return Press(*static_cast<QMouseEvent*>(e));
        return false;
    }

private:
    bool Key(const QKeyEvent& e) {
        const int ascii = KeyAscii(e, list_.form());
        if (ascii == 0 || !list_.onKeyPress) return false;
        int key = ascii;
        RunUserAction([&] { list_.onKeyPress(key); });
        // Enter belongs to the list's handler, not to the default button; a handler that
        // cancels the key (0) keeps it from the list.
        return ascii == 13 || key == 0;
    }

    bool Press(const QMouseEvent& e) {
        const int button = VbButton(e.button());
        if (button != 0 && list_.onMouseDown) {
            // Viewport coordinates: from the top left of the list's rows.
            const QPoint p = e.position().toPoint();
            const int shift = VbShift(e.modifiers());
            RunUserAction([&] { list_.onMouseDown(button, shift, ToTwips(p.x()), ToTwips(p.y())); });
        }
        // A right press does not select a row.
        return e.button() == Qt::RightButton;
    }

    FormWindow* window_;
    ListBox& list_;
    QListWidget* view_;
};

bool Drawn(FormWindow* window, const ListBox& c) {
    return !window->Retired() && ObjectOf(c) && WindowOf(c.form()) == window;
}

// The model's top row follows the real one; a layout that was pending (hidden window)
// scrolls to the model's top row once the range is known.
void TrackTopRow(FormWindow* window, ListBox& c, QListWidget* view) {
    QScrollBar* bar = view->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, view, [window, &c](int top) {
        if (Drawn(window, c) && top != c.TopIndex()) c.SetTopIndex(top);
    });
    QObject::connect(bar, &QScrollBar::rangeChanged, view, [window, &c, view] {
        if (!Drawn(window, c)) return;
        FromModel copying;
        if (view->verticalScrollBar()->value() != c.TopIndex()) ScrollTo(view, c.TopIndex());
    });
}

class ListBoxAdapter : public AdapterFor<ListBox, QListWidget> {
protected:
    QListWidget* Make(FormWindow& window, ListBox& c, QWidget* parent) const override {
        QListWidget* view = MakeListView<RowsView<QListWidget>>(parent);
        FormWindow* w = &window;
        ChooseSelectedRow(w, c, view);
        QObject::connect(view, &QListWidget::itemDoubleClicked, view, [w, &c] {
            if (c.onDblClick) UserInput(w, c, [&c] { c.onDblClick(); });
        });
        new ListInput(w, c, view);
        TrackTopRow(w, c, view);
        return view;
    }
    void Copy(ListBox& c, QListWidget& view) const override {
        if (!RowsInStep(&view, c)) return;
        ShowChosenRow(c, view);
        if (view.verticalScrollBar()->value() != c.TopIndex()) ScrollTo(&view, c.TopIndex());
    }
    void ApplyRows(ListBox& c, QListWidget& view, forms::RowChange change) const override {
        ApplyRowChange(&view, c, change);
    }
};

const Registered<ListBox, ListBoxAdapter> registered;

}  // namespace
}  // namespace gui

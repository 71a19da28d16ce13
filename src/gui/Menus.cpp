// Menus of a form: the menu bar's menus, their items and sub-menus as QMenu/QAction.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "gui/ControlAdapter.h"
#include "gui/Controls.h"
#include "gui/Convert.h"
#include "gui/FormWindow.h"
#include "gui/Handle.h"
#include "gui/UserAction.h"

namespace gui {

using namespace forms;

namespace {

void Wire(FormWindow& window, Menu& m, QAction* action) {
    Attach(m, action);
    if (QMenu* dropDown = action->menu()) {
        // A menu runs its click handler as it drops down, so that it can set up its items.
        QObject::connect(dropDown, &QMenu::aboutToShow, dropDown, [w = &window, &m] {
            if (w->Live()) RunUserAction([&m] { m.Click(); });
        });
    } else if (!m.IsSeparator()) {
        QObject::connect(action, &QAction::triggered, action, [w = &window, &m] {
            if (!w->Live()) return;
            RunUserAction([&m] { m.Click(); });
            if (ActionOf(m)) SyncMenu(m);   // Qt toggled a checkable item; the model decides
        });
    }
    SyncMenu(m);
}

QAction* AddMenu(FormWindow& window, Menu& m, QWidget& container);

void AddItems(FormWindow& window, Menu& parent, QMenu& menu) {
    for (Menu* item : parent.Items()) Wire(window, *item, AddMenu(window, *item, menu));
}

// An item with items of its own becomes a menu that drops down; a separator "-" a line.
QAction* AddMenu(FormWindow& window, Menu& m, QWidget& container) {
    auto* bar = qobject_cast<QMenuBar*>(&container);
    auto* menu = qobject_cast<QMenu*>(&container);
    if (m.IsSeparator() && menu) return menu->addSeparator();
    const QString caption = Q(m.Caption());
    if (m.Items().empty()) return bar ? bar->addAction(caption) : menu->addAction(caption);
    QMenu* dropDown = bar ? bar->addMenu(caption) : menu->addMenu(caption);
    AddItems(window, m, *dropDown);
    return dropDown->menuAction();
}

}  // namespace

void BuildMenus(FormWindow& window, QMenuBar& bar) {
    for (Menu* top : window.form().MenuBar()) Wire(window, *top, AddMenu(window, *top, bar));
}

QAction* ActionOf(const Menu& m) { return qobject_cast<QAction*>(ObjectOf(m)); }

QMenu* MenuOf(const Menu& m) {
    QAction* a = ActionOf(m);
    return a ? a->menu() : nullptr;
}

void SyncMenu(Menu& m) {
    QAction* a = ActionOf(m);
    if (!a) return;
    if (!m.IsSeparator()) {
        const QString caption = Q(m.Caption());
        if (a->text() != caption) a->setText(caption);
    }
    if (a->isEnabled() != m.Enabled()) a->setEnabled(m.Enabled());
    if (a->isVisible() != m.Visible()) a->setVisible(m.Visible());
    // Only a checked item is checkable: Qt would otherwise toggle it on every choice.
    if (m.Checked()) {
        a->setCheckable(true);
        a->setChecked(true);
    } else {
        a->setChecked(false);
        a->setCheckable(false);
    }
    const QKeySequence shortcut(Q(m.Shortcut()), QKeySequence::PortableText);
    if (a->shortcut() != shortcut) a->setShortcut(shortcut);
    if (!m.Parent())
        if (FormWindow* window = WindowOf(m.form())) window->SyncMenuBar();
}

namespace {

// Menus are built with the form's menu bar (BuildMenus); their control is the action made there.
class MenuAdapter : public AdapterFor<Menu, QAction> {
protected:
    QAction* Make(FormWindow&, Menu& m, QWidget*) const override { return ActionOf(m); }
    void Copy(Menu& m, QAction&) const override { SyncMenu(m); }
};

const Registered<Menu, MenuAdapter> registered;

}  // namespace

}  // namespace gui

#include "gui/FormWindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <ranges>

#include "gui/Controls.h"
#include "gui/Convert.h"
#include "gui/Handle.h"
#include "gui/UserAction.h"
#include "platform/Picture.h"

namespace gui {

namespace {

constexpr Qt::WindowFlags kFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

Qt::WindowStates QtState(forms::WindowState s) {
    switch (s) {
        case forms::WindowState::Minimized: return Qt::WindowMinimized;
        case forms::WindowState::Maximized: return Qt::WindowMaximized;
        default: return Qt::WindowNoState;
    }
}

forms::WindowState ModelState(Qt::WindowStates s) {
    if (s & Qt::WindowMinimized) return forms::WindowState::Minimized;
    if (s & Qt::WindowMaximized) return forms::WindowState::Maximized;
    return forms::WindowState::Normal;
}

// The visible windows in the order they were shown or activated, latest last.
std::vector<QPointer<FormWindow>>& ShownOrder() {
    static std::vector<QPointer<FormWindow>> order;
    return order;
}

void Forget(FormWindow* window) {
    std::erase_if(ShownOrder(), [window](const QPointer<FormWindow>& w) { return !w || w == window; });
}

void MoveToFront(FormWindow* window) {
    Forget(window);
    ShownOrder().emplace_back(window);
}

}  // namespace

FormWindow::FormWindow(forms::Form& form) : QWidget(nullptr, kFlags), form_(form) {
    Attach(form_, *this);
    client_ = new QWidget(this);
    if (!form_.MenuBar().empty()) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        BuildMenus(*this, *menuBar_);
    }
    FromModel copying;
    for (forms::Control* c : form_.Controls()) CreateControl(*this, *c);
    StackControls(form_);
    SyncMenuBar();
    SyncForm();
    // A window made after its form's load: the control that code gave the focus to gets it
    // when the window is shown.
    if (forms::Control* focused = form_.Focused())
        if (auto* w = qobject_cast<QWidget*>(ObjectOf(*focused))) w->setFocus(Qt::OtherFocusReason);
}

FormWindow::~FormWindow() {
    // The children go while this window is whole and retired: what their destruction
    // signals reaches no model.
    retired_ = true;
    Forget(this);
    qDeleteAll(findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
    delete menuBar_;
    delete client_;
}

bool FormWindow::Live() const { return !retired_ && !FromModel::Active(); }

void FormWindow::Retire() {
    retired_ = true;
    for (QTimer* t : findChildren<QTimer*>()) t->stop();
    HideAndPassFocus();
}

void FormWindow::Activate() {
    raise();
    activateWindow();
    MoveToFront(this);
}

void FormWindow::ActivateLatest() {
    Forget(nullptr);   // windows already deleted
    const auto& order = ShownOrder();
    const auto latest = std::ranges::find_if(order | std::views::reverse, [](const QPointer<FormWindow>& w) {
        return !w->Retired() && w->isVisible();
    });
    if (latest != order.rend()) (*latest)->Activate();
}

void FormWindow::HideAndPassFocus() {
    const bool latest = !ShownOrder().empty() && ShownOrder().back() == this;
    Forget(this);
    if (isHidden()) return;
    hide();
    if (latest) ActivateLatest();
}

int FormWindow::MenuBarHeight() const {
    return menuBar_ && menuBar_->isVisibleTo(this) ? menuBar_->sizeHint().height() : 0;
}

void FormWindow::ApplyGeometry() {
    // The shrink effect changes a size by one twip per step: only whole pixels move.
    const int width = std::max(Px(form_.ScaleWidth()), 1);
    const int clientHeight = std::max(Px(form_.ScaleHeight()), 0);
    const int barHeight = MenuBarHeight();
    const QSize size(width, std::max(clientHeight + barHeight, 1));
    if (size != appliedSize_) {
        setFixedSize(size);
        if (menuBar_) menuBar_->setGeometry(0, 0, width, barHeight);
        client_->setGeometry(0, barHeight, width, clientHeight);
        appliedSize_ = size;
    }
    const QPoint pos(Px(form_.Left()), Px(form_.Top()));
    if (pos != appliedPos_) {
        move(pos);
        appliedPos_ = pos;
    }
}

void FormWindow::SyncForm() {
    const QString title = Q(form_.Caption());
    if (windowTitle() != title) setWindowTitle(title);
    ApplyGeometry();

    auto icon = form_.Icon();
    const auto iconKey = reinterpret_cast<quintptr>(icon.get());
    if (property("tvIcon").value<quintptr>() != iconKey) {
        const auto* image = icon ? &icon->Image() : nullptr;
        setWindowIcon(image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
        setProperty("tvIcon", QVariant::fromValue(iconKey));
    }

    if (form_.Pointer() == forms::MousePointer::Hourglass) {
        if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != Qt::WaitCursor) setCursor(Qt::WaitCursor);
    } else if (testAttribute(Qt::WA_SetCursor)) {
        unsetCursor();
    }

    const double opacity = form_.Layered() ? std::clamp(form_.Opacity(), 0, 255) / 255.0 : 1.0;
    if (!qFuzzyCompare(windowOpacity(), opacity)) setWindowOpacity(opacity);

    const Qt::WindowStates state = QtState(form_.State());
    const Qt::WindowStates mask = Qt::WindowMinimized | Qt::WindowMaximized;
    if ((windowState() & mask) != state) setWindowState((windowState() & ~mask) | state);
}

void FormWindow::SyncVisible() {
    const bool visible = form_.Visible();
    if (visible && isHidden()) {
        setWindowModality(form_.IsModal() ? Qt::ApplicationModal : Qt::NonModal);
        show();
        CatchUp(form_);
        Activate();
    } else if (!visible) {
        HideAndPassFocus();
    }
}

void FormWindow::SyncMenuBar() {
    if (!menuBar_) return;
    const auto menus = form_.MenuBar();
    const bool any = std::ranges::any_of(menus, [](forms::Menu* m) { return m->Visible(); });
    if (menuBar_->isVisibleTo(this) != any) {
        menuBar_->setVisible(any);
        appliedSize_ = QSize();   // the client area moves with the bar
        ApplyGeometry();
    }
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The model decides: its unload handlers may refuse, and an unload comes back to the
    // backend, which hides and throws the widget away.
    e->ignore();
    if (Live()) RunUserAction([this] { form_.UserClose(); });
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !retired_ && isVisible()) MoveToFront(this);
    if (e->type() == QEvent::WindowActivate && Live() && forms::App().ActiveForm() != &form_)
        RunUserAction([this] { form_.RaiseActivate(); });
    return QWidget::event(e);
}

void FormWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && Live()) {
        const auto state = ModelState(windowState());
        if (state != form_.State()) RunUserAction([this, state] { form_.SetState(state); });
    }
    QWidget::changeEvent(e);
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (!e->spontaneous() || !Live() || form_.State() != forms::WindowState::Normal) return;
    const QPoint pos = frameGeometry().topLeft();
    if (pos == QPoint(Px(form_.Left()), Px(form_.Top()))) return;
    appliedPos_ = pos;
    RunUserAction([this, pos] { form_.Move(ToTwips(pos.x()), ToTwips(pos.y()), form_.Width(), form_.Height()); });
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // Enter presses the focused button, else the form's default button. (Lists that handle
    // their keys take Enter before it gets here.)
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Live()) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        forms::CommandButton* button = form_.DefaultButton();
        if (button && button->Enabled() && button->Visible()) {
            RunUserAction([button] { button->Click(); });
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

}  // namespace gui

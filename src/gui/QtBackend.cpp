#include "gui/QtBackend.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "gui/Compositor.h"
#include "gui/Controls.h"
#include "gui/Convert.h"
#include "gui/FormWindow.h"
#include "gui/Handle.h"
#include "gui/ToolStyle.h"
#include "gui/UserAction.h"
#include "platform/Platform.h"

namespace gui {

using namespace forms;

namespace {

// Designed layouts count on the classic small sans font: Arial's metrics come closest, in
// pixels since the layouts are in pixels too.
QFont ToolFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Helvetica"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    return font;
}

struct BoxButton {
    QMessageBox::StandardButton qt;
    MsgBoxResult result;
};

std::vector<BoxButton> BoxButtons(int style) {
    switch (style & 7) {
        case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        default: return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon BoxIcon(int style) {
    switch (style & 0x70) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// "Text files (*.txt)|*.txt|All files|*.*" -> "Text files (*.txt);;All files (*.*)"
QString QtFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split(QChar('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QChar(';'), QChar(' '));
        const QString& text = parts[i];
        out << (text.endsWith(QStringLiteral("(") + patterns + QStringLiteral(")"))
                    ? text
                    : text + QStringLiteral(" (") + patterns + QStringLiteral(")"));
    }
    return out.join(QStringLiteral(";;"));
}

// Without a window manager nothing passes the keyboard on when a dialog closes: the window
// under it gets it back.
struct KeyboardBack {
    KeyboardBack() = default;
    KeyboardBack(const KeyboardBack&) = delete;
    KeyboardBack& operator=(const KeyboardBack&) = delete;
    ~KeyboardBack() { FormWindow::ActivateLatest(); }
};

}  // namespace

QtBackend::QtBackend(int& argc, char** argv) : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setStyle(MakeToolStyle());
    // The menu bars are the windows' own (setNativeMenuBar(false)): asking for a global one
    // first would talk to the session bus.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setFont(ToolFont());
    app_->setQuitOnLastWindowClosed(false);   // the model decides when the program ends
    SetAfterUserActions([this] {
        if (!retired_.empty()) QTimer::singleShot(0, app_.get(), [this] { BuryWindows(); });
    });
}

void QtBackend::SetDefaultIcon(const plat::Picture* icon) {
    const auto* image = icon ? &icon->Image() : nullptr;
    QApplication::setWindowIcon(image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
}

QtBackend::~QtBackend() {
    SetAfterUserActions(nullptr);
    for (Form* f : App().LoadedForms())
        if (WindowOf(*f)) Detach(*f);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<FormWindow*>(w)) {
            window->Retire();
            delete window;
        }
    }
}

int QtBackend::Exec() {
    QuitWhenNoFormLeft();
    return app_->exec();
}

FormWindow* QtBackend::WindowOf(const Form& f) { return gui::WindowOf(f); }

// A form's window and widgets are made when it is first shown, or when something needs them
// sooner; until then the model alone holds the form's state, and the window made later copies
// all of it. Loading a form hidden (asking a window's Visible loads it) then costs no widgets.
void QtBackend::FormLoaded(Form& f) {
    if (WorksUnseen(f)) Made(f);
}

FormWindow* QtBackend::Made(Form& f) {
    if (FormWindow* window = WindowOf(f)) return window;
    if (!f.IsLoaded()) return nullptr;
    auto* window = new FormWindow(f);   // it attaches itself to the form
    if (const long locked = App().LockedWindow(); locked != 0 && App().FormOf(locked) == &f) LockUpdates(&f);
    return window;
}

void QtBackend::FormUnloaded(Form& f) {
    if (FormWindow* window = WindowOf(f)) {
        Detach(f);
        if (locked_ == window) locked_ = nullptr;
        window->Retire();
        retired_.emplace_back(window);
        if (UserActionsRunning() == 0) QTimer::singleShot(0, app_.get(), [this] { BuryWindows(); });
    }
    LeaveModalLoop(f);
    QuitWhenNoFormLeft();
}

// A retired window may still be on the stack below a running user action (a close box's
// handler, a menu item that closes its own window): it goes only when none runs.
void QtBackend::BuryWindows() {
    if (UserActionsRunning() > 0) return;   // the last action's return comes back here
    auto windows = std::exchange(retired_, {});
    for (auto& w : windows) delete w.data();
}

void QtBackend::QuitWhenNoFormLeft() {
    QTimer::singleShot(0, app_.get(), [] {
        if (App().LoadedForms().empty()) QCoreApplication::quit();
    });
}

void QtBackend::FormChanged(Form& f, Prop p) {
    const bool shown = p == Prop::Visible && f.Visible();
    FormWindow* window = shown ? Made(f) : WindowOf(f);
    if (!window) return;   // not made yet: it copies the form when it is
    FromModel copying;
    switch (p) {
        case Prop::Visible:
            window->SyncVisible();
            if (!f.Visible()) LeaveModalLoop(f);
            break;
        case Prop::Focus: window->Activate(); break;
        case Prop::Repaint: window->repaint(); break;
        default:
            window->SyncForm();
            break;
    }
}

void QtBackend::ControlChanged(Control& c, Prop p) {
    if (!WindowOf(c.form()) && WorksUnseen(c)) Made(c.form());   // made with the control's state
    if (!ObjectOf(c)) return;
    FromModel copying;
    SyncControl(c, p);
}

void QtBackend::RowsChanged(Control& c, RowChange change) {
    if (!ObjectOf(c)) return;
    FromModel copying;
    SyncRows(c, change);
}

void QtBackend::RunModal(Form& f) {
    QPointer<FormWindow> window = WindowOf(f);
    if (!window || !f.Visible()) return;
    if (window->windowModality() != Qt::ApplicationModal) {
        // Modality takes effect when a window is shown.
        window->hide();
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        window->Activate();
    }
    QEventLoop loop;
    modalLoops_[&f] = &loop;
    loop.exec();
    modalLoops_.erase(&f);
    if (window && !window->Retired() && window->isHidden()) window->setWindowModality(Qt::NonModal);
}

void QtBackend::LeaveModalLoop(Form& f) {
    if (auto it = modalLoops_.find(&f); it != modalLoops_.end()) it->second->quit();
}

QWidget* QtBackend::DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    Form* form = App().ActiveForm();
    return form ? Made(*form) : nullptr;
}

MsgBoxResult QtBackend::MsgBox(const std::string& text, int style, const std::string& title) {
    const KeyboardBack back;
    QMessageBox box(DialogParent());
    box.setWindowTitle(Q(title.empty() ? App().Title() : title));
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
    box.setIcon(BoxIcon(style));
    const auto buttons = BoxButtons(style);
    for (const auto& b : buttons) box.addButton(b.qt);
    // vbDefaultButton2/3 pick the second or third button; the first otherwise.
    const size_t first = std::min<size_t>((style >> 8) & 3, buttons.size() - 1);
    box.setDefaultButton(buttons[first].qt);
    box.exec();
    const auto chosen = box.standardButton(box.clickedButton());
    for (const auto& b : buttons)
        if (b.qt == chosen) return b.result;
    return buttons.size() == 1 ? buttons[0].result : vbCancel;
}

std::optional<std::string> QtBackend::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& initial) {
    const KeyboardBack back;
    QInputDialog dialog(DialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(Q(title.empty() ? App().Title() : title));
    dialog.setLabelText(DisplayText(prompt));
    dialog.setTextValue(Q(initial));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return S(dialog.textValue());
}

std::string QtBackend::OpenFileDialog(const std::string& title, const std::string& filter,
                                      const FileDialogOptions& options) {
    const KeyboardBack back;
    const QString start = options.startFolder.empty() ? QString() : Q(plat::Files().HostPath(options.startFolder));
    QFileDialog dialog(DialogParent(), Q(title), start, QtFilter(filter));
    // Without existence checks any name typed in is taken as it stands.
    dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return plat::Files().WindowsPath(S(dialog.selectedFiles().front()));
}

void QtBackend::PopupMenu(Menu& menu, Menu* defaultItem) {
    Made(menu.form());   // a hidden window's menus pop up too
    QPointer<QMenu> popup = MenuOf(menu);
    if (!popup) return;
    popup->setDefaultAction(defaultItem ? ActionOf(*defaultItem) : nullptr);   // drawn bold
    popup->exec(QCursor::pos());
    if (popup) popup->setDefaultAction(nullptr);
}

void QtBackend::DoEvents() {
    if (!paintHold_) paintHold_ = std::make_unique<PaintHold>();
    paintHold_->ProcessEvents();
}

void QtBackend::LockUpdates(Form* f) {
    QWidget* window = f ? WindowOf(*f) : nullptr;
    if (locked_ && locked_ != window) locked_->setUpdatesEnabled(true);
    locked_ = window;
    if (window) window->setUpdatesEnabled(false);
}

void QtBackend::Beep() { QApplication::beep(); }

void QtBackend::End() {
    // At once: no handlers, no event loop; what the program wrote is flushed.
    std::fflush(nullptr);
    std::_Exit(0);
}

// Under Wayland this Qt shows no window opacity: a fade there would show nothing, where a
// shrink on closing does.
QtBackend::Opacity QtBackend::OpacityOn(const QString& platform) {
    if (platform == QLatin1String("xcb")) return Opacity::Compositor;
    return platform == QLatin1String("windows") || platform == QLatin1String("cocoa") ? Opacity::Shown
                                                                                     : Opacity::NotShown;
}

bool QtBackend::LayeredWindowsAvailable() {
    return opacity_ == Opacity::Compositor ? CompositingManagerRunning() : opacity_ == Opacity::Shown;
}

Twips QtBackend::ScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ToTwips(screen->geometry().width()) : 0;
}

Twips QtBackend::ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ToTwips(screen->geometry().height()) : 0;
}

int QtBackend::ListRowAt(const ListControl& list, Twips y) {
    // The rows as drawn: their real height, from the first visible one.
    Made(list.form());
    auto* view = qobject_cast<QListWidget*>(ObjectOf(list));
    if (!view || y < 0) return -1;
    const QModelIndex row = view->indexAt(QPoint(1, y / forms::TwipsPerPixel));
    return row.isValid() ? row.row() : -1;
}

}  // namespace gui

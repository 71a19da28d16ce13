#include "gui/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <ranges>

#include "gui/Bridge.h"
#include "gui/FormWindow.h"
#include "platform/Services.h"

namespace gui {

using namespace forms;

namespace {

// A list row at the tool's font: the designed list heights count rows of this size.
constexpr int kRowPx = 13;

QObject* Obj(const Control& c) { return static_cast<QObject*>(c.backendData); }
template <class T>
T* As(const Control& c) { return qobject_cast<T*>(Obj(c)); }
FormWindow* WindowOf(const Control& c) { return static_cast<FormWindow*>(c.form().backendData); }

void SyncContent(Control& c);

// Runs a user action on the model, then copies the control back from the model: a handler
// may refuse or change what the user did.
void User(FormWindow* window, Control& c, const std::function<void()>& action) {
    if (!window->Live()) return;
    RunUserAction(action);
    if (Obj(c) && WindowOf(c) == window) {
        FromModel copying;
        SyncContent(c);
    }
}

// ---- Model -> widget, per kind ---------------------------------------------------------

void SetTextIfDiffers(QLabel* l, const QString& t) { if (l->text() != t) l->setText(t); }
void SetTextIfDiffers(QAbstractButton* b, const QString& t) { if (b->text() != t) b->setText(t); }

void SyncGeometry(const Control& c, QWidget* w) {
    const QRect r(Px(c.Left()), Px(c.Top()), std::max(Px(c.Width()), 0), std::max(Px(c.Height()), 0));
    if (w->geometry() != r) w->setGeometry(r);
}

void SyncShown(const Control& c, QWidget* w) {
    const bool visible = c.Visible();
    if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
}

void SyncEnabled(const Control& c, QWidget* w) {
    const bool enabled = c.Enabled();
    if (w->testAttribute(Qt::WA_Disabled) == enabled) w->setEnabled(enabled);
}

void SyncText(TextBox& c, QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const QString t = Q(c.Text());
        if (line->text() != t) line->setText(t);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        const QString t = DisplayText(c.Text());
        if (edit->toPlainText() != t) edit->setPlainText(t);
    }
}

void SyncPicture(PictureBox& c, QLabel* l) {
    const auto picture = c.Picture();
    const auto key = reinterpret_cast<quintptr>(picture.get());
    if (l->property("tvPicture").value<quintptr>() == key) return;
    const auto* image = picture ? static_cast<const QImage*>(picture->Image()) : nullptr;
    if (image) l->setPixmap(QPixmap::fromImage(*image));
    else l->clear();
    l->setProperty("tvPicture", QVariant::fromValue(key));
}

// Progress bars and sliders: a range and a value.
template <class Bar>
void SyncBar(Bar* bar, int min, int max, int value) {
    if (bar->minimum() != min || bar->maximum() != max) bar->setRange(min, max);
    if (bar->value() != value) bar->setValue(value);
}

void SyncTimer(Timer& c, QTimer* t) {
    const int interval = c.Interval();
    const bool running = c.Enabled() && interval > 0;
    // Setting the interval restarts a running QTimer: only when it really changed.
    if (t->interval() != interval) t->setInterval(interval);
    if (running && !t->isActive()) t->start();
    if (!running && t->isActive()) t->stop();
}

void ScrollTo(QListWidget* view, int top) {
    if (top < 0 || top >= view->count()) return;
    view->scrollToItem(view->item(top), QAbstractItemView::PositionAtTop);
}

// Rows reach a list's widget only while it is drawn: a hidden list (the change detector
// refills one every second) is only marked stale, and gets all its rows in one go once it
// is shown. A drawn list is in step with its model and takes each row change as it comes.
struct RowsState {
    bool stale = false;
};

template <class View>
class RowsView : public View, public RowsState {
public:
    using View::View;
};

RowsState* RowsOf(const Control& c) { return dynamic_cast<RowsState*>(Obj(c)); }

// List boxes and combo boxes hold their rows alike; only the removal differs.
template <class View>
void FillRows(View* view, const ListControl& c) {
    QStringList rows;
    for (int i = 0; i < c.ListCount(); ++i) rows << Q(c.List(i));
    view->clear();
    view->addItems(rows);
}

// False for a hidden list, which is left stale; a drawn one gets its rows when it is stale
// (or, as a safeguard, out of step).
template <class View>
bool RowsInStep(View* view, const ListControl& c) {
    auto& state = dynamic_cast<RowsState&>(*view);
    if (!view->isVisible()) {
        state.stale = true;
        return false;
    }
    if (state.stale || view->count() != c.ListCount()) FillRows(view, c);
    state.stale = false;
    return true;
}

void RemoveRow(QListWidget* view, int index) { delete view->takeItem(index); }
void RemoveRow(QComboBox* box, int index) { box->removeItem(index); }

template <class View>
void ApplyRowChange(View* view, const ListControl& c, ListControl::RowChange change) {
    // Not drawn, or not in step before: the sync that follows copies all rows when drawn.
    if (!view->isVisible() || dynamic_cast<const RowsState&>(*view).stale) return;
    switch (change.op) {
        case ListControl::RowOp::Inserted: view->insertItem(change.index, Q(c.List(change.index))); break;
        case ListControl::RowOp::Removed: RemoveRow(view, change.index); break;
        case ListControl::RowOp::Cleared: view->clear(); break;
    }
}

// The row the user sees selected; the current row alone (a list that gets the focus makes
// its first row current) is not a selection.
int SelectedRow(const QListWidget* view) {
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void SyncList(ListControl& c, QListWidget* view) {
    if (!RowsInStep(view, c)) return;
    const int index = c.ListIndex();
    if (SelectedRow(view) != index || (index >= 0 && view->currentRow() != index)) view->setCurrentRow(index);
    if (view->verticalScrollBar()->value() != c.TopIndex()) ScrollTo(view, c.TopIndex());
}

void SyncCombo(ComboBox& c, QComboBox* box) {
    if (!RowsInStep(box, c)) return;
    if (box->currentIndex() != c.ListIndex()) box->setCurrentIndex(c.ListIndex());
    const QString text = Q(c.Text());
    if (box->currentText() != text) box->setEditText(text);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

// The folders from the drive root down to a path: C:\, C:\Games, C:\Games\Corvane.
std::vector<std::string> Ancestors(const std::string& path) {
    std::vector<std::string> out;
    for (auto piece : path | std::views::split('\\')) {
        const std::string part(piece.begin(), piece.end());
        if (part.empty()) continue;
        out.push_back(out.empty() ? part + "\\" : JoinPath(out.back(), part));
    }
    return out;
}

void AddFolderRow(QListWidget* view, const std::string& path, const QString& label, int depth, bool open) {
    const QIcon icon = view->style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    auto* item = new QListWidgetItem(icon, QString(depth * 2, QChar(' ')) + label, view);
    item->setData(Qt::UserRole, Q(path));
}

// The folder's ancestors from the drive root down to it (open), then its sub-folders.
void SyncDirList(DirListBox& c, QListWidget* view) {
    const std::string path = c.Path();
    if (view->property("tvPath").toString() == Q(path)) return;
    view->clear();
    view->setProperty("tvPath", Q(path));
    const auto ancestors = Ancestors(path);
    if (ancestors.empty()) return;
    for (size_t i = 0; i < ancestors.size(); ++i) {
        const std::string& a = ancestors[i];
        const std::string name = i == 0 ? a : a.substr(a.rfind('\\') + 1);
        AddFolderRow(view, a, Q(name), static_cast<int>(i), true);
    }
    for (const std::string& sub : c.SubFolders())
        AddFolderRow(view, JoinPath(ancestors.back(), sub), Q(sub), static_cast<int>(ancestors.size()), false);
    view->setCurrentRow(static_cast<int>(ancestors.size()) - 1);
}

void SyncContent(Control& c) {
    QObject* o = Obj(c);
    switch (c.kind()) {
        case Kind::Label: SetTextIfDiffers(qobject_cast<QLabel*>(o), DisplayText(c.Caption())); break;
        case Kind::Button: {
            auto* b = qobject_cast<QPushButton*>(o);
            SetTextIfDiffers(b, DisplayText(c.Caption()));
            const bool isDefault = static_cast<CommandButton&>(c).IsDefault();
            if (b->isDefault() != isDefault) b->setDefault(isDefault);
            break;
        }
        case Kind::CheckBox: {
            auto* b = qobject_cast<QCheckBox*>(o);
            SetTextIfDiffers(b, DisplayText(c.Caption()));
            const bool on = static_cast<CheckBox&>(c).Value() != 0;
            if (b->isChecked() != on) b->setChecked(on);
            break;
        }
        case Kind::Frame: {
            auto* g = qobject_cast<QGroupBox*>(o);
            if (g->title() != Q(c.Caption())) g->setTitle(Q(c.Caption()));
            break;
        }
        case Kind::TextBox: SyncText(static_cast<TextBox&>(c), qobject_cast<QWidget*>(o)); break;
        case Kind::ListBox: SyncList(static_cast<ListControl&>(c), qobject_cast<QListWidget*>(o)); break;
        case Kind::ComboBox: SyncCombo(static_cast<ComboBox&>(c), qobject_cast<QComboBox*>(o)); break;
        case Kind::DirListBox: SyncDirList(static_cast<DirListBox&>(c), qobject_cast<QListWidget*>(o)); break;
        case Kind::PictureBox: SyncPicture(static_cast<PictureBox&>(c), qobject_cast<QLabel*>(o)); break;
        case Kind::ProgressBar: {
            auto& p = static_cast<ProgressBar&>(c);
            SyncBar(qobject_cast<QProgressBar*>(o), p.Min(), p.Max(), static_cast<int>(std::lround(p.Value())));
            break;
        }
        case Kind::Slider: {
            auto& s = static_cast<Slider&>(c);
            SyncBar(qobject_cast<QSlider*>(o), s.Min(), s.Max(), s.Value());
            break;
        }
        case Kind::Timer: SyncTimer(static_cast<Timer&>(c), qobject_cast<QTimer*>(o)); break;
        case Kind::Menu: SyncMenu(static_cast<Menu&>(c)); break;
    }
}

// ---- User -> model ------------------------------------------------------------------------

int VbShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int VbButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return vbLeftButton;
        case Qt::RightButton: return vbRightButton;
        case Qt::MiddleButton: return vbMiddleButton;
        default: return 0;
    }
}

// The character code of a key press, as a key-press handler sees it; 0 for keys that move
// the focus or carry no character. A key with Ctrl or Alt held is a menu's shortcut, not a
// character: X gives Ctrl+H the text of Backspace.
int KeyAscii(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    switch (e.key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Delete: return 0;
        default: break;
    }
    const QString text = e.text();
    if (text.size() != 1) return 0;
    const char16_t ch = text.at(0).unicode();
    return ch < 256 && ch != 127 ? ch : 0;
}

// Keys and mouse presses of a list, for its key-press and mouse-down handlers.
class ListInput : public QObject {
public:
    ListInput(FormWindow* window, ListControl& list, QListWidget* view)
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
        const int ascii = KeyAscii(e);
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
    ListControl& list_;
    QListWidget* view_;
};

class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(kRowPx);
        return s;
    }
};

template <class View = QListWidget>
View* MakeListView(QWidget* parent) {
    auto* view = new View(parent);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setUniformItemSizes(true);
    view->setItemDelegate(new RowDelegate(view));
    return view;
}

// The model's top row follows the real one; a layout that was pending (hidden window)
// scrolls to the model's top row once the range is known.
void TrackTopRow(FormWindow* window, ListControl& c, QListWidget* view) {
    QScrollBar* bar = view->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, view, [window, &c](int top) {
        if (!window->Retired() && Obj(c) && WindowOf(c) == window && top != c.TopIndex()) c.SetTopIndex(top);
    });
    QObject::connect(bar, &QScrollBar::rangeChanged, view, [window, &c, view] {
        if (window->Retired() || !Obj(c) || WindowOf(c) != window) return;
        FromModel copying;
        if (view->verticalScrollBar()->value() != c.TopIndex()) ScrollTo(view, c.TopIndex());
    });
}

QWidget* MakeList(FormWindow* w, ListControl& c, QWidget* parent) {
    QListWidget* view = MakeListView<RowsView<QListWidget>>(parent);
    QObject::connect(view, &QListWidget::itemSelectionChanged, view, [w, &c, view] {
        const int row = SelectedRow(view);
        if (row >= 0) User(w, c, [&c, row] { c.SetListIndex(row); });
    });
    QObject::connect(view, &QListWidget::itemDoubleClicked, view, [w, &c] {
        if (c.onDblClick) User(w, c, [&c] { c.onDblClick(); });
    });
    new ListInput(w, c, view);
    TrackTopRow(w, c, view);
    return view;
}

QWidget* MakeDirList(FormWindow* w, DirListBox& c, QWidget* parent) {
    QListWidget* view = MakeListView(parent);
    view->setIconSize(QSize(kRowPx - 1, kRowPx - 1));
    QObject::connect(view, &QListWidget::itemDoubleClicked, view, [w, &c](QListWidgetItem* item) {
        const std::string path = S(item->data(Qt::UserRole).toString());
        User(w, c, [&c, path] { c.SetPath(path); });
    });
    return view;
}

QWidget* MakeCombo(FormWindow* w, ComboBox& c, QWidget* parent) {
    auto* box = new RowsView<QComboBox>(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    QObject::connect(box, &QComboBox::activated, box, [w, &c](int row) {
        User(w, c, [&c, row] { c.SetListIndex(row); });
    });
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [w, &c](const QString& t) {
        User(w, c, [&c, text = S(t)] { c.SetText(text); });
    });
    return box;
}

QWidget* MakeTextBox(FormWindow* w, TextBox& c, QWidget* parent) {
    if (!c.MultiLine()) {
        auto* line = new QLineEdit(parent);
        QObject::connect(line, &QLineEdit::textEdited, line, [w, &c](const QString& t) {
            User(w, c, [&c, text = S(t)] { c.SetText(text); });
        });
        return line;
    }
    auto* edit = new QPlainTextEdit(parent);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [w, &c, edit] {
        // Lines of a text box break with CR LF.
        QString t = edit->toPlainText();
        t.replace(QChar('\n'), QStringLiteral("\r\n"));
        User(w, c, [&c, text = S(t)] { c.SetText(text); });
    });
    return edit;
}

QWidget* MakeWidget(FormWindow* w, Control& c, QWidget* parent) {
    switch (c.kind()) {
        case Kind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setAutoFillBackground(true);
            return l;
        }
        case Kind::Button: {
            auto* b = new QPushButton(parent);
            auto& button = static_cast<CommandButton&>(c);
            QObject::connect(b, &QPushButton::clicked, b, [w, &button] { User(w, button, [&button] { button.Click(); }); });
            return b;
        }
        case Kind::CheckBox: {
            auto* b = new QCheckBox(parent);
            auto& box = static_cast<CheckBox&>(c);
            QObject::connect(b, &QCheckBox::clicked, b, [w, &box](bool on) {
                User(w, box, [&box, on] { box.SetValue(on ? 1 : 0); });
            });
            return b;
        }
        case Kind::Frame: return new QGroupBox(parent);
        case Kind::TextBox: return MakeTextBox(w, static_cast<TextBox&>(c), parent);
        case Kind::ListBox: return MakeList(w, static_cast<ListControl&>(c), parent);
        case Kind::ComboBox: return MakeCombo(w, static_cast<ComboBox&>(c), parent);
        case Kind::DirListBox: return MakeDirList(w, static_cast<DirListBox&>(c), parent);
        case Kind::PictureBox: {
            // At the picture's own size from the top left, cut off at the edges.
            auto* l = new QLabel(parent);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setScaledContents(false);
            return l;
        }
        case Kind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            bar->setTextVisible(false);
            return bar;
        }
        case Kind::Slider: {
            auto* slider = new QSlider(Qt::Horizontal, parent);
            slider->setTickPosition(QSlider::TicksBelow);
            slider->setTracking(false);   // a change is a released or stepped value
            auto& s = static_cast<Slider&>(c);
            QObject::connect(slider, &QSlider::valueChanged, slider, [w, &s](int v) {
                User(w, s, [&s, v] { s.SetValue(v); });
            });
            return slider;
        }
        case Kind::Timer:
        case Kind::Menu: break;
    }
    return nullptr;
}

QObject* MakeTimer(FormWindow& window, Timer& c) {
    auto* t = new QTimer(&window);
    QObject::connect(t, &QTimer::timeout, t, [w = &window, &c] {
        if (w->Live()) RunUserAction([&c] { c.Tick(); });
    });
    SyncTimer(c, t);
    return t;
}

}  // namespace

QObject* CreateControl(FormWindow& window, Control& c) {
    if (c.kind() == Kind::Timer) return MakeTimer(window, static_cast<Timer&>(c));
    QWidget* w = MakeWidget(&window, c, window.client());
    if (!w) return nullptr;
    w->setObjectName(Q(c.Name()));
    c.backendData = w;
    SyncGeometry(c, w);
    SyncEnabled(c, w);
    SyncShown(c, w);
    SyncContent(c);
    return w;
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
        case Prop::Visible:
            SyncShown(c, w);
            CatchUp(c);
            break;
        case Prop::Focus: w->setFocus(Qt::OtherFocusReason); break;
        case Prop::Repaint:
            if (c.kind() == Kind::DirListBox) {   // a folder list reads its folders again
                w->setProperty("tvPath", QVariant());
                SyncContent(c);
            }
            w->repaint();
            break;
        default: SyncContent(c); break;
    }
}

void SyncRows(ListControl& list, ListControl::RowChange change) {
    if (auto* view = As<QListWidget>(list)) ApplyRowChange(view, list, change);
    else if (auto* box = As<QComboBox>(list)) ApplyRowChange(box, list, change);
    SyncContent(list);   // selection and edit text; all rows of a stale list once it is drawn
}

void CatchUp(Control& c) {
    const RowsState* rows = RowsOf(c);
    if (!rows || !rows->stale) return;
    FromModel copying;
    SyncContent(c);
}

void CatchUp(Form& f) {
    for (Control* c : f.Controls())
        if (c->backendData) CatchUp(*c);
}

}  // namespace gui

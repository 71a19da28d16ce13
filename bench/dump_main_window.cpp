// Writes down the main window as Qt holds it once the tool has started: every widget with its
// class, geometry, state, font, text and rows, and the menus, one line each. replica_window
// builds the same widgets with Qt alone, so that bench_startup can tell what showing this
// window costs Qt from what the tool's own start-up costs.
//
// build/release/bench/dump_main_window <mods> > dump.txt   (mods with 3 addons each)

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "forms/Forms.h"
#include "gui/FormWindow.h"
#include "gui/QtBackend.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/HostFiles.h"
#include "support/Sandbox.h"

namespace {

QByteArray Field(const QString& text) { return text.toUtf8().toPercentEncoding(); }

void Line(const QList<QByteArray>& fields) { std::printf("%s\n", fields.join('\t').constData()); }

QByteArray Num(qint64 n) { return QByteArray::number(n); }

// The nearest of the classes replica_window knows; subclasses of ours are made as their base.
const char* ClassOf(const QWidget* w) {
    for (const char* known : {"QCheckBox", "QPushButton", "QListWidget", "QTreeWidget", "QPlainTextEdit", "QLineEdit",
                              "QProgressBar", "QSlider", "QGroupBox", "QLabel", "QMenuBar", "QFrame"})
        if (w->inherits(known)) return known;
    return "QWidget";
}

QString TextOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    return {};
}

// What else a class needs to look the same: the frame, alignment, state, range.
QList<QByteArray> ExtraOf(const QWidget* w) {
    QList<QByteArray> extra;
    if (auto* f = qobject_cast<const QFrame*>(w)) extra << Num(f->frameStyle());
    if (auto* l = qobject_cast<const QLabel*>(w)) extra << Num(l->alignment()) << Num(l->wordWrap());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) extra << Num(b->isCheckable()) << Num(b->isChecked());
    if (auto* p = qobject_cast<const QProgressBar*>(w)) extra << Num(p->minimum()) << Num(p->maximum()) << Num(p->value());
    if (auto* s = qobject_cast<const QSlider*>(w)) extra << Num(s->minimum()) << Num(s->maximum()) << Num(s->value());
    return extra;
}

// U list uniform-rows current-row; L list row-text.
// W index parent class x y width height shown enabled autofill font-families pixel-size bold
//   underline text extra...
void Widget(const QWidget* w, int parent, int& next) {
    const int index = next++;
    const QFont f = w->font();
    const QRect r = w->geometry();
    QList<QByteArray> fields = {"W", Num(index), Num(parent), ClassOf(w), Num(r.x()), Num(r.y()), Num(r.width()),
                                Num(r.height()), Num(w->isVisibleTo(w->parentWidget())), Num(w->isEnabled()),
                                Num(w->autoFillBackground()), Field(f.families().join(',')), Num(f.pixelSize()),
                                Num(f.bold()), Num(f.underline()), Field(TextOf(w))};
    Line(fields + ExtraOf(w));
    // P index role colour: the colours a widget was given of its own.
    if (w->palette().resolveMask() != 0)
        for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
                          QPalette::ButtonText})
            Line({"P", Num(index), Num(role), w->palette().color(role).name().toUtf8()});
    if (auto* list = qobject_cast<const QListWidget*>(w)) {
        Line({"U", Num(index), Num(list->uniformItemSizes()), Num(list->currentRow())});
        for (int i = 0; i < list->count(); ++i) Line({"L", Num(index), Field(list->item(i)->text())});
    }
    // Only containers hold widgets of the window's own; a list's viewport and scroll bars, or
    // the menu bar's extension button, come with their widget.
    if (std::strcmp(ClassOf(w), "QWidget") != 0 && std::strcmp(ClassOf(w), "QGroupBox") != 0) return;
    for (QObject* child : w->children())
        if (auto* c = qobject_cast<QWidget*>(child); c && !c->isWindow() && !c->objectName().startsWith("qt_"))
            Widget(c, index, next);
}

// M index parent-menu (-1: the bar) title shown; A menu text checkable checked separator
// enabled shown shortcut.
void Menu(const QList<QAction*>& actions, int parent, int& next) {
    for (QAction* a : actions) {
        if (QMenu* sub = a->menu()) {
            const int index = next++;
            Line({"M", Num(index), Num(parent), Field(a->text()), Num(a->isVisible())});
            Menu(sub->actions(), index, next);
        } else if (parent >= 0) {
            Line({"A", Num(parent), Field(a->text()), Num(a->isCheckable()), Num(a->isChecked()), Num(a->isSeparator()),
                  Num(a->isEnabled()), Num(a->isVisible()), Field(a->shortcut().toString())});
        }
    }
}

void MakeMods(testsupport::Sandbox& sandbox, int mods) {
    for (int m = 0; m < mods; ++m) {
        const std::string mod = sandbox.Mods("Mod " + std::to_string(1000 + m));
        testsupport::WriteFile(mod + "/ModInfo.txt", "Author: me\r\nVersion: 1\r\n");
        for (int a = 0; a < 3; ++a) testsupport::MakeDirs(mod + "/Addon/Addon " + std::to_string(a));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int mods = argc > 1 ? std::atoi(argv[1]) : 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    gui::QtBackend backend(qtArgc, argv);
    testsupport::Sandbox sandbox;
    MakeMods(sandbox, mods);
    library::NewRun();
    forms::App().SetBackend(&backend);
    library::Start();
    const gui::FormWindow* window = gui::QtBackend::WindowOf(library::frmSelector());
    if (!window) {
        std::fprintf(stderr, "dump_main_window: the main window has no widgets\n");
        return 1;
    }
    const QFont appFont = QApplication::font();
    Line({"F", Field(appFont.families().join(',')), Num(appFont.pixelSize()), Field(QApplication::style()->name().isEmpty() ? QStringLiteral("Fusion") : QApplication::style()->name())});
    int next = 0;
    Widget(window, -1, next);
    if (auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        int menus = 0;
        Menu(bar->actions(), -1, menus);
    }
    std::fflush(stdout);
    std::_Exit(0);   // the windows live in statics, as in the tool
}

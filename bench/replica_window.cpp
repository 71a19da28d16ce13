// The tool's main window made by Qt alone: the widgets, fonts, texts, rows and menus that
// dump_main_window wrote down, and nothing of the tool's start-up (no listing, count or fade).
// Shown captioned "Tarvelle", then quit once drawn, as minimal_window does.
//
// replica_window <dump file>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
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
#include <QStyleFactory>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <map>
#include <vector>

namespace {

class Window : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
};

QString Text(const QByteArray& field) { return QString::fromUtf8(QByteArray::fromPercentEncoding(field)); }

QWidget* Make(const QByteArray& kind, QWidget* parent) {
    if (!parent) return new Window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    if (kind == "QCheckBox") return new QCheckBox(parent);
    if (kind == "QPushButton") return new QPushButton(parent);
    if (kind == "QListWidget") return new QListWidget(parent);
    if (kind == "QTreeWidget") return new QTreeWidget(parent);
    if (kind == "QPlainTextEdit") return new QPlainTextEdit(parent);
    if (kind == "QLineEdit") return new QLineEdit(parent);
    if (kind == "QProgressBar") return new QProgressBar(parent);
    if (kind == "QSlider") return new QSlider(Qt::Horizontal, parent);
    if (kind == "QGroupBox") return new QGroupBox(parent);
    if (kind == "QLabel") return new QLabel(parent);
    if (kind == "QMenuBar") {
        auto* bar = new QMenuBar(parent);
        bar->setNativeMenuBar(false);
        return bar;
    }
    if (kind == "QFrame") return new QFrame(parent);
    return new QWidget(parent);
}

QFont FontOf(const QByteArray& families, const QByteArray& pixels) {
    QFont font;
    font.setFamilies(Text(families).split(','));
    font.setStyleHint(QFont::SansSerif);
    if (pixels.toInt() > 0) font.setPixelSize(pixels.toInt());
    return font;
}

void SetText(QWidget* w, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(text);
}

void SetExtra(QWidget* w, const QList<QByteArray>& extra) {
    int i = 0;
    auto next = [&] { return i < extra.size() ? extra[i++].toInt() : 0; };
    if (auto* f = qobject_cast<QFrame*>(w)) f->setFrameStyle(next());
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::Alignment(next()));
        l->setWordWrap(next() != 0);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setCheckable(next() != 0);
        b->setChecked(next() != 0);
    }
    if (auto* p = qobject_cast<QProgressBar*>(w)) {
        const int low = next(), high = next();
        p->setRange(low, high);
        p->setValue(next());
    }
    if (auto* s = qobject_cast<QSlider*>(w)) {
        const int low = next(), high = next();
        s->setRange(low, high);
        s->setValue(next());
    }
}

struct Built {
    QWidget* window = nullptr;
    std::vector<QWidget*> widgets;
    std::map<int, QStringList> rows;
    std::map<int, int> current;
    std::vector<QMenu*> menus;
    QMenuBar* bar = nullptr;
};

void Widget(Built& b, const QList<QByteArray>& f) {
    const int parent = f[2].toInt();
    QWidget* w = Make(f[3], parent < 0 ? nullptr : b.widgets.at(parent));
    b.widgets.push_back(w);
    if (parent < 0) b.window = w;
    if (auto* bar = qobject_cast<QMenuBar*>(w)) b.bar = bar;
    w->setGeometry(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt());
    if (parent >= 0) w->setVisible(f[8] == "1");
    w->setEnabled(f[9] == "1");
    w->setAutoFillBackground(f[10] == "1");
    QFont font = FontOf(f[11], f[12]);
    font.setBold(f[13] == "1");
    font.setUnderline(f[14] == "1");
    if (font != w->font()) w->setFont(font);
    SetText(w, Text(f[15]));
    SetExtra(w, f.mid(16));
}

void Palette(Built& b, const QList<QByteArray>& f) {
    QWidget* w = b.widgets.at(f[1].toInt());
    QPalette palette = w->palette();
    palette.setColor(QPalette::ColorRole(f[2].toInt()), QColor(QString::fromUtf8(f[3])));
    w->setPalette(palette);
}

void Menu(Built& b, const QList<QByteArray>& f) {
    const int parent = f[2].toInt();
    QMenu* menu = parent < 0 ? b.bar->addMenu(Text(f[3])) : b.menus.at(parent)->addMenu(Text(f[3]));
    menu->menuAction()->setVisible(f[4] == "1");
    b.menus.push_back(menu);
}

void Action(Built& b, const QList<QByteArray>& f) {
    QMenu* menu = b.menus.at(f[1].toInt());
    QAction* a = f[5] == "1" ? menu->addSeparator() : menu->addAction(Text(f[2]));
    a->setCheckable(f[3] == "1");
    a->setChecked(f[4] == "1");
    a->setEnabled(f[6] == "1");
    a->setVisible(f[7] == "1");
    if (!f[8].isEmpty()) a->setShortcut(QKeySequence(Text(f[8])));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFile file(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "replica_window: give the file dump_main_window wrote\n");
        return 1;
    }
    Built b;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f[0] == "F") {
            QApplication::setStyle(QStyleFactory::create(Text(f[3])));
            QApplication::setFont(FontOf(f[1], f[2]));
        } else if (f[0] == "W") {
            Widget(b, f);
        } else if (f[0] == "P") {
            Palette(b, f);
        } else if (f[0] == "U") {
            qobject_cast<QListWidget*>(b.widgets.at(f[1].toInt()))->setUniformItemSizes(f[2] == "1");
            b.current[f[1].toInt()] = f[3].toInt();
        } else if (f[0] == "L") {
            b.rows[f[1].toInt()] << Text(f[2]);
        } else if (f[0] == "M") {
            Menu(b, f);
        } else if (f[0] == "A") {
            Action(b, f);
        }
    }
    for (const auto& [index, rows] : b.rows) {
        auto* list = qobject_cast<QListWidget*>(b.widgets.at(index));
        list->addItems(rows);
        list->setCurrentRow(b.current[index]);
    }
    if (!b.window) {
        std::fprintf(stderr, "replica_window: the file holds no window\n");
        return 1;
    }
    b.window->setWindowTitle("Tarvelle");
    b.window->show();
    return app.exec();
}

// The smallest Qt program with a window: a QApplication, one shown QWidget captioned as the
// tool's main window, then quit once it has been drawn. bench_startup measures the tool's
// start against this one's.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle("Tarvelle");
    window.show();
    return app.exec();
}

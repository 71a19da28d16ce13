#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVariant>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"
#include "gui/FormWindow.h"
#include "gui/InputCodes.h"
#include "gui/UserAction.h"
#include "platform/Picture.h"

namespace gui {
namespace {

using forms::PictureBox;

// The picture at its own size from the top left, cut off at the edges. The pointer, in the
// box's own twips, goes to the model; Qt keeps the mouse with the box while a button is down.
class PictureLabel : public QLabel {
public:
    PictureLabel(FormWindow* window, PictureBox& box, QWidget* parent) : QLabel(parent), window_(window), box_(box) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setScaledContents(false);
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (const int button = VbButton(e->button()))
            Send(e, [&](float x, float y) { box_.PressMouse(button, VbShift(e->modifiers()), x, y); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        Send(e, [&](float x, float y) { box_.MoveMouse(VbButtons(e->buttons()), VbShift(e->modifiers()), x, y); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (const int button = VbButton(e->button()))
            Send(e, [&](float x, float y) { box_.ReleaseMouse(button, VbShift(e->modifiers()), x, y); });
    }

private:
    template <class Action>
    void Send(QMouseEvent* e, Action action) {
        const QPointF p = e->position();
        const auto x = static_cast<float>(p.x() * forms::TwipsPerPixel), y = static_cast<float>(p.y() * forms::TwipsPerPixel);
        UserInput(window_, box_, [&] { action(x, y); });
    }
    FormWindow* window_;
    PictureBox& box_;
};

class PictureBoxAdapter : public AdapterFor<PictureBox, QLabel> {
protected:
    QLabel* Make(FormWindow& window, PictureBox& c, QWidget* parent) const override {
        return new PictureLabel(&window, c, parent);
    }
    void Copy(PictureBox& c, QLabel& l) const override {
        const auto picture = c.Picture();
        const auto key = reinterpret_cast<quintptr>(picture.get());
        if (l.property("tvPicture").value<quintptr>() == key) return;
        const auto* image = picture ? &picture->Image() : nullptr;
        if (image) l.setPixmap(QPixmap::fromImage(*image));
        else l.clear();
        l.setProperty("tvPicture", QVariant::fromValue(key));
    }
};

const Registered<PictureBox, PictureBoxAdapter> registered;

}  // namespace
}  // namespace gui

#include <QFrame>

#include "gui/ControlAdapter.h"

namespace gui {
namespace {

class LineAdapter : public AdapterFor<forms::Line, QFrame> {
protected:
    QFrame* Make(FormWindow&, forms::Line& c, QWidget* parent) const override {
        auto* f = new QFrame(parent);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        f->setFrameShape(c.Horizontal() ? QFrame::HLine : QFrame::VLine);
        if (c.shade() == forms::Line::Shade::Etched) {
            f->setFrameShadow(QFrame::Sunken);
        } else {
            // A plain line in one shade, drawn by filling its box.
            f->setFrameShape(QFrame::NoFrame);
            f->setAutoFillBackground(true);
            f->setBackgroundRole(c.shade() == forms::Line::Shade::Shadow ? QPalette::Mid : QPalette::Light);
        }
        return f;
    }
    void Copy(forms::Line&, QFrame&) const override {}
    Layer Stacking() const override { return Labels; }
};

const Registered<forms::Line, LineAdapter> registered;

}  // namespace
}  // namespace gui

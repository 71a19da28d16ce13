#include <QGroupBox>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"

namespace gui {
namespace {

class FrameAdapter : public AdapterFor<forms::Frame, QGroupBox> {
protected:
    QGroupBox* Make(FormWindow&, forms::Frame&, QWidget* parent) const override { return new QGroupBox(parent); }
    void Copy(forms::Frame& c, QGroupBox& g) const override {
        if (g.title() != Q(c.Caption())) g.setTitle(Q(c.Caption()));
    }
    Layer Stacking() const override { return Frames; }
};

const Registered<forms::Frame, FrameAdapter> registered;

}  // namespace
}  // namespace gui

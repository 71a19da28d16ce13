#include <QSlider>

#include "gui/ControlAdapter.h"

namespace gui {
namespace {

class SliderAdapter : public AdapterFor<forms::Slider, QSlider> {
protected:
    QSlider* Make(FormWindow& window, forms::Slider& c, QWidget* parent) const override {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTracking(false);   // a change is a released or stepped value
        QObject::connect(slider, &QSlider::valueChanged, slider, [w = &window, &c](int v) {
            UserInput(w, c, [&c, v] { c.SetValue(v); });
        });
        return slider;
    }
    void Copy(forms::Slider& c, QSlider& slider) const override {
        if (slider.minimum() != c.Min() || slider.maximum() != c.Max()) slider.setRange(c.Min(), c.Max());
        if (slider.value() != c.Value()) slider.setValue(c.Value());
    }
};

const Registered<forms::Slider, SliderAdapter> registered;

}  // namespace
}  // namespace gui

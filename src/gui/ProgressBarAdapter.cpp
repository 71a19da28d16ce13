#include <QProgressBar>
#include <cmath>

#include "gui/ControlAdapter.h"

namespace gui {
namespace {

class ProgressBarAdapter : public AdapterFor<forms::ProgressBar, QProgressBar> {
protected:
    QProgressBar* Make(FormWindow&, forms::ProgressBar&, QWidget* parent) const override {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    void Copy(forms::ProgressBar& c, QProgressBar& bar) const override {
        if (bar.minimum() != c.Min() || bar.maximum() != c.Max()) bar.setRange(c.Min(), c.Max());
        const int value = static_cast<int>(std::lround(c.Value()));
        if (bar.value() != value) bar.setValue(value);
    }
};

const Registered<forms::ProgressBar, ProgressBarAdapter> registered;

}  // namespace
}  // namespace gui

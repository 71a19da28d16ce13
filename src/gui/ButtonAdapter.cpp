#include <QPushButton>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"

namespace gui {
namespace {

class ButtonAdapter : public AdapterFor<forms::CommandButton, QPushButton> {
protected:
    QPushButton* Make(FormWindow& window, forms::CommandButton& c, QWidget* parent) const override {
        auto* b = new QPushButton(parent);
        QObject::connect(b, &QPushButton::clicked, b, [w = &window, &c] { UserInput(w, c, [&c] { c.Click(); }); });
        return b;
    }
    void Copy(forms::CommandButton& c, QPushButton& b) const override {
        const QString t = DisplayText(c.Caption());
        if (b.text() != t) b.setText(t);
        if (b.isDefault() != c.IsDefault()) b.setDefault(c.IsDefault());
    }
};

const Registered<forms::CommandButton, ButtonAdapter> registered;

}  // namespace
}  // namespace gui

#include <QCheckBox>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"

namespace gui {
namespace {

class CheckBoxAdapter : public AdapterFor<forms::CheckBox, QCheckBox> {
protected:
    QCheckBox* Make(FormWindow& window, forms::CheckBox& c, QWidget* parent) const override {
        auto* b = new QCheckBox(parent);
        QObject::connect(b, &QCheckBox::clicked, b, [w = &window, &c](bool on) {
            UserInput(w, c, [&c, on] { c.SetValue(on ? 1 : 0); });
        });
        return b;
    }
    void Copy(forms::CheckBox& c, QCheckBox& b) const override {
        const QString t = DisplayText(c.Caption());
        if (b.text() != t) b.setText(t);
        const bool on = c.Value() != 0;
        if (b.isChecked() != on) b.setChecked(on);
    }
};

const Registered<forms::CheckBox, CheckBoxAdapter> registered;

}  // namespace
}  // namespace gui

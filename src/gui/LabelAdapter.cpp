#include <QLabel>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"

namespace gui {
namespace {

class LabelAdapter : public AdapterFor<forms::Label, QLabel> {
protected:
    QLabel* Make(FormWindow&, forms::Label&, QWidget* parent) const override {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAutoFillBackground(true);
        return l;
    }
    void Copy(forms::Label& c, QLabel& l) const override {
        const QString t = DisplayText(c.Caption());
        if (l.text() != t) l.setText(t);
    }
    Layer Stacking() const override { return Labels; }
};

const Registered<forms::Label, LabelAdapter> registered;

}  // namespace
}  // namespace gui

#include <QLabel>
#include <QMouseEvent>
#include <functional>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"

namespace gui {
namespace {

// A label that tells of a left click released over it.
class ClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked) clicked();
    }
};

// Plain labels and link labels; a link is blue, underlined and shows the hand pointer.
class LabelAdapter : public AdapterFor<forms::Label, QLabel> {
protected:
    QLabel* Make(FormWindow& window, forms::Label& c, QWidget* parent) const override {
        auto* l = new ClickableLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAutoFillBackground(true);
        l->clicked = [w = &window, &c] { UserInput(w, c, [&c] { c.Click(); }); };
        if (dynamic_cast<forms::LinkLabel*>(&c)) {
            QFont font = l->font();
            font.setUnderline(true);
            l->setFont(font);
            QPalette palette = l->palette();
            palette.setColor(QPalette::WindowText, Qt::blue);
            l->setPalette(palette);
            l->setCursor(Qt::PointingHandCursor);
        }
        return l;
    }
    void Copy(forms::Label& c, QLabel& l) const override {
        const QString t = DisplayText(c.Caption());
        if (l.text() != t) l.setText(t);
    }
    Layer Stacking() const override { return Labels; }
};

const Registered<forms::Label, LabelAdapter> registered;
const Registered<forms::LinkLabel, LabelAdapter> registeredLink;

}  // namespace
}  // namespace gui

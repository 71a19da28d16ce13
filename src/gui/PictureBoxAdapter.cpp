#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVariant>

#include "gui/ControlAdapter.h"
#include "platform/Picture.h"

namespace gui {
namespace {

// At the picture's own size from the top left, cut off at the edges.
class PictureBoxAdapter : public AdapterFor<forms::PictureBox, QLabel> {
protected:
    QLabel* Make(FormWindow&, forms::PictureBox&, QWidget* parent) const override {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setScaledContents(false);
        return l;
    }
    void Copy(forms::PictureBox& c, QLabel& l) const override {
        const auto picture = c.Picture();
        const auto key = reinterpret_cast<quintptr>(picture.get());
        if (l.property("tvPicture").value<quintptr>() == key) return;
        const auto* image = picture ? static_cast<const QImage*>(picture->Image()) : nullptr;
        if (image) l.setPixmap(QPixmap::fromImage(*image));
        else l.clear();
        l.setProperty("tvPicture", QVariant::fromValue(key));
    }
};

const Registered<forms::PictureBox, PictureBoxAdapter> registered;

}  // namespace
}  // namespace gui

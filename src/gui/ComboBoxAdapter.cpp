#include <QComboBox>
#include <QLineEdit>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"
#include "gui/ListRows.h"

namespace gui {
namespace {

using forms::ComboBox;

// A drop-down combo box whose edit text the user types, or a drop-down list to choose from.
class ComboBoxAdapter : public AdapterFor<ComboBox, QComboBox> {
protected:
    QComboBox* Make(FormWindow& window, ComboBox& c, QWidget* parent) const override {
        auto* box = new RowsView<QComboBox>(parent);
        FormWindow* w = &window;
        QObject::connect(box, &QComboBox::activated, box, [w, &c](int row) {
            UserInput(w, c, [&c, row] { c.SetListIndex(row); });
        });
        if (c.IsDropDownList()) return box;
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [w, &c](const QString& t) {
            UserInput(w, c, [&c, text = S(t)] { c.SetText(text); });
        });
        return box;
    }
    void Copy(ComboBox& c, QComboBox& box) const override {
        if (!RowsInStep(&box, c)) return;
        if (box.currentIndex() != c.ListIndex()) box.setCurrentIndex(c.ListIndex());
        const QString text = Q(c.Text());
        if (box.isEditable() && box.currentText() != text) box.setEditText(text);
    }
    void ApplyRows(ComboBox& c, QComboBox& box, forms::RowChange change) const override {
        ApplyRowChange(&box, c, change);
    }
};

const Registered<ComboBox, ComboBoxAdapter> registered;

}  // namespace
}  // namespace gui

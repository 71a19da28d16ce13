#include <QListWidget>

#include "gui/ControlAdapter.h"
#include "gui/ListRows.h"

namespace gui {
namespace {

using forms::CheckListBox;

// The ticks are the model's: a click on a box or Space asks the model, and the widget then
// shows what the model decided.
class CheckListBoxAdapter : public AdapterFor<CheckListBox, QListWidget> {
protected:
    QListWidget* Make(FormWindow& window, CheckListBox& c, QWidget* parent) const override {
        QListWidget* view = MakeListView<RowsView<QListWidget>>(parent);
        FormWindow* w = &window;
        ChooseSelectedRow(w, c, view);
        QObject::connect(view, &QListWidget::itemChanged, view, [w, &c, view](QListWidgetItem* item) {
            const int row = view->row(item);
            const bool ticked = item->checkState() == Qt::Checked;
            if (row >= 0 && ticked != c.Checked(row)) UserInput(w, c, [&c, row, ticked] { c.SetChecked(row, ticked); });
        });
        return view;
    }
    void Copy(CheckListBox& c, QListWidget& view) const override {
        if (!RowsInStep(&view, c)) return;
        for (int r = 0; r < view.count(); ++r) {
            QListWidgetItem* item = view.item(r);
            if (!(item->flags() & Qt::ItemIsUserCheckable)) item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const Qt::CheckState state = c.Checked(r) ? Qt::Checked : Qt::Unchecked;
            if (item->checkState() != state || !item->data(Qt::CheckStateRole).isValid()) item->setCheckState(state);
        }
        ShowChosenRow(c, view);
    }
    void ApplyRows(CheckListBox& c, QListWidget& view, forms::RowChange change) const override {
        ApplyRowChange(&view, c, change);
    }
};

const Registered<CheckListBox, CheckListBoxAdapter> registered;

}  // namespace
}  // namespace gui

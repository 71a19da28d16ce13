#include "gui/ListRows.h"

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"

namespace gui {

bool RowsStale(const QObject* o) {
    const auto* rows = dynamic_cast<const RowsState*>(o);
    return rows && rows->stale;
}

int SelectedRow(const QListWidget* view) {
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void ScrollTo(QListWidget* view, int top) {
    if (top < 0 || top >= view->count()) return;
    view->scrollToItem(view->item(top), QAbstractItemView::PositionAtTop);
}

void ChooseSelectedRow(FormWindow* window, forms::ListControl& c, QListWidget* view) {
    QObject::connect(view, &QListWidget::itemSelectionChanged, view, [window, &c, view] {
        const int row = SelectedRow(view);
        if (row >= 0) UserInput(window, c, [&c, row] { c.SetListIndex(row); });
    });
}

void ShowChosenRow(const forms::ListControl& c, QListWidget& view) {
    const int index = c.ListIndex();
    if (SelectedRow(&view) != index || (index >= 0 && view.currentRow() != index)) view.setCurrentRow(index);
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(kRowPx);
    return s;
}

namespace rows_detail {
QString RowText(const forms::ListControl& c, int index) { return Q(c.List(index)); }
}  // namespace rows_detail

}  // namespace gui

#include "gui/ListRows.h"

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

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(kRowPx);
    return s;
}

namespace rows_detail {
QString RowText(const forms::ListControl& c, int index) { return Q(c.List(index)); }
}  // namespace rows_detail

}  // namespace gui

#pragma once
// The rows of list widgets (list boxes, combo boxes, folder lists): the row height of the
// designed layouts, and rows that reach a widget only while it is drawn.

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "forms/Forms.h"

namespace gui {

// A list row at the tool's font: the designed list heights count rows of this size.
constexpr int kRowPx = 13;

// Rows reach a list's widget only while it is drawn: a hidden list (the change detector
// refills one every second) is only marked stale, and gets all its rows in one go once it
// is shown. A drawn list is in step with its model and takes each row change as it comes.
struct RowsState {
    virtual ~RowsState() = default;
    bool stale = false;
};

template <class View>
class RowsView : public View, public RowsState {
public:
    using View::View;
};

// Whether an object is a list widget whose rows are stale.
bool RowsStale(const QObject* o);

// False for a hidden list, which is left stale; a drawn one gets its rows when it is stale
// (or, as a safeguard, out of step).
template <class View>
bool RowsInStep(View* view, const forms::ListControl& c);

// One row change on a drawn list that is in step; a list that is not is copied whole by the
// sync that follows, once drawn.
template <class View>
void ApplyRowChange(View* view, const forms::ListControl& c, forms::RowChange change);

// The row the user sees selected; the current row alone (a list that gets the focus makes
// its first row current) is not a selection.
int SelectedRow(const QListWidget* view);

void ScrollTo(QListWidget* view, int top);

class FormWindow;
// A row the user selects becomes the list's chosen row (raising its click).
void ChooseSelectedRow(FormWindow* window, forms::ListControl& c, QListWidget* view);
// The chosen row of the model, shown selected and current.
void ShowChosenRow(const forms::ListControl& c, QListWidget& view);

// A single-selection list view with rows of kRowPx, scrolling by rows.
template <class View = QListWidget>
View* MakeListView(QWidget* parent);

// ---- Templates ----------------------------------------------------------------------------

class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

namespace rows_detail {
QString RowText(const forms::ListControl& c, int index);
inline void RemoveRow(QListWidget* view, int index) { delete view->takeItem(index); }
inline void RemoveRow(QComboBox* box, int index) { box->removeItem(index); }
}  // namespace rows_detail

template <class View>
void FillRows(View* view, const forms::ListControl& c) {
    QStringList rows;
    for (int i = 0; i < c.ListCount(); ++i) rows << rows_detail::RowText(c, i);
    view->clear();
    view->addItems(rows);
}

template <class View>
bool RowsInStep(View* view, const forms::ListControl& c) {
    auto& state = dynamic_cast<RowsState&>(*view);
    if (!view->isVisible()) {
        state.stale = true;
        return false;
    }
    if (state.stale || view->count() != c.ListCount()) FillRows(view, c);
    state.stale = false;
    return true;
}

template <class View>
void ApplyRowChange(View* view, const forms::ListControl& c, forms::RowChange change) {
    if (!view->isVisible() || dynamic_cast<const RowsState&>(*view).stale) return;
    switch (change.op) {
        case forms::RowOp::Inserted: view->insertItem(change.index, rows_detail::RowText(c, change.index)); break;
        case forms::RowOp::Removed: rows_detail::RemoveRow(view, change.index); break;
        case forms::RowOp::Cleared: view->clear(); break;
        case forms::RowOp::InsertedSeveral: FillRows(view, c); break;
    }
}

template <class View>
View* MakeListView(QWidget* parent) {
    auto* view = new View(parent);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setUniformItemSizes(true);
    view->setItemDelegate(new RowDelegate(view));
    return view;
}

}  // namespace gui

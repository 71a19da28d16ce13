#include <QListWidget>
#include <QSignalBlocker>
#include <vector>

#include "gui/ControlAdapter.h"
#include "gui/ListRows.h"

namespace gui {
namespace {

using forms::CheckListBox;

// The tick each row shows, kept beside the rows, so that a sync after one row or one tick
// compares the model's ticks with it instead of asking every item for its flags and state: a
// list filled or ticked row by row, tens of thousands of rows long, took minutes that way.
class TickedRows : public RowsView<QListWidget> {
public:
    static constexpr signed char Unknown = -1;   // no box shown yet, or shown by Qt alone
    std::vector<signed char> shown;

    explicit TickedRows(QWidget* parent) : RowsView<QListWidget>(parent) {
        const QAbstractItemModel* rows = model();
        connect(rows, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
            if (first > static_cast<int>(shown.size())) return Forget();
            shown.insert(shown.begin() + first, last - first + 1, Unknown);
        });
        connect(rows, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            if (last >= static_cast<int>(shown.size())) return Forget();
            shown.erase(shown.begin() + first, shown.begin() + last + 1);
        });
        connect(rows, &QAbstractItemModel::modelReset, this, [this] { Forget(); });
        connect(rows, &QAbstractItemModel::rowsMoved, this, [this] { Forget(); });
        connect(rows, &QAbstractItemModel::layoutChanged, this, [this] { Forget(); });
    }
    // The list empties its rows while being taken down, when this part is gone already.
    ~TickedRows() override { disconnect(model(), nullptr, this, nullptr); }
    // What an item shows now, whoever changed it.
    void Saw(int row, const QListWidgetItem& item) {
        if (row < 0 || row >= static_cast<int>(shown.size())) return;
        shown[row] = !item.data(Qt::CheckStateRole).isValid() ? Unknown : item.checkState() == Qt::Checked ? 1 : 0;
    }
    void Forget() { shown.assign(count(), Unknown); }
};

// The ticks are the model's: a click on a box or Space asks the model, and the widget then
// shows what the model decided.
class CheckListBoxAdapter : public AdapterFor<CheckListBox, QListWidget> {
protected:
    QListWidget* Make(FormWindow& window, CheckListBox& c, QWidget* parent) const override {
        auto* view = MakeListView<TickedRows>(parent);
        FormWindow* w = &window;
        ChooseSelectedRow(w, c, view);
        QObject::connect(view, &QListWidget::itemChanged, view, [w, &c, view](QListWidgetItem* item) {
            const int row = view->row(item);
            const bool ticked = item->checkState() == Qt::Checked;
            view->Saw(row, *item);
            if (row >= 0 && ticked != c.Checked(row)) UserInput(w, c, [&c, row, ticked] { c.SetChecked(row, ticked); });
        });
        return view;
    }
    void Copy(CheckListBox& c, QListWidget& view) const override {
        if (!RowsInStep(&view, c)) return;
        auto& ticked = static_cast<TickedRows&>(view);
        const std::vector<bool>& ticks = c.Ticks();
        const int rows = view.count();
        if (ticked.shown.size() != static_cast<std::size_t>(rows)) ticked.Forget();
        for (int r = 0; r < rows; ++r) {
            const signed char was = ticked.shown[r], want = r < static_cast<int>(ticks.size()) && ticks[r] ? 1 : 0;
            if (was == want) continue;
            QListWidgetItem* item = view.item(r);
            const Qt::CheckState state = want ? Qt::Checked : Qt::Unchecked;
            if (was == TickedRows::Unknown) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(state);
            } else {
                // A box changed aloud makes the list lay out every row again at the next move
                // of the selection, which each tick of the model makes: only the row is redrawn.
                {
                    const QSignalBlocker quiet(view.model());
                    item->setCheckState(state);
                }
                view.update(view.model()->index(r, 0));
            }
            ticked.Saw(r, *item);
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

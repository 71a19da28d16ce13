#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <vector>

#include "forms/TreeView.h"
#include "gui/ControlAdapter.h"
#include "gui/Convert.h"
#include "gui/FormWindow.h"
#include "gui/UserAction.h"

namespace gui {
namespace {

using forms::TreeView;

// The widget keeps its items by node number, in the order the model added them.
class TreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::vector<QTreeWidgetItem*> items;
    int expandChanges = 0;          // the model's count when the expanded states were copied
    bool pressedSelected = false;   // the last press was on the node that was selected already

    int NodeOf(const QTreeWidgetItem* item) const { return item ? item->data(0, Qt::UserRole).toInt() : -1; }

    void Append(const TreeView& c, int node) {
        const int parent = c.Parent(node);
        QTreeWidgetItem* above = parent >= 0 && parent < static_cast<int>(items.size()) ? items[parent] : nullptr;
        auto* item = above ? new QTreeWidgetItem(above) : new QTreeWidgetItem(this);
        item->setText(0, Q(c.Text(node)));
        item->setData(0, Qt::UserRole, node);
        items.push_back(item);
    }

    void Rebuild(const TreeView& c) {
        clear();
        items.clear();
        for (int node = 0; node < c.NodeCount(); ++node) Append(c, node);
    }
};

// A press on the selected node clicks it again (Qt reports no change of the selection
// then); F2 asks whether the node's text may be edited, and it never is here.
class TreeInput : public QObject {
public:
    TreeInput(FormWindow* window, TreeView& tree, TreeWidget* view)
        : QObject(view), window_(window), tree_(tree), view_(view) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!window_->Live()) return false;
        if (watched == view_->viewport() && e->type() == QEvent::MouseButtonPress) {
            const auto& press = *static_cast<QMouseEvent*>(e);
            QTreeWidgetItem* item = view_->itemAt(press.position().toPoint());
            view_->pressedSelected = item && item->isSelected();
        }
        if (watched == view_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            UserInput(window_, tree_, [this] { tree_.BeginLabelEdit(); });
            return true;
        }
        return false;
    }

private:
    FormWindow* window_;
    TreeView& tree_;
    TreeWidget* view_;
};

// Qt finds the adapter's widget as the QTreeWidget it is; our own part by dynamic_cast.
TreeWidget& Own(QTreeWidget& w) { return dynamic_cast<TreeWidget&>(w); }

class TreeViewAdapter : public AdapterFor<TreeView, QTreeWidget> {
protected:
    QTreeWidget* Make(FormWindow& window, TreeView& c, QWidget* parent) const override {
        auto* view = new TreeWidget(parent);
        view->setHeaderHidden(true);
        view->setColumnCount(1);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setUniformRowHeights(true);
        FormWindow* w = &window;
        // A selection by the mouse or the keys; the focus alone makes a node current, which
        // is no selection.
        QObject::connect(view, &QTreeWidget::itemSelectionChanged, view, [w, &c, view] {
            const auto selected = view->selectedItems();
            const int node = selected.isEmpty() ? -1 : view->NodeOf(selected.front());
            if (node >= 0 && node != c.SelectedIndex()) UserInput(w, c, [&c, node] { c.ClickNode(node); });
        });
        QObject::connect(view, &QTreeWidget::itemClicked, view, [w, &c, view](QTreeWidgetItem* item) {
            const int node = view->NodeOf(item);
            if (node >= 0 && view->pressedSelected) UserInput(w, c, [&c, node] { c.ClickNode(node); });
        });
        QObject::connect(view, &QTreeWidget::itemDoubleClicked, view, [w, &c] { UserInput(w, c, [&c] { c.DblClick(); }); });
        QObject::connect(view, &QTreeWidget::itemExpanded, view, [w, &c, view](QTreeWidgetItem* item) {
            const int node = view->NodeOf(item);
            UserInput(w, c, [&c, node] { c.SetExpanded(node, true); });
        });
        QObject::connect(view, &QTreeWidget::itemCollapsed, view, [w, &c, view](QTreeWidgetItem* item) {
            const int node = view->NodeOf(item);
            UserInput(w, c, [&c, node] { c.SetExpanded(node, false); });
        });
        new TreeInput(w, c, view);
        return view;
    }

    void Copy(TreeView& c, QTreeWidget& widget) const override {
        TreeWidget& view = Own(widget);
        if (static_cast<int>(view.items.size()) != c.NodeCount()) {
            view.Rebuild(c);
            view.expandChanges = -1;
        }
        // New nodes start collapsed on both sides: only a change of the states is copied.
        if (view.expandChanges != c.ExpandChanges()) {
            for (int node = 0; node < c.NodeCount(); ++node)
                if (view.items[node]->isExpanded() != c.Expanded(node)) view.items[node]->setExpanded(c.Expanded(node));
            view.expandChanges = c.ExpandChanges();
        }
        const int selected = c.SelectedIndex();
        QTreeWidgetItem* current = selected >= 0 ? view.items[selected] : nullptr;
        if (current && !current->isSelected()) view.setCurrentItem(current);
        if (!current && !view.selectedItems().isEmpty()) view.clearSelection();
    }

    void ApplyRows(TreeView& c, QTreeWidget& widget, forms::RowChange change) const override {
        TreeWidget& view = Own(widget);
        if (change.op == forms::RowOp::Cleared) {
            view.clear();
            view.items.clear();
        } else if (change.op == forms::RowOp::Inserted && change.index == static_cast<int>(view.items.size())) {
            view.Append(c, change.index);
        }
    }
};

const Registered<TreeView, TreeViewAdapter> registered;

}  // namespace
}  // namespace gui

#include <QListWidget>
#include <QStyle>
#include <QVariant>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"
#include "gui/ListRows.h"
#include "platform/WinPath.h"

namespace gui {
namespace {

using forms::DirListBox;

void AddFolderRow(QListWidget* view, const std::string& path, const QString& label, int depth, bool open) {
    const QIcon icon = view->style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    auto* item = new QListWidgetItem(icon, QString(depth * 2, QChar(' ')) + label, view);
    item->setData(Qt::UserRole, Q(path));
}

// The folder's ancestors from the drive root down to it (open), then its sub-folders; a
// double click opens a folder.
class DirListBoxAdapter : public AdapterFor<DirListBox, QListWidget> {
protected:
    QListWidget* Make(FormWindow& window, DirListBox& c, QWidget* parent) const override {
        QListWidget* view = MakeListView(parent);
        view->setIconSize(QSize(kRowPx - 1, kRowPx - 1));
        QObject::connect(view, &QListWidget::itemDoubleClicked, view, [w = &window, &c](QListWidgetItem* item) {
            const std::string path = S(item->data(Qt::UserRole).toString());
            UserInput(w, c, [&c, path] { c.SetPath(path); });
        });
        return view;
    }
    void Copy(DirListBox& c, QListWidget& view) const override {
        const std::string path = c.Path();
        if (view.property("tvPath").toString() == Q(path)) return;
        view.clear();
        view.setProperty("tvPath", Q(path));
        const auto ancestors = plat::FolderChain(path);
        if (ancestors.empty()) return;
        for (size_t i = 0; i < ancestors.size(); ++i) {
            const std::string& a = ancestors[i];
            const std::string name = i == 0 ? a : plat::LastName(a);
            AddFolderRow(&view, a, Q(name), static_cast<int>(i), true);
        }
        for (const std::string& sub : c.SubFolders())
            AddFolderRow(&view, plat::JoinPath(ancestors.back(), sub), Q(sub), static_cast<int>(ancestors.size()), false);
        view.setCurrentRow(static_cast<int>(ancestors.size()) - 1);
    }
    // A refresh reads the folders again.
    bool Forget(DirListBox&, QListWidget& view) const override {
        view.setProperty("tvPath", QVariant());
        return true;
    }
};

const Registered<DirListBox, DirListBoxAdapter> registered;

}  // namespace
}  // namespace gui

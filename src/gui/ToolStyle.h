#pragma once

class QStyle;

namespace gui {

// The tools' style: Fusion, whose menu bars ask for their extension button's icon only when
// the button is painted (it shows only when the menus do not fit). Loading that icon reads
// image files, which loads every image-format plugin.
QStyle* MakeToolStyle();

}  // namespace gui

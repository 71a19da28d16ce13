// The analyzer's picture in the whole window: the switch, panning with the left button,
// centring and copying to the clipboard.

#include <cmath>

#include "common/modMisc.h"
#include "inspect/frmAnalyzer.h"
#include "platform/Platform.h"

namespace inspect {

namespace {

// A panned picture keeps at least this much of itself inside the client area's left and top
// edges while it moves, and within the right and bottom edges once it is released.
constexpr float MinimumInside = 30;
constexpr forms::Twips LeftmostRelease = 8512, TopmostRelease = 5482;

// Positions are whole twips; single-precision sums round to the nearest (ties to even).
forms::Twips ToTwips(float value) { return static_cast<forms::Twips>(std::lrint(value)); }

}  // namespace

void FrmAnalyzer::CentrePicture() {
    // The window's outer size, frame included.
    picImages.SetLeft(ToTwips(static_cast<float>(Width()) / 2 - static_cast<float>(picImages.Width()) * 0.5f));
    picImages.SetTop(ToTwips(static_cast<float>(Height()) / 2 - static_cast<float>(picImages.Height()) * 0.5f));
}

void FrmAnalyzer::picImages_Click() {
    if (PicDragged) {   // the click that ends a drag
        PicDragged = false;
        return;
    }
    const auto labels = StatLabels();
    if (!FullWindow) {
        for (int i = 0; i < StatCount; ++i) {
            SavedToolTips[i] = labels[i]->ToolTipText();
            labels[i]->SetToolTipText("");
        }
        picImages.SetAutoSize(true);
        CentrePicture();
        TreeViewer.SetVisible(false);
        lstFiles.SetVisible(false);
        lblSelectFolder.SetVisible(false);
        FullWindow = true;
        menuPicRightFullWindow.SetCaption("Normal &window");
        menuPicRightCenter.SetEnabled(true);
        return;
    }
    for (int i = 0; i < StatCount; ++i) labels[i]->SetToolTipText(SavedToolTips[i]);
    picImages.SetAutoSize(false);
    picImages.SetHeight(2415);
    picImages.SetWidth(4155);
    picImages.SetLeft(4320);
    picImages.SetTop(3000);
    TreeViewer.SetVisible(true);
    lstFiles.SetVisible(true);
    lstFiles.SetFocus();
    FullWindow = false;
    lblSelectFolder.SetVisible(true);
    menuPicRightFullWindow.SetCaption("Full &window");
    menuPicRightCenter.SetEnabled(false);
}

void FrmAnalyzer::picImages_MouseDown(int button, int shift, float x, float y) {
    if (button == forms::vbRightButton) forms::App().PopupMenu(menuPicRight);
    DragStartX = x;
    DragStartY = y;
}

void FrmAnalyzer::picImages_MouseMove(int button, int shift, float x, float y) {
    if (button != forms::vbLeftButton || !FullWindow) return;
    // Each axis on its own: a picture that would come too close to the left (top) edge stops
    // moving that way while the other axis goes on.
    const float dx = x - DragStartX;
    const auto left = static_cast<float>(picImages.Left());
    if (static_cast<float>(picImages.Width()) + left + dx > MinimumInside) picImages.SetLeft(ToTwips(left + dx));
    const float dy = y - DragStartY;
    const auto top = static_cast<float>(picImages.Top());
    if (static_cast<float>(picImages.Height()) + top + dy > MinimumInside) picImages.SetTop(ToTwips(top + dy));
    picImages.Refresh();
    PicDragged = true;
    PicMoved = true;
}

void FrmAnalyzer::picImages_MouseUp(int button, int shift, float x, float y) {
    if (!PicMoved) return;
    if (picImages.Top() >= TopmostRelease) picImages.SetTop(TopmostRelease);
    if (picImages.Left() >= LeftmostRelease) picImages.SetLeft(LeftmostRelease);
    PicMoved = false;
}

void FrmAnalyzer::menuPicRightCenter_Click() { CentrePicture(); }

void FrmAnalyzer::menuPicRightCopy_Click() {
    modMisc::PassOver([&] { plat::PutPictureOnClipboard(picImages.Picture()); });
}

}  // namespace inspect

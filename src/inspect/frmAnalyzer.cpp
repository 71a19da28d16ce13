// The analyzer window: its load and close, the folder tree and the file list's listing.

#include "inspect/frmAnalyzer.h"

#include <vector>

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "inspect/FolderTree.h"
#include "platform/Platform.h"

namespace inspect {

using modMisc::PassOver;

FrmAnalyzer& frmAnalyzer() { return forms::Instance<FrmAnalyzer>(); }

FrmAnalyzer::FrmAnalyzer() : Form("frmAnalyzer", Design().Caption("Analyze Mod Files").At(2400, 1800, 8535, 5505)) {
    TreeViewer.onNodeClick = [this](int node) { TreeViewer_NodeClick(node); };
    TreeViewer.onDblClick = [this] { TreeViewer_DblClick(); };
    TreeViewer.onBeforeLabelEdit = [](bool& cancel) { cancel = true; };   // node texts stay as they are
    lstFiles.onClick = [this] { lstFiles_Click(); };
    lstFiles.onDblClick = [this] { lstFiles_DblClick(); };
    lstFiles.onKeyPress = [this](int& key) { lstFiles_KeyPress(key); };
    lstFiles.onMouseDown = [this](int button, int shift, forms::Twips x, forms::Twips y) {
        lstFiles_MouseDown(button, shift, x, y);
    };
    menuLstFilesRightOpen.onClick = [this] { lstFiles_DblClick(); };
    menuLstFilesRightRemove.onClick = [this] { menuLstFilesRightRemove_Click(); };
    menuLstFilesRightCopy.onClick = [this] { menuLstFilesRightCopy_Click(); };
    menuLstFilesRightPaste.onClick = [this] { menuLstFilesRightPaste_Click(); };
    picImages.onClick = [this] { picImages_Click(); };
    picImages.onMouseDown = [this](int button, int shift, float x, float y) { picImages_MouseDown(button, shift, x, y); };
    picImages.onMouseMove = [this](int button, int shift, float x, float y) { picImages_MouseMove(button, shift, x, y); };
    picImages.onMouseUp = [this](int button, int shift, float x, float y) { picImages_MouseUp(button, shift, x, y); };
    menuPicRightCopy.onClick = [this] { menuPicRightCopy_Click(); };
    menuPicRightFullWindow.onClick = [this] { picImages_Click(); };
    menuPicRightCenter.onClick = [this] { menuPicRightCenter_Click(); };
}

std::array<forms::Label*, StatCount> FrmAnalyzer::StatLabels() {
    return {&lblOdfUnitName, &lblOdfRace, &lblOdfBuildTime, &lblOdfOfficerCost, &lblOdfCrewCost,
            &lblOdfDilithiumCost, &lblOdfMetalCost, &lblOdfLatinumCost, &lblOdfMaxHealth, &lblOdfShieldRate};
}

void FrmAnalyzer::Form_Load() {
    PassOver([&] { SetIcon(modMisc::Main().Icon()); });
    lstFiles.SetHeight(TreeViewer.Height());
}

void FrmAnalyzer::Form_QueryUnload(bool& cancel, int unloadMode) {
    // The picture box comes back in its design state with the next load; nothing the
    // closing effects do depends on the mode.
    FullWindow = false;
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuModAnalyzeMod"));
}

// ---- The tree -----------------------------------------------------------------------------

void FrmAnalyzer::SetUpFolders() {
    TreeViewer.Clear();
    lstFiles.Clear();
    lstFiles.SetHeight(TreeViewer.Height());
    TreeViewer.Add("", RootKey, RootText);
    if (Visible()) Refresh();   // the emptied tree shows while the rest is built

    const forms::ListBox& mods = modMisc::Main().ModList();
    std::vector<std::string> rows;
    for (int i = 0; !mods.List(i).empty(); ++i) rows.push_back(mods.List(i));
    const auto nodes = FolderTreeNodes(rows, modMisc::Main().ModSelectorDirectory);
    for (std::size_t i = 1; i < nodes.size(); ++i) TreeViewer.Add(nodes[i].parentKey, nodes[i].key, nodes[i].text);
}

void FrmAnalyzer::TreeViewer_NodeClick(int node) {
    const std::string folder = TreeViewer.FullPath(node);
    ListFiles(folder);
    CurrentFolderPath = folder;
}

void FrmAnalyzer::TreeViewer_DblClick() {
    if (CurrentFolderPath.empty()) return;
    modMisc::ShellOpen(modMisc::Main().ModSelectorDirectory + "\\" + CurrentFolderPath);
}

// ---- The file list ------------------------------------------------------------------------

void FrmAnalyzer::ListFiles(const std::string& folder) {
    picImages.SetVisible(false);
    lstFiles.SetHeight(TreeViewer.Height());
    lstFiles.Clear();
    for (const auto& name : plat::List(modMisc::Main().ModSelectorDirectory + "\\" + folder + "\\", plat::vbNormal))
        lstFiles.AddItem(name);
    if (lstFiles.List(0).empty()) lstFiles.AddItem(NoFilesRow);
}

std::string FrmAnalyzer::FilePath(const std::string& name) const {
    return modMisc::Main().ModSelectorDirectory + "\\" + CurrentFolderPath + "\\" + name;
}

}  // namespace inspect

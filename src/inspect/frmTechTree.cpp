#include "inspect/frmTechTree.h"

#include <array>
#include <string>

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "platform/Platform.h"

namespace inspect {

namespace {

struct Tree {
    const char* file;
    const char* alsoFile;   // a second file that provides the same tree, or null
    const char* name;
};

constexpr std::array<Tree, 6> Trees = {{
    {"tech1.tt", nullptr, "Standard Tech"},
    {"nosuper.tt", nullptr, "No Super Weapons"},
    {"nosci.tt", nullptr, "No Science Ships"},
    {"nospweap.tt", nullptr, "No Special Weapons"},
    {"earlytech.tt", nullptr, "Early Upgrades"},
    {"fulltech.tt", "freetech.tt", "Free Tech"},
}};

// A tree file counts in any letter case.
bool HasFile(const std::string& folder, const char* file) {
    for (const auto& name : plat::List(folder + file, plat::vbNormal))
        if (plat::EqualsNoCase(name, file)) return true;
    return false;
}

}  // namespace

FrmTechTree& frmTechTree() { return forms::Instance<FrmTechTree>(); }

FrmTechTree::FrmTechTree() : Form("frmTechTree", Design().Caption("Available Tech Trees").At(0, 0, 4860, 3345)) {
    lstMods.onClick = [this] { lstMods_Click(); };
}

void FrmTechTree::Form_Load() {
    modMisc::MainWindow& main = modMisc::Main();
    SetIcon(main.Icon());
    const forms::ListBox& mods = main.ModList();
    for (int i = 0; i < mods.ListCount(); ++i) lstMods.AddItem(mods.List(i));
    if (lstMods.ListCount() > 0) lstMods.SetListIndex(0);
}

void FrmTechTree::lstMods_Click() {
    lblAvailableList.SetCaption("");
    lblUnavailableList.SetCaption("");
    const std::string row = lstMods.Text();
    const std::string below = modMisc::IsAddonRow(row) ? modMisc::ModPathOrEmpty(lstMods, lstMods.ListIndex()) : row;
    const std::string folder = modMisc::Main().ModsFolder() + "\\" + below + "\\techtree\\";
    std::string available, unavailable;
    for (const Tree& tree : Trees) {
        const bool has = !below.empty() && (HasFile(folder, tree.file) || (tree.alsoFile && HasFile(folder, tree.alsoFile)));
        (has ? available : unavailable) += std::string(tree.name) + "\r\n";
    }
    lblAvailableList.SetCaption(available);
    lblUnavailableList.SetCaption(unavailable);
}

void FrmTechTree::Form_QueryUnload(bool& cancel, int unloadMode) {
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuModTechTree"));
}

}  // namespace inspect

// The commands on the selected row's folder: removing the mod, opening its folder and its
// readme, making and removing its standard sub-folders; and making a new mod folder.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/modMisc.h"
#include "library/frmSelector.h"
#include "platform/Platform.h"

namespace library {

using modMisc::PassOver;
namespace {

using forms::MsgBox;

using modMisc::TrueText;

// A readme is opened, never run: the shell would start a program.
bool IsProgram(const std::string& name) {
    static constexpr std::array<std::string_view, 8> programs = {".EXE", ".COM", ".BAT", ".CMD",
                                                                  ".PIF", ".SCR", ".LNK", ".DESKTOP"};
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = plat::FoldUpper(name.substr(dot));
    return std::find(programs.begin(), programs.end(), extension) != programs.end();
}

bool HasBackup(const std::string& folder) {
    return !plat::List(folder + "\\" + modMisc::BackupFolder, plat::vbDirectory).empty();
}

}  // namespace

void FrmSelector::WireCurrentModCommands() {
    menuModCurrentModRemoveMod.onClick = [this] { RemoveSelectedMod(); };
    menuModCurrentModOpen.onClick = [this] { menuModCurrentModOpen_Click(); };
    menuModCurrentModViewReadme.onClick = [this] { menuModCurrentModViewReadme_Click(); };
    menuModCurrentModSubfolders.onClick = [this] { menuModCurrentModSubfolders_Click(); };
    menuModCurrentModRemoveSubfolders.onClick = [this] { menuModCurrentModRemoveSubfolders_Click(); };
    menuModMakeNewFolder.onClick = [this] { menuModMakeNewFolder_Click(); };
}

// An addon row with no mod row above it has no mod path: joined as it stands it would name
// mods itself.
std::optional<std::string> FrmSelector::SelectedModFolder() const {
    const std::string row = lstMods.Text();
    if (row.empty() || row == modMisc::NoModsRow) return std::nullopt;
    const auto modPath = modMisc::GetModPathFromList(lstMods, lstMods.ListIndex());
    if (!modPath || modPath->empty()) return std::nullopt;
    return ModsFolder() + "\\" + *modPath;
}

std::optional<std::string> FrmSelector::FindReadme(const std::string& modFolder) {
    std::string sought = "readme";
    for (const std::string& name : PlainFiles(modFolder + "\\")) {
        std::string lower = name;
        if (modMisc::ContainsText(lower, sought) && !IsProgram(name)) return name;
    }
    return std::nullopt;
}

// ---- Removal ------------------------------------------------------------------------------

// A Backup holds the only copy of the game files its install replaced.
bool FrmSelector::RemovalDeletesABackup(const std::string& modFolder, bool withAddons) const {
    if (HasBackup(modFolder)) return true;
    if (!withAddons) return false;
    const auto addons = plat::Files().ListFolders(modFolder + "\\" + modMisc::AddonFolder);
    return std::any_of(addons.begin(), addons.end(),
                       [&](const std::string& addon) { return HasBackup(modFolder + "\\" + modMisc::AddonFolder + "\\" + addon); });
}

// The folder asked about is the one removed, whatever the list shows once the boxes are gone.
void FrmSelector::RemoveSelectedMod() {
    const std::string row = lstMods.Text();
    const auto modFolder = SelectedModFolder();
    if (!modFolder) return;
    if (MsgBox("Are you sure you want to remove the " + row + " mod from your hard drive?",
               forms::vbYesNo | forms::vbQuestion, "Remove " + row + " mod?") != forms::vbYes)
        return;
    std::string name = row;
    name.erase(0, name.find_first_not_of(' '));
    if (RemovalDeletesABackup(*modFolder, !modMisc::IsAddonRow(row)) &&
        MsgBox("The " + name + " mod, or an addon of it, is installed. Removing it deletes its Backup folder, "
               "the only copy of the Corvane files it replaced. Uninstall it first to get them back. Remove it anyway?",
               forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, "Mod is installed") != forms::vbYes)
        return;

    const forms::Twips listHeight = ShowProgressBar();
    // Nothing is emptied file by file through a link: neither a mod folder that is one (or is
    // reached through one) nor a linked sub-folder.
    if (!plat::Files().LinkOnTheWay(ModsFolder(), *modFolder)) PassOver([&] { DeleteKnownFiles(*modFolder); });
    pgbPercent.SetVisible(false);
    lstMods.SetHeight(listHeight);
    PassOver([&] { DeleteModFolder(*modFolder); });
    cmdRefreshClick("", "", "");
}

// The files of the standard sub-folders, one by one with the bar, then the emptied folders.
void FrmSelector::DeleteKnownFiles(const std::string& modFolder) {
    auto& files = plat::Files();
    // Linked sub-folders are left to the folder deletion, and so are the root's files.
    std::vector<bool> skipped(modMisc::FolderCount + 1);
    std::vector<ModFile> found;
    modMisc::ForEachKnownFolder([&](int i, const std::string& entry) {
        const std::string sub = modFolder + "\\" + entry;
        skipped[i] = entry.empty() || files.LinkOnTheWay(modFolder, sub);
        if (skipped[i]) return;
        for (std::string& name : PlainFiles(sub + "*.*")) {
            // A link's attributes are those of what it points to.
            if (!files.IsLink(sub + name)) files.SetAttrNormal(sub + name);
            found.push_back({i, std::move(name)});
        }
    });
    FillModFileList(found);

    // The bar is drawn again only when it shows another whole percent.
    for (int j = 1; j <= ModFileCount; ++j) {
        files.Kill(modFolder + "\\" + ModFileList[j]);
        const int before = static_cast<int>(pgbPercent.Value());
        SetProgress(j, ModFileCount);
        if (static_cast<int>(pgbPercent.Value()) != before || j == ModFileCount) pgbPercent.Refresh();
    }
    modMisc::ForEachKnownSubFolderChildrenFirst([&](int i, const std::string& entry) {
        if (!skipped[i]) files.RmDir(modFolder + "\\" + entry);
    });
    files.RmDir(modFolder);
}

// What is left, read-only files included; a link goes as a link. Through a link nothing goes.
void FrmSelector::DeleteModFolder(const std::string& modFolder) {
    auto& files = plat::Files();
    if (files.IsLink(modFolder)) files.DeleteLink(modFolder);
    else if (!files.LinkOnTheWay(ModsFolder(), modFolder)) files.DeleteFolder(modFolder);
}

// ---- Open, readme, sub-folders ------------------------------------------------------------

// With no row selected the mods folder opens.
void FrmSelector::menuModCurrentModOpen_Click() {
    modMisc::ShellOpen(ModsFolder() + "\\" + modMisc::ModPathOrEmpty(lstMods, lstMods.ListIndex()));
}

void FrmSelector::menuModCurrentModViewReadme_Click() {
    const std::string modFolder = ModsFolder() + "\\" + modMisc::ModPathOrEmpty(lstMods, lstMods.ListIndex());
    if (const auto readme = FindReadme(modFolder)) modMisc::ShellOpen(modFolder + "\\" + *readme);
}

void FrmSelector::menuModCurrentModSubfolders_Click() {
    const auto modFolder = SelectedModFolder();
    if (!modFolder) return;
    lstMods.SetEnabled(false);
    if (MsgBox("Are you sure you want to make these folders?", forms::vbYesNo | forms::vbQuestion, "Make subfolders?") ==
        forms::vbYes) {
        // Parents come first in the table.
        modMisc::ForEachKnownFolder([&](int, const std::string& entry) {
            const std::string sub = *modFolder + "\\" + entry;
            if (!entry.empty() && plat::List(sub, plat::vbDirectory).empty()) plat::MkDir(sub);
        });
    }
    lstMods.SetEnabled(true);
    lstMods.SetFocus();
}

// Children before parents; a folder that holds anything stays.
void FrmSelector::menuModCurrentModRemoveSubfolders_Click() {
    const auto modFolder = SelectedModFolder();
    if (!modFolder) return;
    lstMods.SetEnabled(false);
    if (MsgBox("Are you sure you want to remove these folders?", forms::vbYesNo | forms::vbQuestion,
               "Delete subfolders?") == forms::vbYes) {
        modMisc::ForEachKnownSubFolderChildrenFirst(
            [&](int, const std::string& entry) { plat::RmDir(*modFolder + "\\" + entry); });
    }
    lstMods.SetEnabled(true);
    lstMods.SetFocus();
}

// ---- New mod folder -----------------------------------------------------------------------

// Retry asks again; Abort and Ignore end the command.
void FrmSelector::menuModMakeNewFolder_Click() {
    for (;;) {
        const std::string name = forms::App().InputBox("Please enter the name of the folder.", "Make new folder");
        if (name.empty()) return;
        if (MakeModFolder(name)) return;
        if (MsgBox("An error has occurred. It is possible that you have entered invalid characters. Please enter a "
                   "different name.",
                   forms::vbAbortRetryIgnore | forms::vbExclamation, "Error!") != forms::vbRetry)
            return;
    }
}

// False when the name cannot be made: it must be one plain folder name that the list would not
// take for an addon row, so that it names nothing but a new folder in mods.
bool FrmSelector::MakeModFolder(const std::string& name) {
    if (!plat::IsPlainFolderName(name) || modMisc::IsAddonRow(name)) return false;
    const std::string path = ModsFolder() + "\\" + name;
    if (!plat::List(path, plat::vbDirectory).empty()) {
        MsgBox("Folder already exists.");
        return true;
    }
    if (!plat::MkDir(path)) return false;
    if (plat::List(path, plat::vbDirectory).empty()) {
        MsgBox(InvalidNameText);
        return true;
    }
    cmdRefreshClick(TrueText, TrueText, TrueText);
    lstMods.SetText(name);
    return true;
}

}  // namespace library

// Install and uninstall of the selected mod, with per-file backups of the game's own files.
//
// Failing file operations are passed over: the platform reports each failure by its result,
// which these commands read only where it decides what happens to a file next.

#include "library/frmSelector.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/modMisc.h"
#include "library/PassOver.h"
#include "platform/Platform.h"

namespace library {
namespace {

using forms::MsgBox;

const char* const True = "True";
const char* const InstallCaption = "Install Mod";
const char* const UninstallCaption = "Uninstall Mod";

// An empty file in Backup that tells a later run where an earlier one stopped. Its dot-name
// keeps it out of every listing the tool shows.
struct Marker {
    const char* name;
    std::string Path(const std::string& mod) const { return mod + "\\Backup\\" + name; }
    bool In(const std::string& mod) const { return plat::Files().IsFile(Path(mod)); }
    bool Put(const std::string& mod) const { return plat::Files().CreateEmpty(Path(mod)); }
    void Remove(const std::string& mod) const { plat::Kill(Path(mod)); }
};
// An install is still making its backups: no game file has been replaced yet.
constexpr Marker BackingUp{".incomplete"};
// An uninstall has deleted the mod's files and is restoring. A restore may move its backup out
// of Backup, so a game file without a backup may be the game's own file again.
constexpr Marker Restoring{".restoring"};

std::string Entry(int i) { return modMisc::FolderNames[i]; }

bool SameBytes(const std::string& a, const std::string& b) {
    auto& files = plat::Files();
    if (files.FileLen(a) != files.FileLen(b)) return false;
    std::ifstream in1(files.HostPath(a), std::ios::binary), in2(files.HostPath(b), std::ios::binary);
    if (!in1 || !in2) return false;
    return std::equal(std::istreambuf_iterator<char>(in1), {}, std::istreambuf_iterator<char>(in2), {});
}

// Backs up the game's file before the mod's copy replaces it; true when the game file may be
// replaced now. A backup is never overwritten: it must keep the game's file as it was before
// the first install. After an earlier complete install, a game file that equals the mod's file
// is the mod's own copy, not the game's, and gets no backup.
bool BackUpGameFile(const std::string& game, const std::string& mod, const std::string& backup, bool inGame,
                    bool backedUp, bool earlierBackups) {
    if (!inGame) return true;  // the mod adds this file
    if (backedUp) return true;
    if (earlierBackups && SameBytes(game, mod)) return true;
    return plat::FileCopy(game, backup);
}

// Puts a backup back over the game's file; `move` when the backup is not needed afterwards.
bool RestoreFile(const std::string& backup, const std::string& game, bool move) {
    if (move && plat::Files().MoveReplace(backup, game)) return true;
    // A backup gone meanwhile (moved back for the same name in another case) leaves nothing to do.
    return plat::FileCopy(backup, game) || !plat::Files().IsFile(backup);
}

// Backup goes once it holds nothing but markers, and the markers only with it: while a backup
// stays, the next uninstall must still know how far this one got.
void RemoveBackupFolder(const std::string& mod) {
    for (const std::string& name : plat::List(mod + "\\Backup\\", plat::vbDirectory | plat::vbHidden | plat::vbSystem))
        if (name != "." && name != ".." && name != BackingUp.name && name != Restoring.name) return;
    BackingUp.Remove(mod);
    Restoring.Remove(mod);
    plat::RmDir(mod + "\\Backup");
}

// Which plain files the known folders below a folder (the game's, a Backup) hold: one listing
// per known folder instead of a look-up per file. Asked in table order.
class FolderIndex {
public:
    explicit FolderIndex(std::string base) : base_(std::move(base)) {}
    bool Has(int entry, const std::string& name) {
        if (entry != entry_) {
            names_.clear();
            for (const std::string& n : plat::List(base_ + Entry(entry), plat::vbNormal)) names_.insert(plat::FoldUpper(n));
            entry_ = entry;
        }
        return names_.contains(plat::FoldUpper(name));
    }

private:
    std::string base_;
    int entry_ = 0;
    std::unordered_set<std::string> names_;
};

}  // namespace

std::string FrmSelector::DisplayName() const {
    const std::string row = lstMods.Text();
    return modMisc::IsAddonRow(row) ? row.substr(4) : row;
}

std::vector<FrmSelector::ModFile> FrmSelector::ListModFiles(const std::string& modFolder) {
    std::vector<ModFile> files;
    for (int i = 1; i <= modMisc::FolderCount; ++i)
        for (std::string& name : PlainFiles(modFolder + "\\" + Entry(i) + "*.*"))
            if (name != "ModInfo.txt") files.push_back({i, std::move(name)});
    return files;
}

// ---- Shared steps of both commands -------------------------------------------------------

bool FrmSelector::SelectionIsAMod() {
    const std::string row = lstMods.Text();
    if (row.empty()) {
        MsgBox("Please select a mod.", forms::vbOKOnly | forms::vbExclamation, "Select a mod");
        return false;
    }
    if (row == modMisc::NoModsRow) {
        MsgBox("You must place a mod into the mods\\(mod's name) folder before you can install. "
               "You can find instructions in the Help\\View Readme menu.",
               forms::vbOKOnly | forms::vbExclamation, "Install mod first");
        return false;
    }
    return true;
}

FrmSelector::Selection FrmSelector::CurrentSelection() const {
    return {lstMods.Text(), modMisc::ModPathOrEmpty(lstMods, lstMods.ListIndex())};
}

// The change detector may refresh the list while a question is open, and the folder may go
// meanwhile: the answer counts only for the row it was given to. Otherwise M5, and no change.
bool FrmSelector::StillSelected(const Selection& asked) {
    const Selection now = CurrentSelection();
    if (now.row == asked.row && now.modPath == asked.modPath && plat::Files().IsFolder(ModsFolder() + "\\" + asked.modPath))
        return true;
    MsgBox("The folder you have selected no longer exists. Please check to see if it has been renamed or moved.",
           forms::vbOKOnly | forms::vbExclamation, "Folder not found.");
    return false;
}

// A silent refresh with a recount; false (after telling the user) when it lost the selected row.
// The refresh's own click handling enables the command's button again; the command is not done.
bool FrmSelector::RefreshKeepsSelection(forms::CommandButton& button, forms::Menu& item, const Selection& asked) {
    cmdRefreshClick(True, True, "");
    button.SetEnabled(false);
    item.SetEnabled(false);
    return StillSelected(asked);
}

forms::Twips FrmSelector::ShowProgressBar() {
    const forms::Twips listHeight = lstMods.Height();
    pgbPercent.SetVisible(true);
    lstMods.SetHeight(listHeight - pgbPercent.Height());
    pgbPercent.SetValue(0);
    Refresh();
    return listHeight;
}

void FrmSelector::SetProgress(double done, double total) {
    if (total > 0) pgbPercent.SetValue(done / total * 100);  // the bar refuses what is out of range
}

void FrmSelector::EndCommand(forms::CommandButton& button, forms::Menu& item, const char* caption) {
    SetPointer(forms::MousePointer::Default);
    button.SetCaption(caption);
    button.SetEnabled(true);
    item.SetEnabled(true);
}

// ---- Install ------------------------------------------------------------------------------

void FrmSelector::lstModsDblClick() {
    cmdInstallMod.SetEnabled(false);
    menuModInstall.SetEnabled(false);
    const auto end = [this] { EndCommand(cmdInstallMod, menuModInstall, InstallCaption); };
    if (!SelectionIsAMod()) return end();

    const Selection asked = CurrentSelection();
    const std::string name = DisplayName();
    if (MsgBox("You have selected the " + name + " mod. Do you want to install it?",
               forms::vbYesNo | forms::vbQuestion, "Install " + name + " mod?") != forms::vbYes)
        return end();
    if (!StillSelected(asked)) return end();

    cmdInstallMod.SetCaption("Installing");
    const std::string mod = ModsFolder() + "\\" + asked.modPath;
    const std::string backup = mod + "\\Backup";
    // The listing of one name returns it in any case.
    const bool installedBefore = !plat::List(backup, plat::vbDirectory).empty();
    if (installedBefore) {
        if (MsgBox("It appears that the " + name + " mod is already installed. Continue?",
                   forms::vbYesNo | forms::vbExclamation, "Continue installation?") != forms::vbYes)
            return end();
        if (!StillSelected(asked)) return end();
    }

    SetPointer(forms::MousePointer::Hourglass);
    if (!RefreshKeepsSelection(cmdInstallMod, menuModInstall, asked)) return end();
    SetPointer(forms::MousePointer::Hourglass);  // the refresh ends with the default one

    // Backups of a killed install are no complete set to rely on, nor are those an unfinished
    // uninstall has partly moved back.
    const bool earlierBackups = installedBefore && !BackingUp.In(mod) && !Restoring.In(mod);
    if (!ListsExactly(backup, "Backup", plat::vbDirectory)) plat::MkDir(backup);
    const forms::Twips listHeight = ShowProgressBar();
    modMisc::SetMainMenusEnabled(false);
    MakeInstallFolders(mod);

    cmdInstallMod.SetCaption("Copying files");
    CopyModIntoGame(mod, earlierBackups);

    pgbPercent.SetVisible(false);
    lstMods.SetHeight(listHeight);
    RemoveEmptyInstallFolders(mod);
    cmdRefreshClick("", "", "");
    cmdInstallMod.SetCaption(InstallCaption);
    SetPointer(forms::MousePointer::Default);
    forms::App().Beep();
    modMisc::SetMainMenusEnabled(true);
    end();
}

void FrmSelector::MakeInstallFolders(const std::string& mod) {
    for (int i = 1; i <= modMisc::FolderCount; ++i) {
        plat::MkDir(mod + "\\Backup\\" + Entry(i));
        const std::string game = CVDirectory + "\\" + Entry(i);
        if (plat::List(game, plat::vbDirectory).empty()) plat::MkDir(game);
    }
}

// All backups are made before the first game file is replaced: a run cut short while copying
// then leaves a complete set of backups for the uninstall, and one cut short while backing up
// leaves the game untouched (and says so in Backup).
void FrmSelector::CopyModIntoGame(const std::string& mod, bool earlierBackups) {
    const auto files = ListModFiles(mod);
    // The display's count, after "Number of files in current mod: ", for each of the two passes.
    const std::string shown = lblModNumOfFiles.Caption();
    const double total = 2 * modMisc::Val(shown.substr(std::min<std::size_t>(32, shown.size())));
    double done = 0;
    const auto gamePath = [&](const ModFile& f) { return CVDirectory + "\\" + Entry(f.entry) + f.name; };
    const auto modPath = [&](const ModFile& f) { return mod + "\\" + Entry(f.entry) + f.name; };

    BackingUp.Put(mod);
    FolderIndex inGame(CVDirectory + "\\"), saved(mod + "\\Backup\\");
    std::vector<char> replaceable(files.size(), 0);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SetProgress(done++, total);
        PassOver([&] {
            const ModFile& f = files[i];
            plat::SetAttrNormal(gamePath(f));
            plat::SetAttrNormal(modPath(f));
            replaceable[i] = BackUpGameFile(gamePath(f), modPath(f), mod + "\\Backup\\" + Entry(f.entry) + f.name,
                                            inGame.Has(f.entry, f.name), saved.Has(f.entry, f.name), earlierBackups);
        });
    }
    // The backups are a complete set again, whatever an earlier uninstall had restored.
    Restoring.Remove(mod);
    BackingUp.Remove(mod);

    for (std::size_t i = 0; i < files.size(); ++i) {
        SetProgress(done++, total);
        // A game file whose backup failed keeps its content.
        if (replaceable[i]) PassOver([&] { plat::FileCopy(modPath(files[i]), gamePath(files[i])); });
    }
}

// Children before parents, so that only folders that are empty go.
void FrmSelector::RemoveEmptyInstallFolders(const std::string& mod) {
    for (int i = modMisc::FolderCount - 1; i >= 1; --i) {
        plat::RmDir(mod + "\\Backup\\" + Entry(i));
        plat::RmDir(CVDirectory + "\\" + Entry(i));
    }
}

// ---- Uninstall ----------------------------------------------------------------------------

void FrmSelector::UninstallSelectedMod() {
    cmdUninstallMod.SetEnabled(false);
    menuModUninstall.SetEnabled(false);
    const auto end = [this] { EndCommand(cmdUninstallMod, menuModUninstall, UninstallCaption); };
    if (!SelectionIsAMod()) return end();

    const Selection asked = CurrentSelection();
    const std::string name = DisplayName();
    if (MsgBox("Are you sure you want to uninstall the " + name + " mod?", forms::vbYesNo | forms::vbQuestion,
               "Uninstall " + name + " mod?") != forms::vbYes)
        return end();
    if (!StillSelected(asked)) return end();

    const std::string mod = ModsFolder() + "\\" + asked.modPath;
    if (plat::List(mod + "\\Backup", plat::vbDirectory).empty()) {
        if (MsgBox("This mod does not appear to be installed. If there is no backup for a file, it will be deleted and "
                   "not replaced. Continue anyway?",
                   forms::vbYesNo | forms::vbExclamation, "Mod not installed") != forms::vbYes)
            return end();
        if (!StillSelected(asked)) return end();
    }
    if (!RefreshKeepsSelection(cmdUninstallMod, menuModUninstall, asked)) return end();

    cmdUninstallMod.SetCaption("Uninstalling");
    modMisc::SetMainMenusEnabled(false);
    SetPointer(forms::MousePointer::Hourglass);
    const forms::Twips listHeight = ShowProgressBar();

    const auto files = ListModFiles(mod);
    FillModFileList(files);

    cmdUninstallMod.SetCaption("Deleting files");
    DeleteModFilesFromGame(mod, files);
    // Backups are moved back only once a later run can tell that the deleting is done.
    const bool mayMove = Restoring.Put(mod);

    cmdUninstallMod.SetCaption("Restoring backup");
    const bool allRestored = RestoreBackups(mod, files, mayMove);

    cmdUninstallMod.SetCaption("Deleting backup");
    // After a failed restore every backup stays: deleting them would take the one that failed.
    if (allRestored) DeleteBackups(mod, files.size());
    RemoveBackupFolder(mod);

    lstMods.SetHeight(listHeight);
    cmdRefreshClick(True, True, "");
    SetPointer(forms::MousePointer::Default);
    cmdUninstallMod.SetCaption(UninstallCaption);
    pgbPercent.SetVisible(false);
    Refresh();
    modMisc::SetMainMenusEnabled(true);
    end();
}

// The table holds the first 10000 files; files past them are neither deleted nor unbacked.
void FrmSelector::FillModFileList(const std::vector<ModFile>& files) {
    ModFileCount = static_cast<int>(std::min<std::size_t>(files.size(), ModFileListSize));
    for (int j = 1; j <= ModFileCount; ++j) ModFileList[j] = Entry(files[j - 1].entry) + files[j - 1].name;
}

// A file with a backup is left for its restore, which replaces it in one step: no moment
// leaves the game without it. The others go, unless an install cut short while backing up
// left every game file as it was, or an uninstall cut short while restoring did this already
// (and a game file without a backup may be one it restored).
void FrmSelector::DeleteModFilesFromGame(const std::string& mod, const std::vector<ModFile>& files) {
    if (BackingUp.In(mod) || Restoring.In(mod)) return;
    FolderIndex saved(mod + "\\Backup\\");
    for (int j = 1; j <= ModFileCount; ++j)
        if (!saved.Has(files[j - 1].entry, files[j - 1].name)) plat::Kill(CVDirectory + "\\" + ModFileList[j]);
}

// Puts each file's backup back over the game; false when any of them could not be restored.
// A backup that the deletion step takes anyway (one within the table) is moved back when
// `mayMove`: a rename frees only the mod's copy, where copying and then deleting the backup
// writes and frees every file once more. A move that fails falls back to a copy.
bool FrmSelector::RestoreBackups(const std::string& mod, const std::vector<ModFile>& files, bool mayMove) {
    bool all = true;
    FolderIndex saved(mod + "\\Backup\\");
    auto next = files.begin();
    for (int i = 1; i <= modMisc::FolderCount; ++i) {
        SetProgress(i, 79.0 * 2);  // 0 to 50 over the 79 folders
        for (; next != files.end() && next->entry == i; ++next) {
            const std::string rel = Entry(i) + next->name;
            const bool move = mayMove && next - files.begin() < ModFileCount;
            PassOver([&] {
                plat::SetAttrNormal(CVDirectory + "\\" + rel);
                plat::SetAttrNormal(mod + "\\" + rel);
                if (saved.Has(i, next->name) && !RestoreFile(mod + "\\Backup\\" + rel, CVDirectory + "\\" + rel, move))
                    all = false;
            });
        }
    }
    return all;
}

void FrmSelector::DeleteBackups(const std::string& mod, std::size_t fileCount) {
    for (int j = 1; j <= ModFileCount; ++j) {
        SetProgress(fileCount + j, fileCount * 2.0);  // 50 to 100 over the files
        plat::Kill(mod + "\\Backup\\" + ModFileList[j]);
    }
    // Once, after the last backup is gone, instead of after each file: the same folders go.
    for (int i = modMisc::FolderCount - 1; i >= 1; --i) plat::RmDir(mod + "\\Backup\\" + Entry(i));
}

}  // namespace library

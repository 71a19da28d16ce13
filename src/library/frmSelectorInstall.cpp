// Install and uninstall of the selected mod, with per-file backups of the game's own files.
//
// Failing file operations are passed over: the platform reports each failure by its result,
// which these commands read only where it decides what happens to a file next.
//
// What a mod's Backup holds besides the game's files, all under dot-names that no listing of
// the tool shows:
//   .incomplete  an install has begun and not finished: a game file without a backup may be
//                one it has not reached yet, so only the added-files list says what is the mod's
//   .restoring   an uninstall has deleted the mod's files and is putting the backups back: a
//                game file without a backup may be one it restored
//   .added       the game-relative paths of the mod's files that the game did not have

#include "library/frmSelector.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/KnownFolders.h"
#include "common/modMisc.h"
#include "platform/Folder.h"
#include "platform/Platform.h"

namespace library {

using modMisc::PassOver;
namespace {

using forms::MsgBox;
using plat::Folder;

using modMisc::TrueText;
const std::string Unfinished = ".incomplete";
const std::string Restoring = ".restoring";
const std::string AddedList = ".added";

std::string Entry(int i) { return modMisc::FolderNames[i]; }

}  // namespace

// What one command works on: the game's, the mod's and the Backup's known folders, the mod's
// files, and the list of the files the mod added to the game.
struct FrmSelector::Places {
    Places(const std::string& gameFolder, const std::string& modFolder)
        : game(gameFolder, false), mod(modFolder, true), backup(modFolder + "\\" + modMisc::BackupFolder, true) {
        game.RemoveDebris();
        backup.RemoveDebris();
        modMisc::ForEachKnownFolder([&](int i, const std::string&) {
            for (std::string& name : mod[i].PlainFiles())
                if (name != modMisc::ModInfoFile) files.push_back({i, std::move(name)});
        });
        if (auto list = plat::Files().ReadFile(backup.Root(), AddedList))
            for (const std::string_view rel : plat::SplitLfLines(*list))
                if (!rel.empty()) added.insert(plat::FoldUpper(std::string(rel)));
    }
    static std::string Rel(const ModFile& f) { return Entry(f.entry) + f.name; }
    bool Added(const ModFile& f) const { return added.contains(plat::FoldUpper(Rel(f))); }
    bool HasBackup(const ModFile& f) { return backup[f.entry].HasFile(f.name); }
    // The game's file of that name (its stored name), if the game has one.
    const plat::Folder::Entry* InGame(const ModFile& f) {
        const auto* e = game[f.entry].Find(f.name);
        return e && e->file ? e : nullptr;
    }
    bool Marked(const std::string& marker) { return backup.Root().HasFile(marker); }
    bool Mark(const std::string& marker) { return plat::Files().WriteFile(backup.Root(), marker, {}); }
    void Unmark(const std::string& marker) {
        if (Marked(marker)) plat::Files().Delete(backup.Root(), marker);
    }

    modMisc::KnownFolders game, mod, backup;
    std::vector<ModFile> files;     // in table order
    std::unordered_set<std::string> added;
};

std::string FrmSelector::DisplayName() const {
    return modMisc::RowName(lstMods.Text());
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
// A row without a mod path (an addon row with no mod above it) names no folder: joined as it
// stands it would name mods itself.
bool FrmSelector::StillSelected(const Selection& asked) {
    const Selection now = CurrentSelection();
    if (now.row == asked.row && now.modPath == asked.modPath && !asked.modPath.empty() &&
        plat::Files().IsFolder(ModsFolder() + "\\" + asked.modPath))
        return true;
    MsgBox("The folder you have selected no longer exists. Please check to see if it has been renamed or moved.",
           forms::vbOKOnly | forms::vbExclamation, "Folder not found.");
    return false;
}

// A silent refresh with a recount; false (after telling the user) when it lost the selected row.
// The refresh's own click handling enables the command's button again; the command is not done.
bool FrmSelector::RefreshKeepsSelection(forms::CommandButton& button, forms::Menu& item, const Selection& asked) {
    cmdRefreshClick(TrueText, TrueText, "");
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


// A Backup that is a link would have the commands write wherever it leads.
bool FrmSelector::BackupIsALink(const std::string& mod, const std::string& name) {
    const Folder modFolder = Folder::Open(plat::Files(), mod);
    const auto* backup = modFolder.Find(modMisc::BackupFolder);
    if (!backup || !backup->link) return false;
    MsgBox("The Backup folder of " + name + " is a link; Tarvelle does not install or uninstall through it.",
           forms::vbOKOnly | forms::vbExclamation);
    return true;
}

// A game folder gone since start-up (moved, or on a drive no longer there) would be made
// afresh, empty, by the install, and its files taken for the mod's own by a later uninstall.
bool FrmSelector::GameFolderIsThere() {
    if (plat::Files().IsFolder(CVDirectory)) return true;
    MsgBox("The Corvane folder " + CVDirectory + " no longer exists. Please check to see if it has been renamed or moved.",
           forms::vbOKOnly | forms::vbExclamation, "Folder not found.");
    return false;
}

// A mod folder that is the game folder (a link to it, or the game lying in mods) has every
// game file for a file of its own: an uninstall would delete them all.
bool FrmSelector::ModFolderIsTheGames(const std::string& mod, const std::string& name) {
    if (!Folder::Open(plat::Files(), mod).SameFolder(Folder::Open(plat::Files(), CVDirectory))) return false;
    MsgBox("The folder of the " + name + " mod is the Corvane folder itself; Tarvelle does not install or uninstall it.",
           forms::vbOKOnly | forms::vbExclamation);
    return true;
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
    const std::string backup = mod + "\\" + modMisc::BackupFolder;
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

    if (!GameFolderIsThere() || ModFolderIsTheGames(mod, name) || BackupIsALink(mod, name)) return end();
    if (!ListsExactly(backup, modMisc::BackupFolder, plat::vbDirectory)) plat::MkDir(backup);
    const forms::Twips listHeight = ShowProgressBar();
    modMisc::SetMainMenusEnabled(false);
    // Before the first folder is made: an uninstall after a crash then removes what stayed empty.
    plat::Files().CreateEmpty(backup + "\\" + Unfinished);
    MakeInstallFolders(mod);

    cmdInstallMod.SetCaption("Copying files");
    {
        Places places(CVDirectory, mod);
        CopyModIntoGame(places);
        pgbPercent.SetVisible(false);
        lstMods.SetHeight(listHeight);
        RemoveEmptyInstallFolders(places);
        places.Unmark(Unfinished);
    }
    cmdRefreshClick("", "", "");
    cmdInstallMod.SetCaption(InstallCaption);
    SetPointer(forms::MousePointer::Default);
    forms::App().Beep();
    modMisc::SetMainMenusEnabled(true);
    end();
}

void FrmSelector::MakeInstallFolders(const std::string& mod) {
    const std::string backup = mod + "\\" + modMisc::BackupFolder + "\\";
    modMisc::ForEachKnownFolder([&](int, const std::string& entry) {
        plat::MkDir(backup + entry);
        const std::string game = CVDirectory + "\\" + entry;
        if (plat::List(game, plat::vbDirectory).empty()) plat::MkDir(game);
    });
}

// Before the first game file is replaced, the list of the files the game does not have: a
// later install must not take the mod's own copy of one for the game's, and an uninstall
// after a crash must know which files are the mod's. The list only grows.
void FrmSelector::RecordAddedFiles(Places& places) {
    std::string list;
    bool grown = false;
    for (const ModFile& f : places.files) {
        if (places.InGame(f) || places.HasBackup(f) || places.Added(f)) continue;
        places.added.insert(plat::FoldUpper(Places::Rel(f)));
        list += Places::Rel(f) + "\n";
        grown = true;
    }
    if (!grown) return;
    const auto earlier = plat::Files().ReadFile(places.backup.Root(), AddedList);
    plat::Files().WriteFile(places.backup.Root(), AddedList, earlier.value_or("") + list);
}

// Each game file goes into Backup before the mod's copy takes its name. On one file system it
// is moved there: its bytes, time and inode stay the game's own, and the mod's file is copied
// to the freed name as a new file. Across file systems every backup is copied first and
// written to the disk before the first game file is replaced.
void FrmSelector::CopyModIntoGame(Places& places) {
    auto& files = plat::Files();
    // The earlier uninstall's restore is over once this one has begun: what it restored is the
    // game's again, and the unfinished-install mark keeps it from being taken for the mod's.
    places.Unmark(Restoring);
    RecordAddedFiles(places);
    bool byMoving = true;
    for (const ModFile& f : places.files)
        if (places.game[f.entry].IsOpen() && places.backup[f.entry].IsOpen() &&
            !places.game[f.entry].SameDevice(places.backup[f.entry]))
            byMoving = false;

    // The display's count, after "Number of files in current mod: ", once for each pass.
    const std::string shown = lblModNumOfFiles.Caption();
    const double total = (byMoving ? 1 : 2) * modMisc::Val(shown.substr(std::min<std::size_t>(32, shown.size())));
    double done = 0;
    if (!byMoving) {
        for (const ModFile& f : places.files) {
            SetProgress(done++, total);
            PassOver([&] {
                const auto* inGame = places.InGame(f);
                if (!inGame || places.HasBackup(f) || places.Added(f)) return;
                files.ClearReadOnly(places.game[f.entry], inGame->name);
                files.CopyNew(places.game[f.entry], inGame->name, places.backup[f.entry], f.name);
            });
        }
        files.SyncFs(places.backup.Root());
    }
    for (const ModFile& f : places.files) {
        SetProgress(done++, total);
        PassOver([&] { InstallFile(places, f, byMoving); });
    }
}

// A game file whose backup fails keeps its content.
bool FrmSelector::InstallFile(Places& places, const ModFile& f, bool byMoving) {
    auto& files = plat::Files();
    Folder& game = places.game[f.entry];
    Folder& mod = places.mod[f.entry];
    Folder& backup = places.backup[f.entry];
    files.ClearReadOnly(mod, f.name);
    const auto* inGame = places.InGame(f);
    if (!inGame) return files.CopyNew(mod, f.name, game, f.name);
    const std::string stored = inGame->name;
    files.ClearReadOnly(game, stored);
    // The backup from an earlier install holds the game's file; a listed file is the mod's.
    if (places.HasBackup(f) || places.Added(f)) return files.CopyOver(mod, f.name, game, stored);
    if (!byMoving || !files.MoveNew(game, stored, backup, f.name)) return false;
    if (files.CopyNew(mod, f.name, game, stored)) return true;
    files.MoveNew(backup, f.name, game, stored);  // the game keeps its file
    return false;
}

// Children before parents, so that only folders that are empty go.
void FrmSelector::RemoveEmptyInstallFolders(Places& places) {
    places.backup.RemoveEmptySubFolders();
    RemoveEmptyGameFolders();
}

void FrmSelector::RemoveEmptyGameFolders() {
    modMisc::ForEachKnownSubFolderChildrenFirst([&](int, const std::string& entry) { plat::RmDir(CVDirectory + "\\" + entry); });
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
    const bool notInstalled = plat::List(mod + "\\" + modMisc::BackupFolder, plat::vbDirectory).empty();
    if (notInstalled) {
        if (MsgBox("This mod does not appear to be installed. If there is no backup for a file, it will be deleted and "
                   "not replaced. Continue anyway?",
                   forms::vbYesNo | forms::vbExclamation, "Mod not installed") != forms::vbYes)
            return end();
        if (!StillSelected(asked)) return end();
    }
    if (!RefreshKeepsSelection(cmdUninstallMod, menuModUninstall, asked)) return end();
    if (!GameFolderIsThere() || ModFolderIsTheGames(mod, name) || BackupIsALink(mod, name)) return end();

    cmdUninstallMod.SetCaption("Uninstalling");
    modMisc::SetMainMenusEnabled(false);
    SetPointer(forms::MousePointer::Hourglass);
    const forms::Twips listHeight = ShowProgressBar();
    {
        Places places(CVDirectory, mod);
        FillModFileList(places.files);

        cmdUninstallMod.SetCaption("Deleting files");
        if (!places.Marked(Restoring)) DeleteModFilesFromGame(places, notInstalled);
        // Backups are moved back only once a later run can tell that the deleting is done.
        const bool mayMove = places.Mark(Restoring);

        cmdUninstallMod.SetCaption("Restoring backup");
        const bool allRestored = RestoreBackups(places, mayMove);

        cmdUninstallMod.SetCaption("Deleting backup");
        // After a failed restore every backup stays: deleting them would take the one that failed.
        if (allRestored) DeleteBackups(places);
        // What an unfinished install made and left empty goes, as its last step would have done.
        if (places.Marked(Unfinished)) RemoveEmptyGameFolders();
        RemoveBackupFolder(places);
    }

    lstMods.SetHeight(listHeight);
    cmdRefreshClick(TrueText, TrueText, "");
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
    if (ModFileList.size() <= static_cast<std::size_t>(ModFileCount)) ModFileList.resize(ModFileCount + 1);
    for (int j = 1; j <= ModFileCount; ++j) ModFileList[j] = Entry(files[j - 1].entry) + files[j - 1].name;
}

// A file with a backup is left for its restore, which replaces it in one step: no moment
// leaves the game without it. Of the others only what the mod put there goes: a listed file,
// or one with the mod's bytes (not after an unfinished install, which may not have reached
// it). Any other is the game's own, whose backup failed or which joined the mod later. Only
// where nothing is named Backup was the user told that every file of the mod goes.
void FrmSelector::DeleteModFilesFromGame(Places& places, bool toldAllGo) {
    const bool unfinished = places.Marked(Unfinished);
    for (int j = 1; j <= ModFileCount; ++j) {
        const ModFile& f = places.files[j - 1];
        if (places.HasBackup(f)) continue;
        const auto* inGame = places.InGame(f);
        if (!inGame) continue;
        const std::string stored = inGame->name;
        Folder& game = places.game[f.entry];
        if (toldAllGo || places.Added(f) ||
            (!unfinished && plat::Files().SameBytes(game, stored, places.mod[f.entry], f.name)))
            plat::Files().Delete(game, stored);
    }
}

// Puts each file's backup back over the game; false when any of them could not be restored.
// A backup that the deletion step takes anyway (one within the table) is moved back when
// `mayMove`: a rename frees only the mod's copy, where copying and then deleting the backup
// writes and frees every file once more. A move that fails falls back to a copy.
bool FrmSelector::RestoreBackups(Places& places, bool mayMove) {
    auto& files = plat::Files();
    bool all = true;
    auto next = places.files.begin();
    modMisc::ForEachKnownFolder([&](int i, const std::string&) {
        SetProgress(i, modMisc::FolderCount * 2.0);  // 0 to 50 over the known folders
        for (; next != places.files.end() && next->entry == i; ++next) {
            const ModFile& f = *next;
            const bool move = mayMove && next - places.files.begin() < ModFileCount;
            PassOver([&] {
                Folder& game = places.game[i];
                Folder& backup = places.backup[i];
                const auto* inGame = places.InGame(f);
                const std::string target = inGame ? inGame->name : f.name;
                if (inGame) files.ClearReadOnly(game, target);
                files.ClearReadOnly(places.mod[i], f.name);
                const auto* saved = backup.Find(f.name);
                if (!saved || !saved->file) return;
                const std::string name = saved->name;
                if (move && files.MoveOver(backup, name, game, target)) return;
                // A backup gone meanwhile (moved back for the same name in another case) leaves nothing to do.
                if (!files.CopyOver(backup, name, game, target) && backup.HasFile(name)) all = false;
            });
        }
    });
    return all;
}

void FrmSelector::DeleteBackups(Places& places) {
    const double fileCount = static_cast<double>(places.files.size());
    for (int j = 1; j <= ModFileCount; ++j) {
        SetProgress(fileCount + j, fileCount * 2.0);  // 50 to 100 over the files
        const ModFile& f = places.files[j - 1];
        if (const auto* saved = places.backup[f.entry].Find(f.name); saved && saved->file)
            plat::Files().Delete(places.backup[f.entry], std::string(saved->name));
    }
    // Once, after the last backup is gone, instead of after each file: the same folders go.
    places.backup.RemoveEmptySubFolders();
}

// Backup goes once it holds nothing but our own files, and they only with it: while a backup
// stays, the next uninstall must still know how far this one got and what the mod added.
void FrmSelector::RemoveBackupFolder(Places& places) {
    Folder& root = places.backup.Root();
    if (!root.IsOpen()) return;
    const Folder reread = Folder::Open(plat::Files(), root.WinPath());
    for (const auto& e : reread.Entries())
        if (e.name != Unfinished && e.name != Restoring && e.name != AddedList) return;
    for (const std::string& own : {Unfinished, Restoring, AddedList}) places.Unmark(own);
    plat::RmDir(root.WinPath().substr(0, root.WinPath().size() - 1));
}

}  // namespace library

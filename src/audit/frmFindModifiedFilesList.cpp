// The finder's result list and its file commands.
#include <algorithm>

#include "audit/frmFindModifiedFiles.h"
#include "common/KnownFolders.h"
#include "common/modMisc.h"
#include "platform/Platform.h"

namespace audit {
namespace {

// Anything of that name, in any case: a file, a folder, hidden or not.
bool Present(const std::string& path) {
    return !plat::FirstListed(path, plat::vbDirectory | plat::vbHidden | plat::vbSystem).empty();
}

// Moves a file to a target that is not there. Between two file systems the rename cannot do
// it: the file is copied (its time kept) and the source deleted, or the copy removed again.
void MoveFile(const std::string& from, const std::string& to) {
    if (plat::Name(from, to) || Present(to) || !plat::CopyNoReplace(from, to)) return;
    if (plat::Kill(from)) return;
    plat::SetAttrNormal(to);
    plat::Kill(to);
}

}  // namespace

// ---- Rows and ticks -----------------------------------------------------------------------

void FrmFindModifiedFiles::AddRow(const std::string& row) { lstList.AddItem(row); }

void FrmFindModifiedFiles::ClearRows() {
    lstList.Clear();
    tickCount_ = 0;
    AnyChecked = false;
}

// ---- The commands rule --------------------------------------------------------------------

bool FrmFindModifiedFiles::CommandsAllowed() const { return !FilesRemoved && PathValid && AnyChecked && !scanning_; }

void FrmFindModifiedFiles::SetCommandsEnabled(bool on) {
    for (forms::CommandButton* command : {&cmdCopy, &cmdMove, &cmdDelete}) command->SetEnabled(on);
}

void FrmFindModifiedFiles::ApplyCommandsRule() { SetCommandsEnabled(CommandsAllowed()); }

void FrmFindModifiedFiles::lstList_ItemCheck(int item) {
    // The ticks are counted as they change, so a tick costs the same on any row.
    lstList.Checked(item) ? ++tickCount_ : --tickCount_;
    SetCommandsEnabled(false);
    if (FilesRemoved) return;
    AnyChecked = tickCount_ > 0;
    txtPath_Change();
}

void FrmFindModifiedFiles::txtPath_Change() {
    PathValid = plat::Files().IsFolder(txtPath.Text());
    SetCommandsEnabled(false);
    ApplyCommandsRule();
}

// ---- View boxes and invert ----------------------------------------------------------------

void FrmFindModifiedFiles::Redolist() {
    modMisc::LockUpdates(hWnd());
    const int top = lstList.TopIndex();
    ClearRows();
    if (chkNew.Value() == 1)
        for (const std::string& path : NewFiles) AddRow(path);
    if (chkModified.Value() == 1)
        for (const std::string& path : ModifiedFiles) AddRow(path);
    ApplyCommandsRule();
    for (int row = 0; row < lstList.ListCount(); ++row) lstList.SetChecked(row, true);
    if (top < lstList.ListCount()) lstList.SetTopIndex(top);
    lstList.Refresh();
    modMisc::UnlockUpdates();
}

void FrmFindModifiedFiles::lblInvert_Click() {
    lblInvert.SetCaption(std::string(InvertCaption) + " (Inverting . . .)");
    lblInvert.Refresh();
    modMisc::LockUpdates(hWnd());
    const int selected = lstList.ListIndex(), top = lstList.TopIndex();
    for (int row = 0; row < lstList.ListCount(); ++row) lstList.SetChecked(row, !lstList.Checked(row));
    lstList.SetListIndex(selected);
    lstList.SetTopIndex(top);
    modMisc::UnlockUpdates();
    lblInvert.SetCaption(InvertCaption);
}

void FrmFindModifiedFiles::cmdCancel_Click() { CancelScan = true; }

void FrmFindModifiedFiles::cmdBrowse_Click() {
    // The dialog asks for a file: no existence checks, so a name typed into a folder comes back.
    const std::string chosen =
        forms::App().OpenFileDialog("Select directory", "Folders|", {GameFolder + "\\", false});
    txtPath.SetText(modMisc::TrimBlanks(chosen));
}

// ---- Copy, Move, Delete -------------------------------------------------------------------

std::string FrmFindModifiedFiles::PrepareDestination() {
    txtPath.SetText(plat::WithTrailingBackslash(txtPath.Text()));
    const std::string destination = txtPath.Text();
    if (!plat::Files().IsFolder(destination)) plat::MkDir(plat::WithoutTrailingBackslash(destination));
    return destination;
}

void FrmFindModifiedFiles::ShowFileProgress(std::size_t done, std::size_t total) {
    if (total > 0) pgbFileStatus.SetValue(std::min(100.0, static_cast<double>(done) / static_cast<double>(total) * 100));
    Refresh();
}

// Copy and Move: the ticked rows go to the same place below the destination. Of the game's
// folders there, only those that receive a file are made; only folders the command made go
// again, and only when they stayed empty.
void FrmFindModifiedFiles::TransferTicked(bool move) {
    const std::string destination = PrepareDestination();
    modMisc::KnownFolders target(destination, false);
    // A copy finds both of its folders open: no name is resolved or listed again per file.
    std::optional<modMisc::KnownFolders> game;
    if (!move) game.emplace(GameFolder, false);
    const std::size_t total = tickCount_;
    std::size_t done = 0;
    pgbFileStatus.SetVisible(true);
    for (int row = 0; row < lstList.ListCount(); ++row) {
        if (lstList.Checked(row)) {
            const std::string path = lstList.List(row);
            const std::string from = GameFolder + "\\" + path, to = destination + path;
            const auto place = modMisc::KnownFolders::Split(path);
            if (place) target.Made(place->first);
            if (!move && place) plat::Files().FileCopy((*game)[place->first], place->second, target[place->first], place->second);
            else if (!move) plat::FileCopy(from, to);
            else if (!Present(to)) MoveFile(from, to);
            ++done;
        }
        ShowFileProgress(done, total);
    }
    const std::vector<int>& made = target.MadeEntries();
    for (auto it = made.rbegin(); it != made.rend(); ++it) target.RemoveIfEmpty(*it);
    pgbFileStatus.SetVisible(false);
}

void FrmFindModifiedFiles::cmdCopy_Click() {
    if (CommandsAllowed()) TransferTicked(false);
}

void FrmFindModifiedFiles::cmdMove_Click() {
    if (!CommandsAllowed()) return;
    TransferTicked(true);
    SetCommandsEnabled(false);
    FilesRemoved = true;
}

void FrmFindModifiedFiles::cmdDelete_Click() {
    if (!CommandsAllowed()) return;
    if (forms::MsgBox("Are you ABSOLUTELY SURE you want to PERMANENTLY DELETE EVERY FILE listed in the text box?",
                      forms::vbYesNo | forms::vbExclamation, "Confirm deletion?") != forms::vbYes)
        return;
    pgbFileStatus.SetVisible(true);
    const bool news = chkNew.Value() == 1, modified = chkModified.Value() == 1;
    const std::size_t total = (news ? NewFiles.size() : 0) + (modified ? ModifiedFiles.size() : 0);
    std::size_t done = 0;
    auto deleteAll = [&](const std::vector<std::string>& paths, forms::CheckBox& box) {
        for (const std::string& path : paths) {
            plat::Kill(GameFolder + "\\" + path);
            ShowFileProgress(++done, total);
        }
        box.SetEnabled(false);
    };
    if (news) deleteAll(NewFiles, chkNew);
    if (modified) deleteAll(ModifiedFiles, chkModified);
    SetCommandsEnabled(false);
    FilesRemoved = true;
    pgbFileStatus.SetVisible(false);
}

}  // namespace audit

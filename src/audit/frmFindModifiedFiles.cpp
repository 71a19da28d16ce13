#include "audit/frmFindModifiedFiles.h"

#include <algorithm>
#include <cmath>

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "platform/Platform.h"

namespace audit {
namespace {

// The count the hidden new-files label starts from at load: a fixed number of game files.
constexpr std::int64_t ShippedFileCount = 6836;

std::string Grouped(double value, plat::Regional::Zero zero = plat::Regional::Zero::Digit) {
    return plat::Host().regional.FormatGrouped(std::llround(value), zero);
}

std::vector<plat::FileFacts> GameFiles(const std::string& gameFolder, int entry) {
    return plat::Files().ListPlainFiles(gameFolder + "\\" + modMisc::FolderNames[entry]);
}

}  // namespace

FrmFindModifiedFiles& frmFindModifiedFiles() { return forms::Instance<FrmFindModifiedFiles>(); }

FrmFindModifiedFiles::FrmFindModifiedFiles()
    : Form("frmFindModifiedFiles", Design().Caption("Find Modified/New Files").At(3000, 2400, 3795, 3625)) {
    cmdStart.onClick = [this] { cmdStart_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    cmdBrowse.onClick = [this] { cmdBrowse_Click(); };
    cmdCopy.onClick = [this] { cmdCopy_Click(); };
    cmdMove.onClick = [this] { cmdMove_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    chkNew.onClick = [this] { Redolist(); };
    chkModified.onClick = [this] { Redolist(); };
    txtPath.onChange = [this] { txtPath_Change(); };
    lstList.onItemCheck = [this](int item) { lstList_ItemCheck(item); };
    lblInvert.onClick = [this] { lblInvert_Click(); };
}

Design FrmFindModifiedFiles::InFrame(forms::Twips left, forms::Twips top, forms::Twips width, forms::Twips height) {
    return Design().At(FrameLeft + left, FrameTop + top, width, height);
}

// ---- Load and layouts -----------------------------------------------------------------------

void FrmFindModifiedFiles::Form_Load() {
    const auto& main = modMisc::Main();
    modMisc::PassOver([&] { SetIcon(main.Icon()); });
    NormalTotalSize = CurrentTotalSize = 0;
    CurrentFileCount = 0;
    ShowCompactLayout();
    GameFolder = main.CVDirectory;
    ProgramFolder = main.ModSelectorDirectory;

    const DefinitionTotals normal = CountDefinitionFile(DefinitionFilePath(ProgramFolder));
    NormalTotalSize = normal.size;
    lblNumberOfFiles.SetCaption("Normal number of files: " + Grouped(static_cast<double>(normal.files)));
    lblNormalSize.SetCaption("Normal total size: " + Grouped(NormalTotalSize) + " bytes");

    modMisc::ForEachKnownFolder([&](int i, const std::string&) {
        for (const plat::FileFacts& file : GameFiles(GameFolder, i)) {
            ++CurrentFileCount;
            CurrentTotalSize += static_cast<double>(file.size);
        }
    });
    const auto blank = plat::Regional::Zero::Blank;
    lblCurNumOfFiles.SetCaption(Grouped(static_cast<double>(CurrentFileCount), blank));
    lblCurTotalSize.SetCaption("Current total size: " + Grouped(CurrentTotalSize, blank) + " bytes");
    lblExtraFiles.SetCaption("Total new files: " + Grouped(static_cast<double>(CurrentFileCount - ShippedFileCount)));

    // The list and the path box start empty again.
    tickCount_ = 0;
    AnyChecked = PathValid = false;
    ApplyCommandsRule();
}

void FrmFindModifiedFiles::ShowCompactLayout() {
    SetWidth(3915);
    SetHeight(4075);
    frameChecker.SetHeight(2835);
    pgbStatus.SetVisible(false);
}

void FrmFindModifiedFiles::ShowScanningLayout() {
    SetHeight(4435);
    frameChecker.SetHeight(3195);
    pgbStatus.SetVisible(true);
    SetWidth(8205);
    txtPath.SetVisible(false);
    cmdBrowse.SetVisible(false);
    chkNew.SetEnabled(true);
    chkModified.SetEnabled(true);
    for (forms::Label* counter : {&lblExtraFiles, &lblTotalModifiedFiles, &lblGrandTotal}) counter->SetVisible(false);
    ClearRows();
    cmdStart.SetVisible(false);
    cmdStart.SetDefault(false);
    cmdCopy.SetDefault(true);
    // A rescan starts from the result layout, where this label names the path box.
    const Design& progress = lblProgress.design();
    lblProgress.Move(progress.left, progress.top, progress.width, progress.height);
    Refresh();
}

void FrmFindModifiedFiles::ShowResultLayout() {
    cmdCancel.SetVisible(false);
    txtPath.SetVisible(true);
    lblProgress.SetCaption("Path:");
    lblProgress.Move(FrameLeft + 120, FrameTop + 2520, 450, 195);
    frameChecker.SetHeight(2835);
    SetHeight(4075);
    cmdStart.SetTop(FrameTop + 1980);
    cmdStart.SetVisible(true);
    cmdStart.SetCaption("Re&scan");
    pgbStatus.SetVisible(false);
    cmdBrowse.SetVisible(true);
    cmdBrowse.SetEnabled(true);
}

// ---- Lookups ------------------------------------------------------------------------------

bool FrmFindModifiedFiles::CheckIfFileExists(const std::string& SearchText, int FolderCode, int LenOfStr) const {
    return DefinitionTable && DefinitionTable->Find(SearchText, FolderCode, LenOfStr);
}

std::int64_t FrmFindModifiedFiles::GetSizeFromFile(const std::string& SearchText, int FolderCode, int LenOfStr) const {
    if (const DefinitionEntry* entry = DefinitionTable ? DefinitionTable->Find(SearchText, FolderCode, LenOfStr) : nullptr)
        return entry->size;
    return plat::Files().FileLen(GameFolder + "\\" + modMisc::FolderNames[FolderCode] + SearchText).value_or(0);
}

plat::DateTime FrmFindModifiedFiles::GetDateFromFile(const std::string& SearchText, int FolderCode, int LenOfStr) const {
    if (const DefinitionEntry* entry = DefinitionTable ? DefinitionTable->Find(SearchText, FolderCode, LenOfStr) : nullptr)
        return entry->time;
    const auto when = plat::Files().FileDateTime(GameFolder + "\\" + modMisc::FolderNames[FolderCode] + SearchText);
    return when ? plat::LocalDateTime(*when) : plat::DateTime{};
}

// ---- The scan -----------------------------------------------------------------------------

std::optional<std::string> FrmFindModifiedFiles::LoadFileList() {
    auto loaded = DefinitionIndex::Load(DefinitionFilePath(ProgramFolder), plat::Host().regional);
    if (auto* unusable = std::get_if<Unusable>(&loaded)) return unusable->message;
    DefinitionTable = std::move(std::get<DefinitionIndex>(loaded));
    return std::nullopt;
}

void FrmFindModifiedFiles::cmdStart_Click() {
    if (scanning_) return;
    ShowScanningLayout();
    ModifiedFiles.clear();
    NewFiles.clear();
    scanning_ = true;
    closedDuringScan_ = false;
    ApplyCommandsRule();
    if (const auto problem = LoadFileList()) {
        scanning_ = false;
        ShowResultLayout();
        Refresh();
        forms::MsgBox(*problem, forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    cmdCancel.SetVisible(true);
    ProgressCount = 0;
    std::int64_t newCount = 0, modifiedCount = 0;
    lblExtraFiles.SetVisible(true);
    if (ScanPass(true, newCount)) {
        lblGrandTotal.SetVisible(true);
        lblTotalModifiedFiles.SetVisible(true);
        ScanPass(false, modifiedCount);
    }
    if (closedDuringScan_) {
        // The window is gone: touching a control would load it again.
        DefinitionTable.reset();
        scanning_ = false;
        return;
    }
    FinishScan(newCount, modifiedCount);
}

bool FrmFindModifiedFiles::ScanPass(bool newFiles, std::int64_t& found) {
    return modMisc::ForEachKnownFolderWhile([&](int i, const std::string&) {
        for (const plat::FileFacts& file : GameFiles(GameFolder, i)) {
            CurrentFile = file.name;
            ShowProgress();
            if (newFiles) {
                lblExtraFiles.SetCaption("Total new files found: " + Grouped(static_cast<double>(found)));
            } else {
                lblTotalModifiedFiles.SetCaption("Total modified files found: " + Grouped(static_cast<double>(found)));
                lblGrandTotal.SetCaption("Total modded files: " + Grouped(static_cast<double>(NewFiles.size() + found)));
            }
            lblProgress.Refresh();
            const bool hit = newFiles ? !CheckIfFileExists(file.name, i, modMisc::LenCappedAt31(file.name))
                                      : IsModified(file, i);
            if (hit) {
                ++found;
                AddResult(newFiles, modMisc::FolderNames[i] + file.name);
            }
            ++ProgressCount;
        }
        forms::DoEvents();
        if (CancelScan || closedDuringScan_) {
            CancelScan = false;
            return false;
        }
        return true;
    });
}

// Size as a number, time to the second as the local wall clock shows it: the same file read
// in both passes through a repeated summer-time hour compares equal.
bool FrmFindModifiedFiles::IsModified(const plat::FileFacts& file, int folderCode) const {
    const int bucket = modMisc::LenCappedAt31(file.name);
    if (!CheckIfFileExists(file.name, folderCode, bucket)) return false;
    return GetSizeFromFile(file.name, folderCode, bucket) != file.size ||
           GetDateFromFile(file.name, folderCode, bucket) != plat::LocalDateTime(file.modified);
}

void FrmFindModifiedFiles::ShowProgress() {
    const double total = 2.0 * static_cast<double>(CurrentFileCount) + 1;
    pgbStatus.SetValue(std::clamp(static_cast<double>(ProgressCount) / total * 100, 0.0, 100.0));
    lblProgress.SetCaption("Progress: " + Grouped(static_cast<double>(ProgressCount)) + " out of " +
                           Grouped(2.0 * static_cast<double>(CurrentFileCount)));
}

// A row only for a group the view boxes show, so that the list shows what Delete deletes.
void FrmFindModifiedFiles::AddResult(bool newFile, const std::string& path) {
    (newFile ? NewFiles : ModifiedFiles).push_back(path);
    if ((newFile ? chkNew : chkModified).Value() == 1) AddRow(path);
}

void FrmFindModifiedFiles::FinishScan(std::int64_t newCount, std::int64_t modifiedCount) {
    scanning_ = false;
    modMisc::LockUpdates(hWnd());
    for (int row = lstList.ListCount() - 1; row >= 0; --row) lstList.SetChecked(row, true);
    lblExtraFiles.SetCaption("Total new files found: " + Grouped(static_cast<double>(newCount)));
    lblTotalModifiedFiles.SetCaption("Total modified files found: " + Grouped(static_cast<double>(modifiedCount)));
    lblGrandTotal.SetCaption("Total modded files: " + Grouped(static_cast<double>(newCount + modifiedCount)));
    modMisc::UnlockUpdates();
    lstList.Refresh();
    ApplyCommandsRule();
    ShowResultLayout();
    DefinitionTable.reset();
    Refresh();
}

void FrmFindModifiedFiles::Form_QueryUnload(bool& cancel, int unloadMode) {
    if (scanning_) {
        CancelScan = true;
        closedDuringScan_ = true;
    }
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuManagerFindModifiedFiles"));
}

}  // namespace audit

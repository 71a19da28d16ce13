#pragma once
// The modified/new file finder: compares the game's known folders with the definition file,
// lists the files it does not hold (new) and the listed ones whose size or time of last change
// differ (modified), and copies or moves the ticked ones to a folder or deletes the listed groups.
//
//   frmFindModifiedFiles.cpp      load, layouts, the scan and the definition table's lookups
//   frmFindModifiedFilesList.cpp  the result list, view boxes, invert, Browse, Copy, Move, Delete

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audit/DefinitionFile.h"
#include "forms/Forms.h"
#include "platform/Files.h"

namespace audit {

using forms::Design;

class FrmFindModifiedFiles : public forms::Form {
public:
    FrmFindModifiedFiles();

    // ---- Members (kept for the program run) ----------------------------------------------
    std::string GameFolder;            // CVDirectory, taken at load
    std::string ProgramFolder;         // ModSelectorDirectory, taken at load
    std::string CurrentFile;           // the name the scan's listing returned last
    double NormalTotalSize = 0;
    double CurrentTotalSize = 0;
    std::int64_t CurrentFileCount = 0; // plain files in the known folders, counted at load
    std::int64_t ProgressCount = 0;    // files handled by the running scan, both passes
    bool CancelScan = false;
    // The scan's results: paths below the game folder ("odf\ships\a.odf"), in finding order.
    std::vector<std::string> NewFiles;
    std::vector<std::string> ModifiedFiles;
    bool FilesRemoved = false;         // set by Move and Delete, never cleared
    bool PathValid = false;
    bool AnyChecked = false;
    // Built at the start of a scan and released at its end.
    std::optional<DefinitionIndex> DefinitionTable;

    // ---- Lookups in the definition table ---------------------------------------------------
    // `SearchText` is a bare name, `LenOfStr` its bucket (LenCappedAt31). A name the table
    // lacks gets the size and time of the game's file itself.
    bool CheckIfFileExists(const std::string& SearchText, int FolderCode, int LenOfStr) const;
    std::int64_t GetSizeFromFile(const std::string& SearchText, int FolderCode, int LenOfStr) const;
    plat::DateTime GetDateFromFile(const std::string& SearchText, int FolderCode, int LenOfStr) const;

    void Redolist();
    bool Scanning() const { return scanning_; }

    // ---- Controls (twips: left, top, width, height) ---------------------------------------
    static constexpr forms::Twips FrameLeft = 120, FrameTop = 840;
    forms::Label lblInfo1{*this, "lblInfo1",
        Design().Caption("This will check the current and original size of the files in CV. Also, new files are shown.")
            .At(120, 120, 3615, 615)};
    forms::Frame frameChecker{*this, "frameChecker", Design().Caption("Status").At(FrameLeft, FrameTop, 3615, 2835)};
    forms::Label lblNumberOfFiles{*this, "lblNumberOfFiles", InFrame(120, 300, 3375, 195).Caption("Normal number of files:")};
    forms::Label lblNormalSize{*this, "lblNormalSize", InFrame(120, 540, 3375, 195)};
    forms::Label lblTotalFiles2{*this, "lblTotalFiles2", InFrame(120, 780, 1695, 195).Caption("Current number of files:")};
    forms::Label lblCurNumOfFiles{*this, "lblCurNumOfFiles", InFrame(1860, 780, 1635, 195)};
    forms::Label lblCurTotalSize{*this, "lblCurTotalSize", InFrame(120, 1020, 3375, 195).Caption("Current total size:")};
    forms::Label lblExtraFiles{*this, "lblExtraFiles", InFrame(120, 1260, 3375, 195).Caption("Total new files: 0").Hidden()};
    forms::Label lblTotalModifiedFiles{*this, "lblTotalModifiedFiles",
        InFrame(120, 1500, 3375, 195).Caption("Total modified files found: 0").Hidden()};
    forms::Label lblGrandTotal{*this, "lblGrandTotal", InFrame(120, 1740, 3375, 195).Caption("Total modded files:").Hidden()};
    forms::Label lblProgress{*this, "lblProgress", InFrame(120, 2100, 3375, 195)};
    forms::ProgressBar pgbStatus{*this, "pgbStatus", InFrame(120, 2820, 3375, 255).Hidden().Range(0, 100)};
    forms::CommandButton cmdStart{*this, "cmdStart", InFrame(120, 2340, 3375, 375).Caption("&Scan").Default()};
    forms::TextBox txtPath{*this, "txtPath", InFrame(600, 2460, 1920, 315).Hidden()};
    forms::CommandButton cmdBrowse{*this, "cmdBrowse", InFrame(2580, 2460, 915, 315).Caption("Browse...").Hidden()};
    forms::CommandButton cmdCancel{*this, "cmdCancel", InFrame(2580, 2460, 915, 315).Caption("Cancel").Hidden()};
    forms::CheckListBox lstList{*this, "lstList", Design().At(3840, 120, 4215, 2535)};
    forms::CheckBox chkNew{*this, "chkNew", Design().Caption("New").At(3840, 2730, 735, 255).Value(1)};
    forms::CheckBox chkModified{*this, "chkModified", Design().Caption("Mod.").At(4620, 2730, 735, 255).Value(1)};
    forms::Label lblInvert{*this, "lblInvert", Design().Caption(InvertCaption).At(5460, 2760, 2595, 195)};
    forms::CommandButton cmdCopy{*this, "cmdCopy", Design().Caption("Copy").At(3840, 3060, 1335, 375)};
    forms::CommandButton cmdMove{*this, "cmdMove", Design().Caption("Move").At(5280, 3060, 1335, 375)};
    forms::CommandButton cmdDelete{*this, "cmdDelete", Design().Caption("Delete").At(6720, 3060, 1335, 375)};
    forms::ProgressBar pgbFileStatus{*this, "pgbFileStatus", Design().At(3840, 3480, 4215, 120).Hidden().Range(0, 100)};

    static constexpr const char* InvertCaption = "Click me to invert selection.";

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    static Design InFrame(forms::Twips left, forms::Twips top, forms::Twips width, forms::Twips height);

    // frmFindModifiedFiles.cpp
    void ShowCompactLayout();
    void ShowScanningLayout();
    void ShowResultLayout();
    std::optional<std::string> LoadFileList();   // the message when the file cannot be used
    bool ScanPass(bool newFiles, std::int64_t& found);   // false: cancelled or closed
    bool IsModified(const plat::FileFacts& file, int folderCode) const;
    void ShowProgress();
    void AddResult(bool newFile, const std::string& path);
    void FinishScan(std::int64_t newCount, std::int64_t modifiedCount);
    void cmdStart_Click();

    // frmFindModifiedFilesList.cpp
    void AddRow(const std::string& row);
    void ClearRows();
    void ApplyCommandsRule();
    bool CommandsAllowed() const;
    void SetCommandsEnabled(bool on);
    void lstList_ItemCheck(int item);
    void txtPath_Change();
    void lblInvert_Click();
    void cmdCancel_Click();
    void cmdBrowse_Click();
    void cmdCopy_Click();
    void cmdMove_Click();
    void cmdDelete_Click();
    // Copy and Move: the destination with its backslash, made where it is missing.
    std::string PrepareDestination();
    void ShowFileProgress(std::size_t done, std::size_t total);
    void TransferTicked(bool move);

    bool scanning_ = false;
    bool closedDuringScan_ = false;
    std::size_t tickCount_ = 0;        // ticked rows of lstList, counted as the ticks change
};

FrmFindModifiedFiles& frmFindModifiedFiles();

}  // namespace audit

#pragma once
// The ODF checker: goes through the .odf files of nine sub-folders of an odf folder, applies
// the ticked rules line by line and stops at the first fault with the file shown for editing.
// The user repairs it and continues, skips the file, or pauses and resumes later.
//
//   frmOdfChecker.cpp     the window: load step, states, fault display, run control, help
//   frmOdfCheckerRun.cpp  the run: counting, collecting, race names, rewriting, checking

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "audit/OdfFileIndex.h"
#include "audit/OdfRules.h"
#include "forms/Forms.h"

namespace audit {

using forms::Design;

class FrmOdfChecker : public forms::Form {
public:
    FrmOdfChecker();

    // ---- Run state (kept while the window is closed) --------------------------------------
    std::int64_t FilesChecked = 0;     // files finished by the run; 0 after a completed run
    std::int64_t TotalFiles = 0;       // plain files of any name in the nine folders
    // Rows 1 to 9 (stored from index 0): the collected .odf paths in listing order.
    std::vector<std::vector<std::string>> OdfFiles;
    // Slot 1 (index 0) is always empty, then one slot per race line of races.odf.
    std::vector<std::string> RaceNames;
    int CurrentFolder = 1;
    bool ResumePending = false;
    bool PauseRequested = false;
    int SavedFolderIndex = 1;
    std::int64_t SavedFileIndex = 1;
    bool SuppressOptionClick = false;

    // ---- Procedures -----------------------------------------------------------------------
    void cmdStart_Click();
    void CollectOdfFiles(const std::string& FolderPath, int FolderIndex);
    bool OdfFileExists(const std::string& FileName) const;
    void LoadRaceNames();
    void ShowOdfError(const std::string& FilePath, int FolderIndex, std::int64_t FileIndex,
                      const std::string& Line, const std::string& ErrorType);

    // ---- Controls (twips: left, top, width, height) ---------------------------------------
    forms::Label lblCredits{*this, "lblCredits",
        Design().Caption("Thanks to Tobrin for the original inspiration for this.").At(60, 60, 3675, 195)};
    forms::TextBox txtOdf{*this, "txtOdf", Design().Text(IdleDesignText).At(60, 300, 4035, 3855).MultiLine().Scroll(forms::ScrollBars::Both)};
    forms::Label lblInfo2{*this, "lblInfo2", Design().Caption("Choose the odf directory:").At(4140, 60, 2835, 195)};
    forms::DirListBox dirDirectory{*this, "dirDirectory", Design().At(4140, 300, 3315, 1890)};
    forms::Frame frameOptions{*this, "frameOptions", Design().Caption("Check for...").At(4140, 2220, 3315, 1935)};
    // The eight boxes of the frame, placed by their position inside it.
    forms::CheckBox chkQuotes{*this, "chkQuotes", InFrame("Quotation marks", 120, 240, 1515).Value(1)};
    forms::CheckBox chkInclude{*this, "chkInclude", InFrame("Invalid #include", 1620, 240, 1455).Value(1)};
    forms::CheckBox chkRace{*this, "chkRace", InFrame("Invalid race", 120, 660, 1455).Disabled()};
    forms::CheckBox chkWeaponHardpoints{*this, "chkWeaponHardpoints", InFrame("Uneven weapons", 1620, 660, 1575)};
    forms::CheckBox chkWeaponOdfs{*this, "chkWeaponOdfs", InFrame("Weapon odfs", 120, 1080, 1395).Value(1)};
    forms::CheckBox chkTooltips{*this, "chkTooltips", InFrame("Missing tooltips", 1620, 1080, 1515).Value(1)};
    forms::CheckBox chkBuilditems{*this, "chkBuilditems", InFrame("Builditems", 120, 1500, 1395).Value(1)};
    forms::CheckBox chkVTooltips{*this, "chkVTooltips", InFrame("Missing v. tooltips", 1620, 1500, 1635).Value(1)};
    forms::CommandButton cmdStart{*this, "cmdStart", Design().Caption("Start").At(60, 4200, 915, 795).Disabled()};
    forms::Label lblInfo1{*this, "lblInfo1", Design().Caption("Choose a topic:").At(1020, 4200, 1575, 195)};
    forms::ComboBox cboHelp{*this, "cboHelp", Design().At(1020, 4680, 1635, 315)};
    forms::Label lblHelp{*this, "lblHelp", Design().Caption(HelpPrompt).At(2700, 4200, 4695, 795)};
    forms::CommandButton cmdPause{*this, "cmdPause", Design().Caption("Pause").At(1020, 4200, 1035, 375).Hidden()};
    forms::CommandButton cmdIgnore{*this, "cmdIgnore", Design().Caption("Ignore File").At(2100, 4200, 975, 375).Hidden()};
    forms::CommandButton cmdContinue{*this, "cmdContinue", Design().Caption("Continue").At(3120, 4200, 975, 375).Hidden()};
    forms::Label lblStatus{*this, "lblStatus", Design().At(4140, 4200, 615, 375).Hidden()};
    forms::Label lblErrorType{*this, "lblErrorType", Design().At(4740, 4200, 2655, 435).Hidden()};
    forms::ProgressBar pgbProgress{*this, "pgbProgress", Design().At(1020, 4620, 5835, 375).Hidden().Range(0, 100)};
    // From 60, 5060 to 7440, 5060.
    forms::Line Line1{*this, "Line1", Design().At(60, 5060, 7380, 15)};
    forms::CheckBox chkOnlyModNew{*this, "chkOnlyModNew",
        Design().Caption("Check only modified/new files").At(60, 5100, 2475, 255)};
    forms::CheckBox chkRemoveUnusedLines{*this, "chkRemoveUnusedLines",
        Design().Caption("Remove unused lines from odfs").At(2580, 5100, 2535, 255)};
    forms::CheckBox chkMsgBoxes{*this, "chkMsgBoxes", Design().Caption("Show messages on error").At(5160, 5100, 2235, 255).Value(1)};
    forms::ListBox lstPacker{*this, "lstPacker", Design().At(7320, 60, 135, 255).Hidden()};

    static constexpr const char* HelpPrompt =
        "Select something from the dropdown list to get a better description of it.";
    static constexpr const char* IdleDesignText =
        "Select an odf folder and then click\r\non the start button to begin the check\r\n";

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    static Design InFrame(const char* caption, forms::Twips left, forms::Twips top, forms::Twips width);
    // The folder of races.odf and of the race files it names: "<odf folder>\other\".
    std::string RacesFolder() const { return dirDirectory.Path() + "\\other\\"; }
    static constexpr const char* RacesFile = "races.odf";

    // frmOdfChecker.cpp
    void LoadStep();
    bool ProbeRaceFiles() const;
    void dirDirectory_Change();
    void cmdPause_Click();
    void cmdContinue_Click();
    void cmdIgnore_Click();
    bool WriteBack();                  // false: the file could not be written (the user was told)
    void UnavailableOption_Click(forms::CheckBox& box);
    void cboHelp_Click();
    void EnterRunningState();
    void EnterIdleState();
    void EnterPausedState();
    bool StartAllowed() const;

    // frmOdfCheckerRun.cpp
    std::vector<std::string> FolderPaths() const;
    void RewriteFile(const std::string& path);
    bool CheckFile(const std::string& path, std::int64_t slot);   // false: a fault stopped the run
    void Fault(const std::string& path, std::int64_t slot, const std::string& code,
               const std::string& errorType, const char* title, const char* message);
    void ShowProgress();
    std::array<bool, RuleCount> TickedRules();

    OdfFileIndex index_;
    std::string runOdfFolder_;         // the odf folder of the latest run
    std::string savedOdfFolder_;       // the one the saved position belongs to
    // The file ShowOdfError showed; the write-back goes there and nowhere else.
    std::string errorFilePath_;
    bool errorFileInBox_ = false;      // its text is in txtOdf (else nothing is written back)
    bool running_ = false;
    bool closeRequested_ = false;      // the window was closed during the run
};

FrmOdfChecker& frmOdfChecker();

}  // namespace audit

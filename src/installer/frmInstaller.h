#pragma once
// The loose-file installer: a mod chosen on the left, the types of its loose files in the
// middle, the files of one type on the right, each with a tick; Install Files moves the
// ticked files into the mod's own game folders. Ticks work on two levels, the type and its
// files, and each level follows the other.

#include <array>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "installer/LooseFiles.h"

namespace installer {

using forms::Design;

class FrmInstaller : public forms::Form {
public:
    FrmInstaller();

    static constexpr forms::Twips NarrowWidth = 5475, WideWidth = 8160;

    // ---- Filled by the scan (kept across unloads, cleared for every mod chosen) ------------
    LooseScan Scan;                                    // ModFiles and TypeFiles
    // The row of each listed type in lstFolders; the type's own number when it is not listed.
    std::array<int, LastType + 1> FolderIndex{};
    // The tick of each file of each type, by its row in the type's file list.
    std::array<std::vector<bool>, LastType + 1> FileChecked;
    int CurrentType = 0;                               // the type lstFiles shows
    bool ListsReady = false;
    bool SyncingFromFiles = false;
    bool SyncingFromFolders = false;

    void ScanModFiles();

    forms::ListBox lstChooser{*this, "lstChooser", Design().At(0, 60, 2655, 3180).Sorted()};
    forms::CheckListBox lstFolders{*this, "lstFolders", Design().At(2700, 60, 2655, 2310)};
    forms::CheckListBox lstFiles{*this, "lstFiles", Design().At(5400, 60, 2655, 3885)};
    forms::CommandButton cmdInstall{*this, "cmdInstall", Design().Caption("&Install Files").At(2700, 2415, 2640, 375)};
    forms::CommandButton cmdSelectAll{*this, "cmdSelectAll", Design().Caption("Select &All").At(2700, 2845, 1295, 375)};
    forms::CommandButton cmdSelectNone{*this, "cmdSelectNone", Design().Caption("Select &None").At(4055, 2845, 1285, 375)};
    forms::ComboBox cboBox{*this, "cboBox", Design().At(0, 3270, 5355, 315).DropDownList()};
    forms::Label lblHelp{*this, "lblHelp", Design().At(15, 3585, 5295, 435)};

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    std::string ModRoot() const;          // <program folder>\mods\<chosen mod>\ .
    bool Ticked(int type, std::size_t k) const;
    void LockLists();                     // the drawing freeze, only while the lists are ready
    void UnlockLists();
    void SetListsEnabled(bool enabled);

    void lstChooser_Click();
    void lstChooser_DblClick();
    void lstFolders_Click();
    void lstFolders_ItemCheck(int Item);
    void lstFiles_ItemCheck(int Item);
    void cmdSelectAll_Click();
    void cmdSelectNone_Click();
    void cmdInstall_Click();
    void cboBox_Click();
};

FrmInstaller& frmInstaller();

}  // namespace installer

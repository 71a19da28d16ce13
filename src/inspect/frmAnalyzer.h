#pragma once
// The mod file analyzer: the mods of the main list as a folder tree, the files of the clicked
// folder, a viewer below the list (unit statistics or a picture preview), the file commands
// Open, Remove, Copy and Paste, and the picture in the whole window with panning.
//
// The window's code is spread over three files by concern:
//   frmAnalyzer.cpp         the window, the tree and the file list's listing
//   frmAnalyzerFiles.cpp    the viewer and the file commands
//   frmAnalyzerPicture.cpp  the picture's full-window mode, panning and copying

#include <array>
#include <string>

#include "forms/Forms.h"
#include "inspect/UnitStats.h"

namespace inspect {

using forms::Design;

inline const char* const NoFilesRow = "(No files found.)";

class FrmAnalyzer : public forms::Form {
public:
    FrmAnalyzer();

    // Rebuilds the tree from the main list and empties the file list.
    void SetUpFolders();

    // ---- Members: they keep their values while the window is closed -----------------------
    std::string CurrentFolderPath;   // below the program folder: "mods\<mod>\odf\ships"
    std::string CopiedFilePath;
    std::string CopiedFileName;
    bool FullWindow = false;
    std::array<std::string, StatCount> SavedToolTips;
    float DragStartX = 0, DragStartY = 0;
    bool PicDragged = false;
    bool PicMoved = false;

    // ---- Controls (twips: left, top, width, height) ---------------------------------------
    forms::Label lblSelectFolder{*this, "lblSelectFolder",
        Design().Caption("Please select a mod/folder to display a list of files in it.").At(60, 60, 4155, 255)};
    forms::TreeView TreeViewer{*this, "TreeViewer", Design().At(0, 360, 4245, 5130)};
    forms::ListBox lstFiles{*this, "lstFiles", Design().At(4275, 360, 4245, 2595)};
    forms::Label lblOdfUnitName{*this, "lblOdfUnitName", Design().Caption("unitName =").At(4320, 3000, 4155, 255).ToolTip("Name of unit")};
    forms::Label lblOdfRace{*this, "lblOdfRace", Design().Caption("race =").At(4320, 3240, 4155, 195).ToolTip("Race unit is in")};
    forms::Label lblOdfBuildTime{*this, "lblOdfBuildTime",
        Design().Caption("BuildTime =").At(4320, 3480, 4155, 195).ToolTip("How long it takes to build this unit")};
    forms::Label lblOdfOfficerCost{*this, "lblOdfOfficerCost",
        Design().Caption("officerCost =").At(4320, 3720, 4155, 195).ToolTip("Number of officers that this unit uses")};
    forms::Label lblOdfCrewCost{*this, "lblOdfCrewCost",
        Design().Caption("crewCost =").At(4320, 3960, 4155, 195).ToolTip("Number of crew this unit uses")};
    forms::Label lblOdfDilithiumCost{*this, "lblOdfDilithiumCost",
        Design().Caption("dilithiumCost =").At(4320, 4200, 4155, 195).ToolTip("How much dilithium this unit takes to build")};
    forms::Label lblOdfMetalCost{*this, "lblOdfMetalCost",
        Design().Caption("metalCost =").At(4320, 4440, 4155, 195).ToolTip("How much metal this unit costs to build")};
    forms::Label lblOdfLatinumCost{*this, "lblOdfLatinumCost",
        Design().Caption("latinumCost =").At(4320, 4680, 4155, 195).ToolTip("How much latinum this unit costs to build")};
    forms::Label lblOdfMaxHealth{*this, "lblOdfMaxHealth",
        Design().Caption("maxHealth =").At(4320, 4920, 4155, 195).ToolTip("The maximum shield hit points")};
    forms::Label lblOdfShieldRate{*this, "lblOdfShieldRate",
        Design().Caption("shieldRate =").At(4320, 5160, 4155, 195).ToolTip("How fast the shields recharge (points per second)")};
    forms::PictureBox picImages{*this, "picImages", Design().At(4320, 3000, 4155, 2415).Hidden()};
    forms::Label lblInvalidPic{*this, "lblInvalidPic",
        Design().Caption("File is not a valid bitmap or it is corrupted.").At(4320, 3400, 4155, 2000).Hidden()};

    // Popup menus only: hidden from the menu bar, so the window has none.
    forms::Menu menuLstFilesRight{*this, "menuLstFilesRight", Design().Caption("menuLstFilesRight").Hidden()};
    forms::Menu menuLstFilesRightOpen{*this, "menuLstFilesRightOpen", Design().Caption("&Open").In(menuLstFilesRight)};
    forms::Menu menuLstFilesRightRemove{*this, "menuLstFilesRightRemove", Design().Caption("&Remove").In(menuLstFilesRight)};
    forms::Menu menuLstFilesRightCopy{*this, "menuLstFilesRightCopy", Design().Caption("&Copy").In(menuLstFilesRight)};
    forms::Menu menuLstFilesRightPaste{*this, "menuLstFilesRightPaste", Design().Caption("&Paste").In(menuLstFilesRight)};
    forms::Menu menuPicRight{*this, "menuPicRight", Design().Caption("menuPicRight").Hidden()};
    forms::Menu menuPicRightCopy{*this, "menuPicRightCopy", Design().Caption("&Copy to clipboard").In(menuPicRight)};
    forms::Menu menuPicRightFullWindow{*this, "menuPicRightFullWindow", Design().Caption("Full &window").In(menuPicRight)};
    forms::Menu menuPicRightCenter{*this, "menuPicRightCenter", Design().Caption("C&enter").Disabled().In(menuPicRight)};

    // The ten statistics labels, in the order of the keys.
    std::array<forms::Label*, StatCount> StatLabels();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    // frmAnalyzer.cpp
    void TreeViewer_NodeClick(int node);
    void TreeViewer_DblClick();
    // Lists the plain files of <program folder>\<folder>\ into the list at its full height,
    // with the picture hidden; "(No files found.)" when there is none.
    void ListFiles(const std::string& folder);
    std::string FilePath(const std::string& name) const;   // of a row in the current folder

    // frmAnalyzerFiles.cpp
    void lstFiles_Click();
    void lstFiles_DblClick();
    void lstFiles_KeyPress(int& keyAscii);
    void lstFiles_MouseDown(int button, int shift, forms::Twips x, forms::Twips y);
    void ShowStatistics(const std::string& name);
    void ShowPicture(const std::string& name);
    void menuLstFilesRightRemove_Click();
    void menuLstFilesRightCopy_Click();
    void menuLstFilesRightPaste_Click();
    bool RowIsAFile();   // a row is selected and it is not the no-files row
    void DisablePasteWhenGone();

    // frmAnalyzerPicture.cpp
    void picImages_Click();
    void picImages_MouseDown(int button, int shift, float x, float y);
    void picImages_MouseMove(int button, int shift, float x, float y);
    void picImages_MouseUp(int button, int shift, float x, float y);
    void menuPicRightCenter_Click();
    void menuPicRightCopy_Click();
    void CentrePicture();
};

FrmAnalyzer& frmAnalyzer();

}  // namespace inspect

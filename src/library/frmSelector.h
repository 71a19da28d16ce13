#pragma once
// The main window: the mod list, the selected mod's information and picture, the Refresh,
// Install and Uninstall buttons and the Manager, Mod and Help menus. Its load handler is the
// start-up of the whole tool.
//
// The window's code is spread over three files by concern:
//   frmSelector.cpp         start-up, shutdown, list refresh, list events, timers, menus
//   frmSelectorDisplay.cpp  the selected mod's display (lstModsClick)
//   frmSelectorInstall.cpp  install and uninstall
//   frmSelectorCurrentMod.cpp  removal and the other commands on the selected row's folder
//   frmSelectorLaunch.cpp   the Manager menu's drop-down, the game, map editor and shell launchers

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "forms/Forms.h"

namespace library {

using forms::Design;

// Captions the buttons get back after a command, and the answer to a name that is no name.
inline const char* const RefreshCaption = "&Refresh Mod List";
inline const char* const InstallCaption = "Install Mod";
inline const char* const UninstallCaption = "Uninstall Mod";
inline const char* const InvalidNameText = "Invalid name.";

class FrmSelector : public modMisc::MainWindow {
public:
    FrmSelector();

    // ---- Public members -------------------------------------------------------------------
    // ModSelectorDirectory, CVDirectory, StoppedAt and StepSpeed live in modMisc::MainWindow.
    double TotalFilesA = 0;            // running count of the game's files while counting
    std::string folder;                // the folder of the last mod measured
    double SizeBeingFormatted = 0;
    // Uninstall's and removal's file table: game-relative paths, [1..10000]. It grows as far
    // as a mod needs; a run that uninstalls nothing keeps no table.
    static constexpr int ModFileListSize = 10000;
    std::vector<std::string> ModFileList;
    int ModFileCount = 0;

    // ---- Public procedures ----------------------------------------------------------------
    // Each flag is on only when it is exactly "True".
    void cmdRefreshClick(const std::string& DontShowProgress, const std::string& DontChangeCaption,
                         const std::string& SkipEnnumeration);
    void lstModsClick() override;      // the selected mod's display
    void lstModsDblClick();            // install
    // The selected row's folder; none when the row names no folder below mods.
    std::optional<std::string> SelectedModFolder() const override;
    // The values the display read from ModInfo.txt (author, description, version, heading,
    // other), each empty where the display shows a stand-in text.
    std::array<std::string, 5> ModInfoValues;

    // ---- Controls (twips: left, top, width, height) ---------------------------------------
    forms::PictureBox picModsPic{*this, "picModsPic", Design().At(5, 0, 6855, 1335).Hidden()};
    forms::Label lblInvalidPic{*this, "lblInvalidPic",
        Design().Caption("Picture file is not a valid picture or it is corrupted.").At(30, 115, 6855, 1100).Hidden()};
    forms::ListBox lstMods{*this, "lstMods", Design().At(0, 60, 3795, 4740).Disabled().Sorted()};
    forms::ListBox lstSortItems{*this, "lstSortItems", Design().At(0, 0, 1215, 255).Hidden().Sorted()};
    forms::Label lblStats{*this, "lblStats", Design().Caption("Stats:").At(3900, 60, 1995, 255)};
    forms::Label lblCVNumOfFile{*this, "lblCVNumOfFile",
        Design().Caption("Number of files in Corvane Directory:").At(3900, 300, 2655, 195)};
    forms::Label lblCVNumOfFiles{*this, "lblCVNumOfFiles", Design().Caption("0").At(3900, 480, 1875, 195)};
    forms::Label lblModNumOfFiles{*this, "lblModNumOfFiles",
        Design().Caption("Number of files/folders in current mod: ").At(3900, 780, 2715, 195)};
    forms::Label lblModSize{*this, "lblModSize", Design().Caption("Size of current mod:").At(3900, 1080, 2775, 195)};
    forms::Label lblModMaker{*this, "lblModMaker", Design().Caption("Maker(s) of current mod:").At(3900, 1380, 1740, 195)};
    forms::Label lblModsMaker{*this, "lblModsMaker", Design().At(3900, 1620, 2775, 195)};
    forms::Label lblModDescription{*this, "lblModDescription", Design().Caption("Description:").At(3900, 1980, 1215, 195)};
    forms::Label lblModsDescription{*this, "lblModsDescription", Design().At(3900, 2160, 2835, 795)};
    forms::Label lblModsOtherHeading{*this, "lblModsOtherHeading", Design().Caption("Comments:").At(3900, 3060, 2835, 195)};
    forms::Label lblModsOther{*this, "lblModsOther", Design().At(3900, 3240, 2835, 975)};
    forms::Label lblModVersion{*this, "lblModVersion", Design().Caption("Version:").At(3900, 4380, 1215, 195)};
    forms::Label lblModsVersion{*this, "lblModsVersion", Design().At(3900, 4560, 2775, 195)};
    forms::ProgressBar pgbPercent{*this, "pgbPercent", Design().At(0, 4500, 3780, 285).Hidden().Range(0, 100)};
    forms::CommandButton cmdRefresh{*this, "cmdRefresh", Design().Caption(RefreshCaption).At(0, 4860, 3795, 495).Disabled()};
    forms::CommandButton cmdInstallMod{*this, "cmdInstallMod",
        Design().Caption(InstallCaption).At(3840, 4860, 1515, 495).Disabled().Default()};
    forms::CommandButton cmdUninstallMod{*this, "cmdUninstallMod", Design().Caption(UninstallCaption).At(5400, 4860, 1455, 495).Disabled()};
    forms::Timer timClickMod{*this, "timClickMod", Design().Interval(1000)};
    forms::Timer timRefreshModList{*this, "timRefreshModList", Design().Interval(1000)};

    // Manager menu
    forms::Menu menuSelector{*this, "menuSelector", Design().Caption("Mana&ger")};
    forms::Menu modChangeCVDirectory{*this, "modChangeCVDirectory", Design().Caption("C&hange CV Directory").Shortcut("Ctrl+H").In(menuSelector)};
    forms::Menu menuManagerCheckInstalledMods{*this, "menuManagerCheckInstalledMods",
        Design().Caption("Check currently installed mo&ds").Shortcut("Ctrl+D").In(menuSelector)};
    forms::Menu menuManagerFileInstaller{*this, "menuManagerFileInstaller", Design().Caption("&File installer").Shortcut("Ctrl+F").In(menuSelector)};
    forms::Menu menuManagerModFiles{*this, "menuManagerModFiles", Design().Caption("Find Modified/&New files").In(menuSelector)};
    forms::Menu menuManagerFindModifiedFiles{*this, "menuManagerFindModifiedFiles",
        Design().Caption("Open Find Modified/&New files").Shortcut("Ctrl+N").In(menuManagerModFiles)};
    forms::Menu menuManagerModFilesRecompile{*this, "menuManagerModFilesRecompile",
        Design().Caption("&Recompile definition file").In(menuManagerModFiles)};
    forms::Menu menuManagerInstallMapEditor{*this, "menuManagerInstallMapEditor", Design().Caption("Install map editor").Shortcut("Ctrl+P").In(menuSelector)};
    forms::Menu menuManagerOptions{*this, "menuManagerOptions", Design().Caption("Options").In(menuSelector)};
    forms::Menu menuManagerSmoothClose{*this, "menuManagerSmoothClose", Design().Caption("Smooth closing").Hidden().In(menuSelector)};
    forms::Menu menuManagerSmoothClosingXAxis{*this, "menuManagerSmoothClosingXAxis", Design().Caption("X Axis").Checked().In(menuManagerSmoothClose)};
    forms::Menu menuManagerSmoothClosingYAxis{*this, "menuManagerSmoothClosingYAxis", Design().Caption("Y Axis").Checked().In(menuManagerSmoothClose)};
    forms::Menu menuManagerSmoothClosingSimultaneous{*this, "menuManagerSmoothClosingSimultaneous", Design().Caption("Simultaneous").In(menuManagerSmoothClose)};
    forms::Menu menuManagerSmoothClosingMainWindowOnly{*this, "menuManagerSmoothClosingMainWindowOnly",
        Design().Caption("Main window only").Checked().In(menuManagerSmoothClose)};
    forms::Menu menuManagerSep1{*this, "menuManagerSep1", Design().Caption("-").In(menuSelector)};
    forms::Menu menuManagerLaunch{*this, "menuManagerLaunch", Design().Caption("&Launch").In(menuSelector)};
    forms::Menu menuManagerLaunchCV{*this, "menuManagerLaunchCV", Design().Caption("&Corvane").Shortcut("Ctrl+A").In(menuManagerLaunch)};
    forms::Menu menuManagerLaunchMapEditor{*this, "menuManagerLaunchMapEditor", Design().Caption("&Map Editor").In(menuManagerLaunch)};
    forms::Menu menuManagerLaunchSep1{*this, "menuManagerLaunchSep1", Design().Caption("-").In(menuManagerLaunch)};
    forms::Menu menuManagarLaunchCVDir{*this, "menuManagarLaunchCVDir", Design().Caption("Co&rvane Directory").In(menuManagerLaunch)};
    forms::Menu menuManagerLaunchTarvelleDir{*this, "menuManagerLaunchTarvelleDir", Design().Caption("&Tarvelle Directory").In(menuManagerLaunch)};
    forms::Menu menuManagerLaunchSep2{*this, "menuManagerLaunchSep2", Design().Caption("-").In(menuManagerLaunch)};
    forms::Menu menuManagerLaunchCU{*this, "menuManagerLaunchCU", Design().Caption("Corvane &Universe").In(menuManagerLaunch)};
    forms::Menu menuManagerLaunchCFC{*this, "menuManagerLaunchCFC", Design().Caption("Corvane &Fleet Command").In(menuManagerLaunch)};
    forms::Menu menuManagerLaunchLanthorn{*this, "menuManagerLaunchLanthorn", Design().Caption("L&anthorn").In(menuManagerLaunch)};
    forms::Menu menuManagerSep2{*this, "menuManagerSep2", Design().Caption("-").In(menuSelector)};
    forms::Menu menuQuit{*this, "menuQuit", Design().Caption("&Quit").In(menuSelector)};

    // Mod menu
    forms::Menu menuMod{*this, "menuMod", Design().Caption("&Mod")};
    forms::Menu menuModCompatablility{*this, "menuModCompatablility", Design().Caption("&Check Compatability").Shortcut("Ctrl+C").In(menuMod)};
    forms::Menu menuModEdit{*this, "menuModEdit", Design().Caption("&Edit ModInfo.txt file").In(menuMod)};
    forms::Menu menuModAnalyzeMod{*this, "menuModAnalyzeMod", Design().Caption("Analy&ze Mod Files").Shortcut("Ctrl+Z").In(menuMod)};
    forms::Menu menuModTechTree{*this, "menuModTechTree", Design().Caption("View Available &Tech Trees").Shortcut("Ctrl+T").In(menuMod)};
    forms::Menu menuModOpenOdfChecker{*this, "menuModOpenOdfChecker", Design().Caption("Open odf checker").Shortcut("Ctrl+K").In(menuMod)};
    forms::Menu menuModSep1{*this, "menuModSep1", Design().Caption("-").In(menuMod)};
    forms::Menu menuModCurrentMod{*this, "menuModCurrentMod", Design().Caption("Current Mod").In(menuMod)};
    forms::Menu menuModInstall{*this, "menuModInstall", Design().Caption("&Install Mod").Shortcut("Ctrl+I").In(menuModCurrentMod)};
    forms::Menu menuModRefreshModList{*this, "menuModRefreshModList", Design().Caption("&Refresh Mod List").Shortcut("Ctrl+R").In(menuModCurrentMod)};
    forms::Menu menuModUninstall{*this, "menuModUninstall", Design().Caption("&Uninstall Mod").Shortcut("Ctrl+U").In(menuModCurrentMod)};
    forms::Menu menuModCurrentModRemoveMod{*this, "menuModCurrentModRemoveMod", Design().Caption("Rem&ove mod").Shortcut("Del").In(menuModCurrentMod)};
    forms::Menu menuModCurrentModSep1{*this, "menuModCurrentModSep1", Design().Caption("-").In(menuModCurrentMod)};
    forms::Menu menuModCurrentModViewReadme{*this, "menuModCurrentModViewReadme", Design().Caption("Vie&w mod's readme").Shortcut("Ctrl+W").In(menuModCurrentMod)};
    forms::Menu menuModCurrentModSep2{*this, "menuModCurrentModSep2", Design().Caption("-").In(menuModCurrentMod)};
    forms::Menu menuModCurrentModOpen{*this, "menuModCurrentModOpen", Design().Caption("Open directory").Shortcut("Ctrl+O").In(menuModCurrentMod)};
    forms::Menu menuModCurrentModSubfolders{*this, "menuModCurrentModSubfolders", Design().Caption("Make su&bfolders").Shortcut("Ctrl+B").In(menuModCurrentMod)};
    forms::Menu menuModCurrentModRemoveSubfolders{*this, "menuModCurrentModRemoveSubfolders",
        Design().Caption("Remove &subfolders").Shortcut("Ctrl+S").In(menuModCurrentMod)};
    forms::Menu menuModSep2{*this, "menuModSep2", Design().Caption("-").In(menuMod)};
    forms::Menu menuModMakeNewFolder{*this, "menuModMakeNewFolder", Design().Caption("&Make new mod folder").Shortcut("Ctrl+M").In(menuMod)};

    // Help menu
    forms::Menu menuHelp{*this, "menuHelp", Design().Caption("&Help")};
    forms::Menu menuHelpAbout{*this, "menuHelpAbout", Design().Caption("&About").Shortcut("F1").In(menuHelp)};
    forms::Menu menuHelpViewReadme{*this, "menuHelpViewReadme", Design().Caption("&View Readme").Shortcut("Ctrl+V").In(menuHelp)};
    forms::Menu menuHelpSep1{*this, "menuHelpSep1", Design().Caption("-").In(menuHelp)};
    forms::Menu menuHelpChanges{*this, "menuHelpChanges", Design().Caption("Changes from &last release").Shortcut("Ctrl+L").In(menuHelp)};

    // modMisc::MainWindow
    forms::Menu& menuHelpItem() override { return menuHelp; }
    forms::Menu& menuSelectorItem() override { return menuSelector; }
    forms::Menu& menuModItem() override { return menuMod; }
    forms::Menu& SmoothXAxis() override { return menuManagerSmoothClosingXAxis; }
    forms::Menu& SmoothYAxis() override { return menuManagerSmoothClosingYAxis; }
    forms::Menu& SmoothSimultaneous() override { return menuManagerSmoothClosingSimultaneous; }
    forms::Menu& SmoothMainWindowOnly() override { return menuManagerSmoothClosingMainWindowOnly; }
    forms::ListBox& ModList() override { return lstMods; }
    forms::Label& ModsMakerLabel() override { return lblModsMaker; }
    forms::Label& ModsDescriptionLabel() override { return lblModsDescription; }
    forms::Label& ModsOtherHeadingLabel() override { return lblModsOtherHeading; }
    forms::Label& ModsOtherLabel() override { return lblModsOther; }
    forms::Label& ModsVersionLabel() override { return lblModsVersion; }
    forms::CommandButton& RefreshButton() override { return cmdRefresh; }
    forms::CommandButton& InstallButton() override { return cmdInstallMod; }
    forms::CommandButton& UninstallButton() override { return cmdUninstallMod; }
    forms::Timer& AutoRefreshTimer() override { return timRefreshModList; }

protected:
    void Form_Load() override;                                  // start-up
    void Form_QueryUnload(bool& cancel, int unloadMode) override; // shutdown

private:
    // frmSelector.cpp
    bool EnsureModsFolder();           // true when the folder was missing
    int FillModList(forms::ListControl& list, bool alsoEditor);  // returns the number of mods
    void RefillInstalledList();
    void CountGameFilesAtStart();
    void CountGameFiles(bool showProgress, bool showCount);
    void lstMods_Click();
    void lstMods_KeyPress(int& keyAscii);
    void lstMods_MouseDown(int button, int shift, forms::Twips x, forms::Twips y);
    void timClickMod_Timer();
    void timRefreshModList_Timer();
    void menuQuit_Click();
    void modChangeCVDirectory_Click();
    void menuManagerCheckInstalledMods_Click();
    void menuModEdit_Click();
    void menuHelpAbout_Click();
    void menuHelpViewReadme_Click();
    void menuHelpChanges_Click();
    void menuManagerFileInstaller_Click();
    void menuModOpenOdfChecker_Click();

    // frmSelectorLaunch.cpp
    void WireLaunchCommands();
    void ShowLinkCaptions();
    void menuSelector_Click();
    void menuManagerLaunchCV_Click();
    void menuManagerLaunchMapEditor_Click();
    void menuManagerInstallMapEditor_Click();
    bool GameExecutableFound() const;
    bool MapEditorSwitchedOn() const;
    // Each refuses with its box and returns false (or nullopt) where the launch must stop.
    bool CheckGameExecutable();
    std::optional<std::string> BatchShortPath();
    bool WriteBatchFile(const std::string& path, const std::vector<std::string>& lines);
    void StartBatch(const std::string& path);
    void menuModAnalyzeMod_Click();

    // frmSelectorDisplay.cpp
    void ShowNoModSelected();
    void ShowModSize(const std::string& modFolder);
    int CountModFiles(const std::string& modFolder);
    void ShowModPicture(const std::string& modFolder);
    void ShowModInfoFields(const std::string& modFolder);
    void MirrorIntoEditor();
    void ApplyPictureLayout(bool withPicture);
    void ShowReadmeItem(const std::string& modFolder);
    // Plain files of a listing ("." and ".." dropped); whether a listing holds exactly `name`.
    static std::vector<std::string> PlainFiles(const std::string& pattern);
    static bool ListsExactly(const std::string& path, const std::string& name, int attr);

    // frmSelectorInstall.cpp
    void UninstallSelectedMod();
    std::string DisplayName() const;
    struct ModFile {
        int entry;          // index into FolderNames
        std::string name;
    };
    struct Places;          // the folders and files one command works on
    bool SelectionIsAMod();
    // The row a question was asked about, and its mod path.
    struct Selection {
        std::string row, modPath;
    };
    Selection CurrentSelection() const;
    bool StillSelected(const Selection& asked);  // else M5
    bool RefreshKeepsSelection(forms::CommandButton& button, forms::Menu& item, const Selection& asked);
    bool BackupIsALink(const std::string& mod, const std::string& name);  // after telling the user
    bool GameFolderIsThere();  // else after telling the user
    bool ModFolderIsTheGames(const std::string& mod, const std::string& name);  // after telling the user
    forms::Twips ShowProgressBar();    // returns the list's height before
    void SetProgress(double done, double total);
    void EndCommand(forms::CommandButton& button, forms::Menu& item, const char* caption);
    void MakeInstallFolders(const std::string& mod);
    void RecordAddedFiles(Places& places);
    void CopyModIntoGame(Places& places);
    bool InstallFile(Places& places, const ModFile& f, bool byMoving);
    void RemoveEmptyInstallFolders(Places& places);
    void RemoveEmptyGameFolders();
    void FillModFileList(const std::vector<ModFile>& files);
    void DeleteModFilesFromGame(Places& places, bool toldAllGo);
    bool RestoreBackups(Places& places, bool mayMove);  // false: one failed
    void DeleteBackups(Places& places);
    void RemoveBackupFolder(Places& places);

    // frmSelectorCurrentMod.cpp
    void WireCurrentModCommands();     // the items' handlers, from the constructor
    bool RemovalDeletesABackup(const std::string& modFolder, bool withAddons) const;
    void RemoveSelectedMod();
    void DeleteKnownFiles(const std::string& modFolder);
    void DeleteModFolder(const std::string& modFolder);
    void menuModCurrentModOpen_Click();
    void menuModCurrentModViewReadme_Click();
    void menuModCurrentModSubfolders_Click();
    void menuModCurrentModRemoveSubfolders_Click();
    void menuModMakeNewFolder_Click();
    bool MakeModFolder(const std::string& name);   // false: N4, the name cannot be made
    // The first root file whose name holds "readme" and that is no program, or none.
    static std::optional<std::string> FindReadme(const std::string& modFolder);
};

}  // namespace library

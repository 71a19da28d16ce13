// The main window's start-up, shutdown, list refresh, list events, timers and window openers.

#include "library/frmSelector.h"

#include <cmath>
#include <string>
#include <vector>

#include "audit/DefinitionFile.h"
#include "audit/frmFindModifiedFiles.h"
#include "audit/frmOdfChecker.h"
#include "common/modMisc.h"
#include "forms/Forms.h"
#include "installer/frmInstaller.h"
#include "inspect/frmCompatability.h"
#include "inspect/frmTechTree.h"
#include "inspect/frmAnalyzer.h"
#include "library/Program.h"
#include "library/frmChangeCVDir.h"
#include "library/frmEditModInfo.h"
#include "library/frmAbout.h"
#include "library/frmChanges.h"
#include "library/frmInstalledMods.h"
#include "library/frmOptions.h"
#include "library/frmReadme.h"
#include "platform/Platform.h"

namespace library {

using modMisc::PassOver;
namespace {

using modMisc::TrueText;
const char* const RegistryKey = "Software\\Kelbrix\\Orvanth Corvane\\v1.0";
using modMisc::ModInfoNotFound;

using plat::FirstListed;

std::string WholeNumber(double value) { return std::to_string(std::llround(value)); }

bool SameRows(const forms::ListControl& a, const forms::ListControl& b) {
    if (a.ListCount() != b.ListCount()) return false;
    for (int i = 0; i < a.ListCount(); ++i)
        if (a.List(i) != b.List(i)) return false;
    return true;
}

void SilentRefresh() { frmSelector().cmdRefreshClick(TrueText, TrueText, TrueText); }

}  // namespace

FrmSelector::FrmSelector()
    : MainWindow("frmSelector", Design().Caption("Tarvelle - Loading").At(4185, 2685, 6870, 5370), 120, 780) {
    modMisc::SetMain(this);
    WireLaunchCommands();
    menuManagerOptions.onClick = [] { modMisc::ShowFaded(frmOptions()); };   // never ticked
    menuHelpAbout.onClick = [this] { menuHelpAbout_Click(); };
    menuHelpViewReadme.onClick = [this] { menuHelpViewReadme_Click(); };
    menuHelpChanges.onClick = [this] { menuHelpChanges_Click(); };

    lstMods.onClick = [this] { lstMods_Click(); };
    lstMods.onDblClick = [this] { lstModsDblClick(); };
    lstMods.onKeyPress = [this](int& key) { lstMods_KeyPress(key); };
    lstMods.onMouseDown = [this](int button, int shift, forms::Twips x, forms::Twips y) {
        lstMods_MouseDown(button, shift, x, y);
    };
    cmdRefresh.onClick = [this] { cmdRefreshClick("", "", ""); };
    cmdInstallMod.onClick = [this] { lstModsDblClick(); };
    cmdUninstallMod.onClick = [this] { UninstallSelectedMod(); };
    timClickMod.onTimer = [this] { timClickMod_Timer(); };
    timRefreshModList.onTimer = [this] { timRefreshModList_Timer(); };

    menuModInstall.onClick = [this] { lstModsDblClick(); };
    menuModUninstall.onClick = [this] { UninstallSelectedMod(); };
    menuModRefreshModList.onClick = [this] { cmdRefreshClick("", "", ""); };
    menuQuit.onClick = [this] { menuQuit_Click(); };
    modChangeCVDirectory.onClick = [this] { modChangeCVDirectory_Click(); };
    menuManagerCheckInstalledMods.onClick = [this] { menuManagerCheckInstalledMods_Click(); };
    menuManagerFileInstaller.onClick = [this] { menuManagerFileInstaller_Click(); };
    menuModOpenOdfChecker.onClick = [this] { menuModOpenOdfChecker_Click(); };
    menuModEdit.onClick = [this] { menuModEdit_Click(); };
    WireCurrentModCommands();
    menuManagerModFilesRecompile.onClick = [] { audit::RecompileDefinitionFile(); };
    menuManagerFindModifiedFiles.onClick = [this] {
        modMisc::OpenToolWindow(audit::frmFindModifiedFiles(), menuManagerFindModifiedFiles);
    };
    menuModCompatablility.onClick = [this] {
        menuModCompatablility.SetChecked(true);
        modMisc::ShowFaded(inspect::frmCompatability());
    };
    menuModTechTree.onClick = [this] {
        menuModTechTree.SetChecked(true);
        modMisc::ShowFaded(inspect::frmTechTree());
    };
    menuModAnalyzeMod.onClick = [this] { menuModAnalyzeMod_Click(); };
}


// ---- Start-up and shutdown ----------------------------------------------------------------

void FrmSelector::Form_Load() {
    if (!plat::Host().instance.Acquire()) {
        forms::MsgBox("Warning: Previous instance of application detected. Aborting load.",
                      forms::vbOKOnly | forms::vbCritical, "Warning!");
        forms::App().End();
    }
    PassOver([&] { SetIcon(plat::ProgramIcon()); });
    PassOver([&] {
        modMisc::SetTransparency(*this, 1);
        Show();
        Refresh();
        if (State() == forms::WindowState::Maximized) SetState(forms::WindowState::Normal);
    });
    PassOver([&] { CVDirectory = modMisc::GetRegString("HKEY_LOCAL_MACHINE", RegistryKey, "INSTALLPATH", ""); });
    PassOver([&] {
        ModSelectorDirectory = plat::Host().ExeFolder();
        if (ModSelectorDirectory.size() == 3) ModSelectorDirectory.resize(2);  // "D:\" -> "D:"
    });
    // Without a Windows path of its own folder the tool would list no mods and say nothing.
    if (ModSelectorDirectory.empty()) {
        forms::MsgBox("Tarvelle's folder " + plat::Host().exeFolderHostPath + " lies on no drive of the Wine prefix " +
                          plat::Host().winePrefixHostPath + ".",
                      forms::vbOKOnly | forms::vbCritical);
        forms::App().End();
    }
    PassOver([&] { EnsureModsFolder(); });
    PassOver([&] {
        FillModList(lstMods, false);
        modMisc::AddAddonsToList(lstMods);
    });
    PassOver([&] {
        lblModsDescription.SetCaption(ModInfoNotFound);
        lblModsVersion.SetCaption(ModInfoNotFound);
        lblModsMaker.SetCaption(ModInfoNotFound);
        lblModNumOfFiles.SetCaption("Number of files in current mod:");
        lblModsOther.SetCaption(ModInfoNotFound);
        lblModsOtherHeading.SetCaption("Other: ");
        Refresh();
    });
    PassOver([] { modMisc::FillFolderNames(); });
    // The file-system service is the platform's own; there is nothing to create here.
    PassOver([&] {
        if (lstMods.List(0) != modMisc::NoModsRow) lstMods.SetText(lstMods.List(0));
    });
    PassOver([&] {
        TotalFilesA = 0;
        cmdRefreshClick(TrueText, TrueText, TrueText);
    });
    PassOver([] { modMisc::ReadEffectSettings(); });
    PassOver([&] { ShowLinkCaptions(); });
    PassOver([&] { modMisc::FadeIn(*this, StoppedAt); });  // an intensity of 0 becomes 255 here
    PassOver([&] { CountGameFilesAtStart(); });
    PassOver([&] { SetCaption("Tarvelle"); });
    PassOver([&] {
        if (!CVDirectory.empty() && !FirstListed(CVDirectory).empty()) return;
        lblCVNumOfFiles.SetCaption("(CV folder not found)");
        CVDirectory = modMisc::NotFoundDirectory;
        forms::MsgBox("Pause");
        FrmChangeCVDir& chooser = frmChangeCVDir();
        modMisc::ShowFaded(chooser);
        chooser.Hide();
        chooser.Show(forms::ShowMode::Modal);  // cannot be left without a folder; Cancel ends
    });
}

// The count shown while the window fades in; lets pending events run after each folder.
void FrmSelector::CountGameFilesAtStart() {
    // An unknown game folder is counted as nothing; the not-found text replaces the number anyway.
    if (!CVDirectory.empty()) {
        modMisc::CountKnownFolders(CVDirectory, [&](int, std::int16_t count) {
            PassOver([&] {
                TotalFilesA += count;
                lblCVNumOfFiles.SetCaption(WholeNumber(TotalFilesA));
                lblCVNumOfFiles.Refresh();
                forms::DoEvents();
            });
        });
    }
    lblCVNumOfFiles.SetCaption(WholeNumber(TotalFilesA));
    TotalFilesA = 0;
}

void FrmSelector::Form_QueryUnload(bool& cancel, int unloadMode) {
    PassOver([&] {
        timRefreshModList.SetEnabled(false);
        modMisc::SmoothClose(*this);
        // A copy: fading lets events run, and they may load or unload windows. One closed
        // meanwhile is passed over; asking whether it is visible would load it again.
        const std::vector<forms::Form*> windows = forms::App().LoadedForms();
        for (forms::Form* w : windows)
            if (w->IsLoaded() && w->Visible() && w->Name() != "frmSelector") modMisc::FadeOut(*w);
        modMisc::FadeOut(*this);
    });
    forms::App().End();
}

void FrmSelector::menuQuit_Click() { forms::App().End(); }

// ---- The mods folder and the mod list -----------------------------------------------------

// Creates <program folder>\mods when missing and forces its stored name to lower case.
bool FrmSelector::EnsureModsFolder() {
    std::string stored = FirstListed(ModsFolder());
    const bool missing = stored.empty();
    if (missing) {
        plat::MkDir(ModsFolder());
        stored = FirstListed(ModsFolder());
    }
    if (!stored.empty() && stored != "mods") plat::Name(ModSelectorDirectory + "\\" + stored, ModsFolder());
    return missing;
}

// The mod rows: every sub-folder of mods, without addon rows. The editor's combo box gets the
// same names while the editor is open.
int FrmSelector::FillModList(forms::ListControl& list, bool alsoEditor) {
    list.Clear();
    const auto names = modMisc::ListModFolders();
    list.AddItems(names);
    if (alsoEditor) frmEditModInfo().cboMod.AddItems(names);
    return static_cast<int>(names.size());
}

// The game's files in the known folders, for the refresh; without events in between.
void FrmSelector::CountGameFiles(bool showProgress, bool showCount) {
    TotalFilesA = 0;
    modMisc::ForEachKnownFolder([&](int i, const std::string& known) {
        PassOver([&] {
            if (showProgress) pgbPercent.SetValue(i / static_cast<double>(modMisc::FolderCount) * 100);
            TotalFilesA += PlainFiles(CVDirectory + "\\" + known + "*").size();
        });
    });
    if (showCount) lblCVNumOfFiles.SetCaption(WholeNumber(TotalFilesA));
}

void FrmSelector::RefillInstalledList() {
    FrmInstalledMods& installed = frmInstalledMods();
    // Touching its list would load it, and loading builds the list from these very rows (the
    // first load enables us); a second build would only clear the selection that load made.
    // A first row that reads like the no-mods row makes the load list nothing: that one builds.
    if (!installed.IsLoaded() && lstMods.List(0) != modMisc::NoModsRow) {
        installed.Load();
        installed.lstCurrentMods.SetListIndex(-1);
    } else {
        installed.ListInstalledOf(lstMods);
    }
    if (installed.Visible()) installed.lstCurrentMods.SetText(lstMods.Text());
}

void FrmSelector::cmdRefreshClick(const std::string& DontShowProgress, const std::string& DontChangeCaption,
                                  const std::string& SkipEnnumeration) {
    const bool quietProgress = DontShowProgress == TrueText;
    const bool quietCaption = DontChangeCaption == TrueText;
    const bool skipCount = SkipEnnumeration == TrueText;

    if (!quietCaption) {
        cmdRefresh.SetEnabled(false);
        menuModRefreshModList.SetEnabled(false);
        lstMods.SetEnabled(false);
        SetPointer(forms::MousePointer::Hourglass);
    }
    PassOver([&] { EnsureModsFolder(); });
    PassOver([&] {
        if (frmEditModInfo().Visible()) frmEditModInfo().cboMod.Clear();
    });
    const std::string selected = lstMods.Text();
    const forms::Twips listHeight = lstMods.Height();

    if (!skipCount) {
        if (!quietCaption) cmdRefresh.SetCaption("Counting files");
        if (!quietProgress) {
            PassOver([&] {
                lstMods.SetHeight(listHeight - pgbPercent.Height());
                pgbPercent.SetVisible(true);
                Refresh();
            });
        }
        CountGameFiles(!quietProgress, !quietCaption);
    }
    pgbPercent.SetVisible(false);
    lstMods.SetHeight(listHeight);
    if (!quietCaption) cmdRefresh.SetCaption("Refresing mod list");

    PassOver([&] { FillModList(lstMods, frmEditModInfo().Visible()); });
    PassOver([&] {
        if (inspect::frmAnalyzer().Visible()) inspect::frmAnalyzer().SetUpFolders();
    });
    PassOver([&] { modMisc::AddAddonsToList(lstMods); });
    PassOver([&] { RefillInstalledList(); });

    // The row selected before comes back while its folder is still there; an addon row by its text.
    PassOver([&] {
        for (const auto& name : plat::List(ModsFolder() + "\\*", plat::vbDirectory))
            if (name == selected && lstMods.Text() != selected) lstMods.SetText(selected);
    });
    if (modMisc::IsAddonRow(selected)) lstMods.SetText(selected);
    if (lstMods.ListIndex() < 0) lstMods.SetText(lstMods.List(0));
    if (lstMods.ListCount() == 0) lstMods.AddItem(modMisc::NoModsRow);

    SetPointer(forms::MousePointer::Default);
    if (!quietCaption) {
        cmdRefresh.SetCaption(RefreshCaption);
        cmdRefresh.SetEnabled(true);
        lstMods.SetEnabled(true);
        menuModRefreshModList.SetEnabled(true);
    }
    PassOver([&] {
        if (frmInstalledMods().Visible()) frmInstalledMods().lstCurrentMods.SetText(lstMods.Text());
    });
    // Once more, so that the buttons and the display show the state after the refresh.
    lstMods.SetText(lstMods.Text());
}

// ---- List events --------------------------------------------------------------------------

void FrmSelector::lstMods_Click() {
    PassOver([&] {
        const std::string modPath = modMisc::ModPathOrEmpty(lstMods, lstMods.ListIndex());
        // Any entry named Backup, in any case, enables uninstall.
        cmdUninstallMod.SetEnabled(!FirstListed(ModsFolder() + "\\" + modPath + "\\" + modMisc::BackupFolder).empty());
        cmdInstallMod.SetEnabled(true);
    });
    lstModsClick();
}

void FrmSelector::lstMods_KeyPress(int& keyAscii) {
    if (keyAscii == 13) lstModsDblClick();
    else if (keyAscii == 8) UninstallSelectedMod();
}

void FrmSelector::lstMods_MouseDown(int button, int shift, forms::Twips x, forms::Twips y) {
    if (button != forms::vbRightButton) return;
    // The list's height is taken as 24 rows.
    const double rowHeight = lstMods.Height() / 24.0;
    if (rowHeight <= 0) return;
    const int row = static_cast<int>(std::floor(y / rowHeight)) + lstMods.TopIndex();
    lstMods.SetText(lstMods.List(row));
    forms::App().PopupMenu(menuModCurrentMod, &menuModInstall);
}

// ---- Timers -------------------------------------------------------------------------------

void FrmSelector::timClickMod_Timer() {
    timClickMod.SetEnabled(false);  // one shot
    lstModsClick();
}

// The change detector: lists mods into the hidden list and refreshes when the lists differ.
void FrmSelector::timRefreshModList_Timer() {
    PassOver([&] { timRefreshModList.SetInterval(State() == forms::WindowState::Normal ? 1000 : 10000); });
    PassOver([&] {
        if (EnsureModsFolder()) SilentRefresh();
    });
    PassOver([&] {
        // No mod folders and not even "." listed: the folder is gone.
        if (FillModList(lstSortItems, false) == 0 && FirstListed(ModsFolder() + "\\").empty()) SilentRefresh();
        modMisc::AddAddonsToList(lstSortItems);
    });
    // With no mods the main list holds the no-mods row and this list nothing: a refresh every tick.
    PassOver([&] {
        if (!SameRows(lstMods, lstSortItems)) SilentRefresh();
    });
}

// ---- Window openers -----------------------------------------------------------------------

void FrmSelector::modChangeCVDirectory_Click() {
    modChangeCVDirectory.SetChecked(true);
    modMisc::ShowFaded(frmChangeCVDir());
}

// The display runs before the editor shows: an editor already open gets the selected mod's texts.
void FrmSelector::menuModEdit_Click() {
    menuModEdit.SetChecked(true);
    lstModsClick();
    modMisc::ShowFaded(frmEditModInfo());
}

// The About window fades itself in while it loads; an open one only comes to the front.
void FrmSelector::menuHelpAbout_Click() {
    menuHelpAbout.SetChecked(true);
    frmAbout().Show();
}

void FrmSelector::menuHelpViewReadme_Click() {
    menuHelpViewReadme.SetChecked(true);
    modMisc::ShowFaded(frmReadme());
}

void FrmSelector::menuHelpChanges_Click() {
    menuHelpChanges.SetChecked(true);
    modMisc::ShowFaded(frmChanges());
}

void FrmSelector::menuManagerCheckInstalledMods_Click() {
    modMisc::OpenToolWindow(frmInstalledMods(), menuManagerCheckInstalledMods);
}

void FrmSelector::menuManagerFileInstaller_Click() {
    modMisc::OpenToolWindow(installer::frmInstaller(), menuManagerFileInstaller);
}

void FrmSelector::menuModOpenOdfChecker_Click() {
    menuModOpenOdfChecker.SetChecked(true);
    // Loads the checker hidden; a game without an odf folder leaves its folder list as it is.
    audit::frmOdfChecker().dirDirectory.SetPath(CVDirectory + "\\odf");
    modMisc::ShowFaded(audit::frmOdfChecker());
}

void FrmSelector::menuModAnalyzeMod_Click() {
    menuModAnalyzeMod.SetChecked(true);
    inspect::frmAnalyzer().SetUpFolders();   // loads the window hidden
    modMisc::OpenToolWindow(inspect::frmAnalyzer(), menuModAnalyzeMod);
}

}  // namespace library

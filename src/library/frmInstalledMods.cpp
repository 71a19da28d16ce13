#include "library/frmInstalledMods.h"

#include "common/modMisc.h"
#include "library/Program.h"
#include "platform/Platform.h"

namespace library {

using modMisc::PassOver;
namespace {

// The refresh and this window agree on what counts as installed: the entry must be stored
// exactly as "Backup" (install and uninstall are more lenient about the case).
std::vector<bool> HoldBackups(const forms::ListControl& mods) {
    std::vector<std::string> backups;
    for (int i = 0; !mods.List(i).empty(); ++i)
        backups.push_back(modMisc::Main().ModsFolder() + "\\" + modMisc::ModPathOrEmpty(mods, i) + "\\" +
                          modMisc::BackupFolder);
    return plat::Files().ListAsWritten(backups);
}

}  // namespace

FrmInstalledMods::FrmInstalledMods()
    : Form("frmInstalledMods", Design().Caption("Installed Mods").At(11250, 2685, 3795, 3420)) {}

void FrmInstalledMods::ListInstalledOf(const forms::ListControl& mods) {
    lstCurrentMods.Clear();
    const std::vector<bool> installed = HoldBackups(mods);
    for (int i = 0; i < static_cast<int>(installed.size()); ++i)
        if (installed[i]) lstCurrentMods.AddItem(mods.List(i));
    if (lstCurrentMods.ListCount() == 0) lstCurrentMods.AddItem(modMisc::NoModsRow);
}

void FrmInstalledMods::BuildInstalledList() {
    auto& main = modMisc::Main();
    PassOver([&] { SetIcon(main.Icon()); });
    if (main.ModList().List(0) == modMisc::NoModsRow) {
        lstCurrentMods.Clear();
        lstCurrentMods.AddItem(modMisc::NoModsRow);
        return;
    }
    PassOver([&] { ListInstalledOf(main.ModList()); });
    if (!IsItLoaded) {
        // The main window's controls stay off until the first list of the run is complete.
        main.InstallButton().SetEnabled(true);
        main.UninstallButton().SetEnabled(true);
        main.RefreshButton().SetEnabled(true);
        main.ModList().SetEnabled(true);
        IsItLoaded = true;
    }
    lstCurrentMods.SetListIndex(0);
}

void FrmInstalledMods::Form_Load() { BuildInstalledList(); }

void FrmInstalledMods::Form_Activate() { BuildInstalledList(); }

void FrmInstalledMods::Form_QueryUnload(bool& cancel, int unloadMode) {
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuManagerCheckInstalledMods"));
}

}  // namespace library

#include "library/frmChangeCVDir.h"

#include "common/modMisc.h"
#include "library/Program.h"
#include "platform/Platform.h"

namespace library {

using modMisc::PassOver;
namespace {

bool NoGameFolder() { return modMisc::Main().CVDirectory == modMisc::NotFoundDirectory; }

using plat::FirstListed;

std::string InfoText() {
    return "Info: This is the directory that the mod(s) will be installed to. " +
           plat::Host().ExeFolder().substr(0, 3) +
           "Program Files\\Kelbrix\\Orvanth Corvane is the default one. CV Tarvelle automatically detects "
           "where Corvane is installed, so only change this if you know the directory is wrong or if you "
           "have another copy of CV that you want the mod(s) to be installed in. PS: It is case sensative.";
}

}  // namespace

FrmChangeCVDir::FrmChangeCVDir()
    : Form("frmChangeCVDir", Design().Caption("Change CV Directory").At(4372, 3367, 6495, 4335)) {
    cmdApply.onClick = [this] { cmdApply_Click(); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    dirListBox.onChange = [this] { dirListBox_Change(); };
    txtDir.onChange = [this] { txtDir_Change(); };
}

void FrmChangeCVDir::Form_Load() {
    auto& main = modMisc::Main();
    PassOver([&] { SetIcon(main.Icon()); });
    PassOver([&] { modMisc::SetTransparency(*this, 1); });
    PassOver([&] { lblChangeCVInfo.SetCaption(InfoText()); });
    lblCurrent.SetCaption(main.CVDirectory);
    txtDir.SetText("Attempting to find directory. Please wait...");
    cmdApply.SetEnabled(false);
    Show();
    Refresh();
    PassOver([&] {
        if (NoGameFolder())
            SearchProgramDrive();
        else if (!FirstListed(main.CVDirectory).empty())
            dirListBox.SetPath(main.CVDirectory);
        else
            dirListBox.SetPath(main.ModSelectorDirectory);
    });
}

// Looks for the game's executable on the drive the tool lies on; blocks until done.
void FrmChangeCVDir::SearchProgramDrive() {
    const std::string drive = plat::Files().DriveOf(modMisc::Main().ModSelectorDirectory);
    const std::string found = modMisc::FindFileInTree(drive + "\\", modMisc::GameExe);
    if (const auto cut = plat::CutAtLastBackslash(found))
        dirListBox.SetPath(cut->folder);
    else
        txtDir.SetText("Unable to find directory. Please locate manually/install Corvane.");
}

// The common part of Apply and OK. Only the last name's case is checked: the listing returns
// it as stored, so a typed name in another case, or a wildcard, does not match it.
FrmChangeCVDir::Check FrmChangeCVDir::CheckFolder() {
    std::string t = txtDir.Text();
    if (!t.empty() && t.back() == '\\') {
        t.pop_back();
        txtDir.SetText(t);
    }
    const auto cut = plat::CutAtLastBackslash(t);
    const std::string lastPart = cut ? cut->name : std::string();
    if (lastPart.empty()) {
        forms::App().Beep();
        return {};
    }
    auto& main = modMisc::Main();
    Check result{false, false};
    PassOver([&] {
        if (FirstListed(t) == lastPart && t != main.CVDirectory) {
            main.CVDirectory = t;
            lblCurrent.SetCaption(t);
            result.accepted = true;
        }
    });
    return result;
}

void FrmChangeCVDir::cmdApply_Click() {
    const Check check = CheckFolder();
    if (check.accepted) cmdApply.SetEnabled(false);
    // Fails for the not-found text, which names no folder; the list then stays where it is.
    if (!check.lastPartEmpty) dirListBox.SetPath(modMisc::Main().CVDirectory);
}

void FrmChangeCVDir::cmdOK_Click() {
    // Closing is refused while no folder is known, so the window may stay open.
    if (!CheckFolder().lastPartEmpty) Unload();
}

void FrmChangeCVDir::cmdCancel_Click() {
    if (NoGameFolder()) forms::App().End();
    Unload();
}

void FrmChangeCVDir::Form_QueryUnload(bool& cancel, int unloadMode) {
    if (NoGameFolder()) {
        cancel = true;
        return;
    }
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("modChangeCVDirectory"));
}

void FrmChangeCVDir::dirListBox_Change() { txtDir.SetText(dirListBox.Path()); }

void FrmChangeCVDir::txtDir_Change() { cmdApply.SetEnabled(true); }

}  // namespace library

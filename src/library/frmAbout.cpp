#include "library/frmAbout.h"

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "platform/Platform.h"

namespace library {

std::string VersionText() {
    const plat::Version v = plat::ProgramVersion();
    return "Version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}

FrmAbout& frmAbout() { return forms::Instance<FrmAbout>(); }

FrmAbout::FrmAbout() : Form("frmAbout", Design().At(4560, 3300, 5730, 3210)) {
    cmdOK.onClick = [this] { Unload(); };
}

void FrmAbout::Form_Load() {
    modMisc::PassOver([&] {
        SetIcon(modMisc::Main().Icon());
        picIcon.SetPicture(modMisc::Main().Icon());
        SetCaption("About Tarvelle");
        lblVersion.SetCaption(VersionText());
        lblTitle.SetCaption("Name: Orvanth: Corvane Tarvelle");
        modMisc::ShowFaded(*this);
    });
}

void FrmAbout::Form_QueryUnload(bool& cancel, int unloadMode) {
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuHelpAbout"));
}

}  // namespace library

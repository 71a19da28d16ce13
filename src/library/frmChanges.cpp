#include "library/frmChanges.h"

#include <string>

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "library/frmAbout.h"

namespace library {
namespace {

constexpr const char* Changes[FrmChanges::ChangeCount] = {
    "- Added 'find modified/new files' window. It should really help modders. See readme.",
    "- Added file operations to 'find modified/new files'.",
    "- Added view selection to 'find modified/new files'.",
    "- Added progress bars to file commands.",
    "- Made modified/new file scan faster.",
    "- Fixed small maximization error.",
    "- Made modified/new file scan use less resources.",
    "- Massively sped up the find modified/new files scan.",
    "- Added launch ---> map editor function.",
    "- Added fading (Win 2K/XP only).",
    "- Added smooth closing (consolation to users with Win98 and below).",
    "- Added odf checker.",
    "- Added status to odf checker.",
    "- Updated readme.",
    "- Fixed small display bug in status of odf checker.",
    "- Fixed bug in launch map editor function.",
    "- Added options window. The menus ended up getting too cluttered.",
    "- Small fix in odf checker. See readme note for non-main directory checking though.",
    "- Disabled uninstall button unless the mod is installed (override by deleting backup dir).",
    "- Disabled install button unless mod is not installed (override by deleting backup dir).",
};

}  // namespace

FrmChanges& frmChanges() { return forms::Instance<FrmChanges>(); }

FrmChanges::FrmChanges() : Form("frmChanges", Design().Caption("Changes from last release").At(4320, 2400, 6255, 5730)) {
    for (int k = 1; k <= ChangeCount; ++k) {
        const forms::Twips width = k == 19 ? 6075 : 6015;
        lblChanges[k - 1] = std::make_unique<forms::Label>(
            *this, "lblChanges" + std::to_string(k), Design().Caption(Changes[k - 1]).At(120, 420 + 240 * (k - 1), width, 195));
    }
    OKButton.onClick = [this] { Unload(); };
}

void FrmChanges::Form_Load() {
    modMisc::PassOver([&] {
        lblVersion.SetCaption(VersionText());
        SetIcon(modMisc::Main().Icon());
    });
}

void FrmChanges::Form_QueryUnload(bool& cancel, int unloadMode) {
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuHelpChanges"));
}

}  // namespace library

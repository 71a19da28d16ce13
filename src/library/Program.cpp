#include "library/Program.h"

#include "forms/Instance.h"
#include "library/frmChangeCVDir.h"
#include "library/frmEditModInfo.h"
#include "library/frmInstalledMods.h"
#include "library/frmSelector.h"

namespace library {

FrmSelector& frmSelector() { return forms::Instance<FrmSelector>(); }
FrmInstalledMods& frmInstalledMods() { return forms::Instance<FrmInstalledMods>(); }
FrmChangeCVDir& frmChangeCVDir() { return forms::Instance<FrmChangeCVDir>(); }
FrmEditModInfo& frmEditModInfo() { return forms::Instance<FrmEditModInfo>(); }

void NewRun() { forms::App().Reset(); }

void Start() {
    forms::App().SetTitle("Corvane Tarvelle");
    frmSelector().Load();
}

}  // namespace library

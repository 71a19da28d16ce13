#include "library/Program.h"

#include <memory>

#include "forms/Forms.h"
#include "library/frmChangeCVDir.h"
#include "library/frmEditModInfo.h"
#include "library/frmInstalledMods.h"
#include "library/frmSelector.h"

namespace library {
namespace {

struct Run {
    std::unique_ptr<FrmSelector> selector;
    std::unique_ptr<FrmInstalledMods> installed;
    std::unique_ptr<FrmChangeCVDir> changeDir;
    std::unique_ptr<FrmEditModInfo> editor;
};

Run& current() {
    static Run run;
    return run;
}

template <class T>
T& instance(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<T>();
    return *slot;
}

}  // namespace

FrmSelector& frmSelector() { return instance(current().selector); }
FrmInstalledMods& frmInstalledMods() { return instance(current().installed); }
FrmChangeCVDir& frmChangeCVDir() { return instance(current().changeDir); }
FrmEditModInfo& frmEditModInfo() { return instance(current().editor); }

void NewRun() {
    forms::App().Reset();
    current() = Run{};
}

void Start() {
    frmSelector().Load();
}

}  // namespace library

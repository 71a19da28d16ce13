#pragma once
// The tech-tree window: which of the game's six tech trees a mod or addon provides, tested by
// the tree files in its techtree folder.

#include "common/modMisc.h"
#include "forms/Forms.h"

namespace inspect {

using forms::Design;

class FrmTechTree : public forms::Form {
public:
    FrmTechTree();

    forms::Label lblInfo1{*this, "lblInfo1", Design().Caption("Please select a mod.").At(60, 60, 2595, 195)};
    forms::ListBox lstMods{*this, "lstMods", Design().At(60, 300, 2655, 2985)};
    forms::Label lblAvailable{*this, "lblAvailable", Design().Caption("Available Tech Trees:").At(2820, 60, 1935, 195)};
    forms::Label lblAvailableList{*this, "lblAvailableList", Design().Caption(modMisc::NoModSelected).At(2880, 360, 1875, 1305)};
    forms::Label lblUnavailable{*this, "lblUnavailable", Design().Caption("Unavailable Tech Trees:").At(2820, 1680, 1935, 195)};
    forms::Label lblUnavailableList{*this, "lblUnavailableList",
        Design().Caption(modMisc::NoModSelected).At(2880, 1980, 1875, 1305)};

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    void lstMods_Click();
};

FrmTechTree& frmTechTree();

}  // namespace inspect

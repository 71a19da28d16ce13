#pragma once
// The game-folder window: sets the main window's CVDirectory for this run. Opened modally at
// start-up when no game folder is known, and then it cannot be closed without one.

#include <string>

#include "forms/Forms.h"

namespace library {

using forms::Design;

class FrmChangeCVDir : public forms::Form {
public:
    FrmChangeCVDir();

    forms::DirListBox dirListBox{*this, "dirListBox", Design().At(120, 120, 2775, 4095)};
    forms::TextBox txtDir{*this, "txtDir", Design().At(3015, 120, 3360, 315)};
    forms::Label lblCurrent{*this, "lblCurrent", Design().At(3015, 540, 3360, 390)};
    forms::Label lblChangeCVInfo{*this, "lblChangeCVInfo", Design().At(3015, 1020, 3360, 2640)};
    forms::CommandButton cmdApply{*this, "cmdApply", Design().Caption("&Apply").At(3015, 3840, 1040, 375)};
    forms::CommandButton cmdOK{*this, "cmdOK", Design().Caption("&OK").At(4175, 3840, 1040, 375).Default()};
    forms::CommandButton cmdCancel{*this, "cmdCancel", Design().Caption("&Cancel").At(5335, 3840, 1040, 375)};

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    struct Check {
        bool lastPartEmpty = true;
        bool accepted = false;
    };
    Check CheckFolder();
    void SearchProgramDrive();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void dirListBox_Change();
    void txtDir_Change();
};

}  // namespace library

#pragma once
// The installed-mods window: the rows of the main list whose folder holds a Backup folder.
// Rebuilt each time it becomes active; its first load of a run enables the main list and the
// main window's buttons.

#include "forms/Forms.h"

namespace library {

using forms::Design;

class FrmInstalledMods : public forms::Form {
public:
    FrmInstalledMods();

    // Off until the first load of the run; kept across unloads.
    bool IsItLoaded = false;

    // Fills lstCurrentMods with the installed rows of `mods` (addon rows keep their blanks),
    // or the no-mods row when there is none. The main window's refresh calls it too.
    void ListInstalledOf(const forms::ListControl& mods);

    forms::Label lblInfo1{*this, "lblInfo1", Design().Caption("Installed Mods:").At(0, 0, 3735, 195)};
    forms::ListBox lstCurrentMods{*this, "lstCurrentMods", Design().At(0, 240, 3795, 3180)};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    void BuildInstalledList();
};

}  // namespace library

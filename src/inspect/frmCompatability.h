#pragma once
// The compatibility checker: the files that two mods (or a mod and the game folder) would both
// install into the game's known folders, so that one would overwrite the other's.

#include <string>
#include <vector>

#include "forms/Forms.h"

namespace inspect {

using forms::Design;

class FrmCompatability : public forms::Form {
public:
    FrmCompatability();

    // Copies taken when the window loads.
    std::string GameFolder;
    std::string AppFolder;

    void cmdCheckClick();   // the check

    forms::Frame frameMods{*this, "frameMods",
        Design().Caption("Choose two different mods to check their compatabiliy ").At(0, 0, 5895, 4155)};
    forms::ListBox lstBox1{*this, "lstBox1", Design().At(180, 240, 2600, 3180).Sorted()};
    forms::ListBox lstBox2{*this, "lstBox2", Design().At(3120, 240, 2600, 3180).Sorted()};
    forms::ProgressBar pgbProgress{*this, "pgbProgress", Design().At(180, 3120, 5535, 255).Range(0, 100).Hidden()};
    forms::CommandButton cmdCheck{*this, "cmdCheck", Design().Caption("&Check Compatability").At(180, 3480, 5535, 495)};
    forms::Label Label1{*this, "Label1", Design().Caption("Incompatable files:").At(6000, 0, 2535, 195)};
    forms::TextBox lstIncompatable{*this, "lstIncompatable",
        Design().At(6000, 240, 2595, 3180).MultiLine().Scroll(forms::ScrollBars::Both)};
    forms::Label lblMod1{*this, "lblMod1", Design().Caption("Mods:").At(5940, 3480, 2655, 255)};
    forms::Label lblMod2{*this, "lblMod2", Design().At(5940, 3720, 2655, 255)};
    forms::Timer timAfter{*this, "timAfter", Design().Interval(1).Disabled()};

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    // One side of a check: what the user chose in one list.
    struct Side {
        std::string name;   // the row without an addon's indent
        std::string id;     // what tells two sides apart: the game row or the mod path
        std::string base;   // the folder whose known sub-folders are compared, ending in "\"
    };
    Side SideOf(const forms::ListBox& list) const;
    bool Check(const Side& first, const Side& second);   // false: the check ended in an error
    std::vector<std::string> ListSide(const Side& side) const;
    void FillList(forms::ListBox& list);
    void lstBox_KeyPress(int& keyAscii);
    void timAfter_Timer();
};

FrmCompatability& frmCompatability();

}  // namespace inspect

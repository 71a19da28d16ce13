#pragma once
// The About window: the program's icon, name, version and what it does. It fades itself in
// while it loads; the Help menu only shows it.

#include <string>

#include "forms/Forms.h"

namespace library {

using forms::Design;

// "Version 1.2.3": the program's version, each part a whole number. About and Changes show it.
std::string VersionText();

class FrmAbout : public forms::Form {
public:
    FrmAbout();

    forms::PictureBox picIcon{*this, "picIcon", Design().At(240, 240, 540, 540)};
    forms::Label lblTitle{*this, "lblTitle", Design().At(1050, 240, 3885, 255)};
    forms::Label lblVersion{*this, "lblVersion", Design().At(1050, 660, 3885, 225)};
    forms::Label lblDescription{*this, "lblDescription",
        Design().Caption("CV Tarvelle is a program that allows you to install, uninstall, and compare compatability of "
                         "mods for Orvanth: Corvane, without any extra files. Information can be passed on by including "
                         "a file called ModInfo.txt, but it is not needed. A picture can also be included in the mod "
                         "(like a banner) although that isn't needed either.")
            .At(1050, 1125, 3885, 1380)};
    // An etched separator: a dark line over a light one.
    forms::Line Line1{*this, "Line1", Design().At(120, 2535, 5490, 15), forms::Line::Shade::Shadow};
    forms::Line Line2{*this, "Line2", Design().At(120, 2550, 5490, 15), forms::Line::Shade::Highlight};
    forms::CommandButton cmdOK{*this, "cmdOK", Design().Caption("OK").At(4245, 2625, 1260, 405).Default()};

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
};

FrmAbout& frmAbout();

}  // namespace library

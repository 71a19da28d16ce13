#pragma once
// The ModInfo.txt editor: a text box for each of the five fields, a live preview of each beside
// it, and the mod to write for. The main window's display fills it while it is visible; the
// file goes to the folder of the row selected in the main window's list.

#include <array>

#include "common/modMisc.h"
#include "forms/Forms.h"

namespace library {

using forms::Design;

class FrmEditModInfo : public forms::Form {
public:
    FrmEditModInfo();

    forms::Frame Frame1{*this, "Frame1", Design().Caption("Edit").At(60, 60, 4455, 3795)};
    forms::Label lblAuthor{*this, "lblAuthor", Design().Caption("Author:").At(180, 540, 1155, 195)};
    forms::TextBox txtAuthor{*this, "txtAuthor", Design().At(1380, 480, 2775, 315)};
    forms::Label lblDescription{*this, "lblDescription", Design().Caption("Description:").At(180, 1140, 1155, 195)};
    forms::TextBox txtDescription{*this, "txtDescription", Design().At(1380, 1080, 2835, 735).MultiLine()};
    forms::Label lblOtherHeading{*this, "lblOtherHeading", Design().Caption("Other Heading:").At(180, 1920, 1155, 195)};
    forms::TextBox txtOtherHeading{*this, "txtOtherHeading", Design().At(1380, 1860, 1215, 315)};
    forms::Label lblOther{*this, "lblOther", Design().Caption("Other:").At(180, 2280, 1155, 195)};
    forms::TextBox txtOther{*this, "txtOther", Design().At(1380, 2220, 2835, 915).MultiLine()};
    forms::Label lblVersion{*this, "lblVersion", Design().Caption("Version:").At(180, 3240, 1155, 195)};
    forms::TextBox txtVersion{*this, "txtVersion", Design().At(1380, 3180, 2775, 315)};

    forms::Label lblModMaker{*this, "lblModMaker", Design().Caption("Maker(s) of current mod:").At(4680, 360, 1740, 195)};
    forms::Label lblModsMaker{*this, "lblModsMaker", Design().At(4680, 540, 2775, 195)};
    forms::Label lblModDescription{*this, "lblModDescription", Design().Caption("Description:").At(4680, 900, 1215, 195)};
    forms::Label lblModsDescription{*this, "lblModsDescription", Design().At(4680, 1080, 2835, 795)};
    forms::Label lblModsOtherHeading{*this, "lblModsOtherHeading", Design().Caption("Comments:").At(4680, 1980, 2835, 195)};
    forms::Label lblModsOther{*this, "lblModsOther", Design().At(4680, 2160, 2835, 975)};
    forms::Label lblModVersion{*this, "lblModVersion", Design().Caption("Version:").At(4680, 3300, 1215, 195)};
    forms::Label lblModsVersion{*this, "lblModsVersion", Design().At(4680, 3480, 2775, 195)};

    forms::CommandButton cmdMakeFile{*this, "cmdMakeFile", Design().Caption("&Make ModInfo.txt file").At(60, 3960, 2475, 495)};
    forms::CommandButton cmdClear{*this, "cmdClear", Design().Caption("&Clear").At(2640, 3960, 1215, 495)};
    forms::Label Label1{*this, "Label1", Design().Caption("Change mod:").At(6420, 3900, 975, 195)};
    forms::ComboBox cboMod{*this, "cboMod", Design().At(3960, 4140, 3450, 315).Sorted().DropDownList()};

    // Each field's box, its preview, and the main window's label it falls back to, in the order
    // the display copies them: author, description, other, heading, version.
    struct Field {
        forms::TextBox FrmEditModInfo::*box;
        forms::Label FrmEditModInfo::*preview;
        forms::Label& (modMisc::MainWindow::*mainLabel)();
    };
    static const std::array<Field, 5>& Fields();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    void UpdatePreview(const Field& field);
    void cboMod_Click();
    void cmdClear_Click();
    void cmdMakeFile_Click();
};

}  // namespace library

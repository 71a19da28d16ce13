#pragma once
// The built-in help: an outline of topics and the text of the chosen one. The bug-report
// topic also shows the report address as a mail link.

#include <string>

#include "forms/Forms.h"

namespace library {

using forms::Design;

class FrmReadme : public forms::Form {
public:
    FrmReadme();

    forms::ListBox lstChoices{*this, "lstChoices", Design().At(60, 60, 6195, 1620)};
    forms::Label lblDisplay{*this, "lblDisplay", Design().At(60, 1740, 6225, 1605)};
    // Lies over the address in the top line of the bug-report text.
    forms::LinkLabel lblEmail{*this, "lblEmail", Design().At(3060, 1740, 2115, 195).Hidden()};

    // The text a topic shows, by its title; empty for a title that is no topic.
    static std::string TopicText(const std::string& title);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    void lstChoices_Click();
    void lblEmail_Click();
};

FrmReadme& frmReadme();

}  // namespace library

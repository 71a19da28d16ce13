#pragma once
// The changes made since the last release, one label a line.

#include <array>
#include <memory>

#include "forms/Forms.h"

namespace library {

using forms::Design;

class FrmChanges : public forms::Form {
public:
    FrmChanges();

    static constexpr int ChangeCount = 20;

    forms::Label lblVersion{*this, "lblVersion", Design().At(120, 120, 1335, 255)};
    // lblChanges[k - 1] is the label "lblChanges<k>", top to bottom.
    std::array<std::unique_ptr<forms::Label>, ChangeCount> lblChanges;
    forms::CommandButton OKButton{*this, "OKButton", Design().Caption("OK").At(4980, 5280, 1215, 375).Default()};

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
};

FrmChanges& frmChanges();

}  // namespace library

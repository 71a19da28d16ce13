// The ModInfo.txt editor's window and its live previews.

#include "library/frmEditModInfo.h"

#include <string>

#include "library/Program.h"

namespace library {

FrmEditModInfo::FrmEditModInfo()
    : forms::Form("frmEditModInfo", Design().Caption("Edit ModInfo.txt file").At(0, 0, 7650, 4530)) {
    for (const Field& field : Fields())
        (this->*field.box).onChange = [this, &field] { UpdatePreview(field); };
}

const std::array<FrmEditModInfo::Field, 5>& FrmEditModInfo::Fields() {
    static const std::array<Field, 5> fields{{
        {&FrmEditModInfo::txtAuthor, &FrmEditModInfo::lblModsMaker, &FrmSelector::lblModsMaker},
        {&FrmEditModInfo::txtDescription, &FrmEditModInfo::lblModsDescription, &FrmSelector::lblModsDescription},
        {&FrmEditModInfo::txtOther, &FrmEditModInfo::lblModsOther, &FrmSelector::lblModsOther},
        {&FrmEditModInfo::txtOtherHeading, &FrmEditModInfo::lblModsOtherHeading, &FrmSelector::lblModsOtherHeading},
        {&FrmEditModInfo::txtVersion, &FrmEditModInfo::lblModsVersion, &FrmSelector::lblModsVersion},
    }};
    return fields;
}

// The preview shows what was typed; while the box holds only blanks, what the main window shows.
void FrmEditModInfo::UpdatePreview(const Field& field) {
    const std::string typed = (this->*field.box).Text();
    const bool blank = typed.find_first_not_of(' ') == std::string::npos;
    (this->*field.preview).SetCaption(blank ? (frmSelector().*field.mainLabel).Caption() : typed);
}

}  // namespace library

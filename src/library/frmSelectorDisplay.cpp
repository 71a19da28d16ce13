// The selected mod's display: its ModInfo.txt fields, size, file count, readme item and picture.

#include "library/frmSelector.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/modMisc.h"
#include "library/Program.h"
#include "library/frmEditModInfo.h"
#include "platform/Platform.h"

namespace library {

using modMisc::PassOver;
namespace {

constexpr forms::Twips StripHeight = 1335;
constexpr forms::Twips HeightWithPicture = 7485;
constexpr forms::Twips HeightWithoutPicture = 6150;

using modMisc::NoModSelected;
using modMisc::ModInfoNotFound;
const char* const CountCaption = "Number of files in current mod: ";
// The editor writes nine short lines. Of a file far bigger only its start is read, so that
// neither its size nor a line without end holds up every selection.
constexpr std::size_t LongestModInfoRead = 1 << 20;
// The editor's boxes take minutes to lay out a line of a megabyte; this many characters of a
// value are shown.
constexpr std::size_t LongestValueShown = 65536;

// The five fields of ModInfo.txt: key, label, and the texts that stand in for a value.
struct Field {
    std::string key;
    forms::Label FrmSelector::*label;
    const char* noMod;
    const char* notFound;
    const char* keyAbsent;
    const char* blankValue;
};

const std::array<Field, 5> Fields{{
    {modMisc::AuthorKey, &FrmSelector::lblModsMaker, NoModSelected, ModInfoNotFound,
     "(File does not contain author)", "(File does not contain author)"},
    {modMisc::DescriptionKey, &FrmSelector::lblModsDescription, NoModSelected, ModInfoNotFound,
     "(File does not contain description)", "(File does not contain description)"},
    {modMisc::VersionKey, &FrmSelector::lblModsVersion, NoModSelected, ModInfoNotFound,
     "(File does not contain version number)", "(File does not contain version number)"},
    {modMisc::OtherHeadingKey, &FrmSelector::lblModsOtherHeading, "Other: ", "Other: ", "Other: ",
     "(File does not contain OtherHeading)"},
    {modMisc::OtherKey, &FrmSelector::lblModsOther, NoModSelected, ModInfoNotFound,
     "(File does not contain 'other')", "(File does not contain Other)"},
}};

bool IsBlank(const std::string& value) { return value.find_first_not_of(' ') == std::string::npos; }

// The value of each field's last line, or nothing where no line begins with its key.
std::array<std::optional<std::string>, Fields.size()> ReadFieldValues(const std::vector<std::string>& lines) {
    std::array<std::optional<std::string>, Fields.size()> values;
    for (const std::string& line : lines)
        for (std::size_t i = 0; i < Fields.size(); ++i)
            if (line.starts_with(Fields[i].key))
                values[i] = plat::FirstChars(std::string_view(line).substr(Fields[i].key.size()), LongestValueShown);
    return values;
}

}  // namespace

std::vector<std::string> FrmSelector::PlainFiles(const std::string& pattern) {
    std::vector<std::string> names = plat::List(pattern, plat::vbNormal);
    std::erase_if(names, plat::IsDotEntry);
    return names;
}

bool FrmSelector::ListsExactly(const std::string& path, const std::string& name, int attr) {
    // Another file may differ from it only in case; the exact one counts wherever it is listed.
    for (const std::string& listed : plat::List(path, attr))
        if (listed == name) return true;
    return false;
}

void FrmSelector::lstModsClick() {
    // No row, the no-mods row, or a row that names no mod folder.
    const auto selected = SelectedModFolder();
    if (!selected) {
        ShowNoModSelected();
        return;
    }
    modMisc::LockUpdates(hWnd());
    const std::string& modFolder = *selected;

    PassOver([&] { ShowReadmeItem(modFolder); });
    PassOver([&] { ShowModSize(modFolder); });
    int count = 0;
    PassOver([&] { count = CountModFiles(modFolder); });

    // Size and count show as soon as they are known.
    modMisc::UnlockUpdates();
    lblModSize.Refresh();
    lblModNumOfFiles.SetCaption(CountCaption + std::to_string(count));
    modMisc::LockUpdates(hWnd());

    const forms::Twips listTop = lstMods.Top();
    PassOver([&] { ShowModPicture(modFolder); });
    if (lstMods.Top() != listTop) {
        // A changed layout is drawn once, at once.
        modMisc::UnlockUpdates();
        modMisc::LockUpdates(hWnd());
    }

    PassOver([&] { ShowModInfoFields(modFolder); });
    PassOver([&] { MirrorIntoEditor(); });
    modMisc::UnlockUpdates();
}

void FrmSelector::ShowNoModSelected() {
    for (const Field& field : Fields) (this->*field.label).SetCaption(field.noMod);
    lblModNumOfFiles.SetCaption(std::string(CountCaption) + "N/A");
    lblModSize.SetCaption("Size of current mod: (No mod selected)");
}

void FrmSelector::ShowReadmeItem(const std::string& modFolder) {
    menuModCurrentModViewReadme.SetEnabled(false);  // and off it stays when the folder cannot be read
    menuModCurrentModViewReadme.SetEnabled(FindReadme(modFolder).has_value());
}

void FrmSelector::ShowModSize(const std::string& modFolder) {
    folder = modFolder;
    // A folder that cannot be measured shows as empty.
    double size = static_cast<double>(plat::Files().FolderSize(modFolder).value_or(0)) / 1024;
    const char* unit = " KB";
    if (size > 100) {
        size /= 1000;  // a megabyte is 1000 kilobytes here
        unit = " MB";
    }
    SizeBeingFormatted = modMisc::RoundTo(size, 2);
    lblModSize.SetCaption("Size of current mod: " + plat::Host().regional.FormatPlain(SizeBeingFormatted) + unit);
}

// Files in the known folders only: Backup, Addon and other folders do not count.
int FrmSelector::CountModFiles(const std::string& modFolder) {
    std::int64_t count = 0;
    modMisc::CountKnownFoldersWide(modFolder, [&](int, std::int64_t files) { count += files; });
    return static_cast<int>(count);
}

void FrmSelector::ShowModPicture(const std::string& modFolder) {
    const std::string bitmap = modFolder + "\\" + modMisc::ModPicBitmap, jpeg = modFolder + "\\" + modMisc::ModPicJpeg;
    const bool hasBitmap = ListsExactly(bitmap, modMisc::ModPicBitmap, plat::vbNormal);
    const bool hasJpeg = ListsExactly(jpeg, modMisc::ModPicJpeg, plat::vbNormal);
    ApplyPictureLayout(hasBitmap || hasJpeg);
    if (hasBitmap || hasJpeg) {
        std::shared_ptr<plat::Picture> picture;
        if (hasBitmap) picture = plat::Picture::Load(bitmap);
        // The JPEG stands in whenever no bitmap could be shown, whatever else the folder holds.
        if (!picture && hasJpeg) picture = plat::Picture::Load(jpeg);
        picModsPic.SetPicture(picture);
        if (!picture) {
            picModsPic.SetHeight(1);
            lblInvalidPic.SetVisible(true);
        }
    }
    lstMods.SetFocus();
}

// The strip above the list: the window grows upwards by its height when it appears and gives
// that back when it goes. Only a window in its normal state can be moved or resized.
void FrmSelector::ApplyPictureLayout(bool withPicture) {
    const bool stripShown = picModsPic.Visible();
    const bool canMove = State() == forms::WindowState::Normal;
    lblInvalidPic.SetVisible(false);
    if (withPicture) {
        if (canMove && !stripShown) SetTop(Top() - StripHeight);
        if (canMove && Top() < 0) SetTop(0);
    } else if (canMove && stripShown) {
        SetTop(Top() + StripHeight);
    }
    if (canMove) SetHeight(withPicture ? HeightWithPicture : HeightWithoutPicture);

    const forms::Twips shift = withPicture ? StripHeight : 0;
    const std::pair<forms::Control*, forms::Twips> tops[] = {
        {&lstMods, 60}, {&lblStats, 60}, {&lblCVNumOfFile, 300}, {&lblCVNumOfFiles, 480},
        {&lblModNumOfFiles, 780}, {&lblModSize, 1080}, {&lblModMaker, 1440}, {&lblModsMaker, 1620},
        {&lblModDescription, 1980}, {&lblModsDescription, 2160}, {&lblModsOtherHeading, 3060},
        {&lblModsOther, 3240}, {&lblModVersion, 4360}, {&lblModsVersion, 4560}, {&pgbPercent, 4500},
        {&cmdRefresh, 4860}, {&cmdInstallMod, 4860}, {&cmdUninstallMod, 4860},
    };
    for (const auto& [control, top] : tops) control->SetTop(top + shift);

    picModsPic.SetPicture(nullptr);
    picModsPic.SetHeight(StripHeight);
    if (withPicture) picModsPic.SetTop(0);
    picModsPic.SetVisible(withPicture);
}

void FrmSelector::ShowModInfoFields(const std::string& modFolder) {
    const std::string path = modFolder + "\\" + modMisc::ModInfoFile;
    // Only the exact name counts: a modinfo.txt is neither read nor touched.
    ModInfoValues = {};
    if (!ListsExactly(path, modMisc::ModInfoFile, plat::vbNormal)) {
        for (const Field& field : Fields) (this->*field.label).SetCaption(field.notFound);
        return;
    }
    const auto lines = plat::Files().ReadLines(path, LongestModInfoRead);
    const auto values = ReadFieldValues(lines.value_or(std::vector<std::string>{}));
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const Field& field = Fields[i];
        const auto& value = values[i];
        const bool given = value && !IsBlank(*value);
        (this->*field.label).SetCaption(!value ? field.keyAbsent : given ? *value : field.blankValue);
        if (given) ModInfoValues[i] = *value;
    }
}

// The boxes get what the file holds, never a stand-in text: Make would write it as a value.
void FrmSelector::MirrorIntoEditor() {
    FrmEditModInfo& editor = frmEditModInfo();
    if (!editor.Visible()) return;
    // Previews first, then the boxes; each box's change handler leaves its preview as set here.
    for (const auto& field : FrmEditModInfo::Fields())
        (editor.*field.preview).SetCaption((this->*field.mainLabel)().Caption());
    for (const auto& field : FrmEditModInfo::Fields()) {
        const auto shown = std::find_if(Fields.begin(), Fields.end(), [&](const Field& f) { return &(this->*f.label) == &(this->*field.mainLabel)(); });
        (editor.*field.box).SetText(ModInfoValues[shown - Fields.begin()]);
    }
}

}  // namespace library

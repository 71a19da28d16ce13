// The ModInfo.txt editor's window, its live previews, and the writing of the file.

#include "library/frmEditModInfo.h"

#include <array>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "library/Program.h"
#include "platform/Platform.h"

namespace library {
namespace {

const char* const FileName = modMisc::ModInfoFile;

// A typed line break would become a line of its own, read as a key of its own.
std::string OneLine(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return out;
}

// The name the display reads, and no second file of that name in another case.
void KeepOnlyTheExactName(const std::string& folder) {
    auto& files = plat::Files();
    const std::string exact = folder + "\\" + FileName;
    files.Name(exact, exact);  // a case-only rename where the file was written in another case
    for (const std::string& name : files.List(folder + "\\*", plat::vbNormal | plat::vbHidden | plat::vbReadOnly))
        if (name != FileName && plat::EqualsNoCase(name, FileName)) files.Kill(folder + "\\" + name);
}

}  // namespace

FrmEditModInfo::FrmEditModInfo()
    : forms::Form("frmEditModInfo", Design().Caption("Edit ModInfo.txt file").At(0, 0, 7650, 4530)) {
    for (const Field& field : Fields())
        (this->*field.box).onChange = [this, &field] { UpdatePreview(field); };
    cboMod.onClick = [this] { cboMod_Click(); };
    cmdClear.onClick = [this] { cmdClear_Click(); };
    cmdMakeFile.onClick = [this] { cmdMakeFile_Click(); };
}

const std::array<FrmEditModInfo::Field, 5>& FrmEditModInfo::Fields() {
    static const std::array<Field, 5> fields{{
        {&FrmEditModInfo::txtAuthor, &FrmEditModInfo::lblModsMaker, &modMisc::MainWindow::ModsMakerLabel},
        {&FrmEditModInfo::txtDescription, &FrmEditModInfo::lblModsDescription, &modMisc::MainWindow::ModsDescriptionLabel},
        {&FrmEditModInfo::txtOther, &FrmEditModInfo::lblModsOther, &modMisc::MainWindow::ModsOtherLabel},
        {&FrmEditModInfo::txtOtherHeading, &FrmEditModInfo::lblModsOtherHeading, &modMisc::MainWindow::ModsOtherHeadingLabel},
        {&FrmEditModInfo::txtVersion, &FrmEditModInfo::lblModsVersion, &modMisc::MainWindow::ModsVersionLabel},
    }};
    return fields;
}

// The preview shows what was typed; while the box holds only blanks, what the main window shows.
void FrmEditModInfo::UpdatePreview(const Field& field) {
    const std::string typed = (this->*field.box).Text();
    const bool blank = typed.find_first_not_of(' ') == std::string::npos;
    (this->*field.preview).SetCaption(blank ? (modMisc::Main().*field.mainLabel)().Caption() : typed);
}

void FrmEditModInfo::Form_Load() { SetIcon(modMisc::Main().Icon()); }

// Until a mod is chosen, each activation lists the mods afresh: a refresh meanwhile leaves the
// box without its addon rows.
void FrmEditModInfo::Form_Activate() {
    if (!cboMod.Text().empty()) return;
    cboMod.Clear();
    for (const std::string& name : modMisc::ListModFolders()) cboMod.AddItem(name);
    forms::ListBox& mods = modMisc::Main().ModList();
    if (mods.List(0).empty()) mods.AddItem(modMisc::NoModsRow);
    modMisc::AddAddonsToList(cboMod);
    for (const Field& field : Fields()) UpdatePreview(field);
    SetFocus();
}

// The main list decides where the file goes; the chosen row selects the main row of the same
// mod path, so that two mods' addons of one name each get their own file. What was typed stays.
void FrmEditModInfo::cboMod_Click() {
    std::array<std::string, 5> typed;
    for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = (this->*Fields()[i].box).Text();
    const std::string chosen = modMisc::ModPathOrEmpty(cboMod, cboMod.ListIndex());
    forms::ListBox& mods = modMisc::Main().ModList();
    for (int row = 0; row < mods.ListCount(); ++row) {
        if (modMisc::ModPathOrEmpty(mods, row) != chosen) continue;
        mods.SetListIndex(row);
        break;
    }
    for (std::size_t i = 0; i < typed.size(); ++i) (this->*Fields()[i].box).SetText(typed[i]);
    SetFocus();
}

void FrmEditModInfo::cmdClear_Click() {
    for (forms::TextBox* box : {&txtAuthor, &txtDescription, &txtVersion, &txtOtherHeading, &txtOther}) box->SetText("");
}

void FrmEditModInfo::cmdMakeFile_Click() {
    auto& main = modMisc::Main();
    const auto folder = main.SelectedModFolder();
    if (cboMod.Text().empty() || !folder) {
        forms::MsgBox("Please select a mod.");
        return;
    }
    if (forms::MsgBox("Are you sure you want to make the file?", forms::vbYesNo | forms::vbQuestion, "Make file?") !=
        forms::vbYes)
        return;

    const std::string path = *folder + "\\" + FileName;
    const std::vector<std::string> lines = {
        modMisc::AuthorKey + OneLine(txtAuthor.Text()), "",
        modMisc::DescriptionKey + OneLine(txtDescription.Text()), "",
        modMisc::VersionKey + OneLine(txtVersion.Text()), "",
        modMisc::OtherHeadingKey + OneLine(txtOtherHeading.Text()), "",
        modMisc::OtherKey + OneLine(txtOther.Text()),
    };
    if (!plat::Files().WriteLines(path, lines)) {
        forms::MsgBox(modMisc::CouldNotWriteText(path), forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    modMisc::PassOver([&] { KeepOnlyTheExactName(*folder); });
    main.lstModsClick();
    SetFocus();
}

void FrmEditModInfo::Form_QueryUnload(bool&, int) { modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuModEdit")); }

}  // namespace library

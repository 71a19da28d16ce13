// The Manager menu's drop-down, starting the game and its map editor through batch files in
// the game folder, switching the map editor on, and the folders and web pages of the Launch menu.

#include <string>
#include <string_view>
#include <vector>

#include "common/modMisc.h"
#include "forms/Forms.h"
#include "library/frmSelector.h"
#include "platform/Platform.h"

namespace library {
namespace {

using modMisc::GameExe;
const char* const SwitchFiles[] = {"KBRX", "unsupportedextension_mapedit"};

// The tool's own refusals; afterwards it keeps running and nothing is started.
void Refuse(const std::string& text) { forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, forms::App().Title()); }

// Characters that would change what a batch line does: & | < > ^ % " and control characters.
bool BatchCannotCarry(const std::string& text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("&|<>^%\"").find(c) != std::string_view::npos) return true;
    }
    return false;
}

bool WrittenOrRefused(bool written, const std::string& path) {
    if (!written) Refuse(modMisc::CouldNotWriteText(path));
    return written;
}

bool Lists(const std::string& path, const std::string& name) {
    for (const std::string& listed : plat::List(path, plat::vbNormal))
        if (listed == name) return true;
    return false;
}

}  // namespace

void FrmSelector::WireLaunchCommands() {
    menuSelector.onClick = [this] { menuSelector_Click(); };
    menuManagerLaunchCV.onClick = [this] { menuManagerLaunchCV_Click(); };
    menuManagerLaunchMapEditor.onClick = [this] { menuManagerLaunchMapEditor_Click(); };
    menuManagerInstallMapEditor.onClick = [this] { menuManagerInstallMapEditor_Click(); };
    menuManagarLaunchCVDir.onClick = [this] { modMisc::ShellOpen(CVDirectory); };
    menuManagerLaunchTarvelleDir.onClick = [this] { modMisc::ShellOpen(ModSelectorDirectory); };
    menuManagerLaunchCFC.onClick = [] { modMisc::OpenWebPage(modMisc::ReadLink(modMisc::FirstSiteKey).address); };
    menuManagerLaunchCU.onClick = [] { modMisc::OpenWebPage(modMisc::ReadLink(modMisc::SecondSiteKey).address); };
    menuManagerLaunchLanthorn.onClick = [] { modMisc::OpenWebPage(modMisc::ReadLink(modMisc::LanthornKey).address); };
}

void FrmSelector::ShowLinkCaptions() {
    menuManagerLaunchCFC.SetCaption(modMisc::ReadLink(modMisc::FirstSiteKey).name);
    menuManagerLaunchCU.SetCaption(modMisc::ReadLink(modMisc::SecondSiteKey).name);
}

// ---- The Manager menu drops down ----------------------------------------------------------

bool FrmSelector::GameExecutableFound() const {
    for (const std::string& name : plat::List(CVDirectory + "\\" + GameExe, plat::vbNormal))
        if (plat::EqualsNoCase(name, GameExe)) return true;
    return false;
}

// Both switch files, their names exactly as written.
bool FrmSelector::MapEditorSwitchedOn() const {
    for (const char* name : SwitchFiles)
        if (!Lists(CVDirectory + "\\" + name, name)) return false;
    return true;
}

void FrmSelector::menuSelector_Click() {
    menuManagerLaunchCV.SetEnabled(false);
    if (GameExecutableFound()) menuManagerLaunchCV.SetEnabled(true);
    const bool editorOn = MapEditorSwitchedOn();
    menuManagerInstallMapEditor.SetEnabled(!editorOn);
    menuManagerLaunchMapEditor.SetEnabled(editorOn);
    menuManagerFindModifiedFiles.SetEnabled(!plat::FirstListed(ModSelectorDirectory + "\\FileList.txt", plat::vbNormal).empty());
}

// ---- Launches -----------------------------------------------------------------------------

bool FrmSelector::CheckGameExecutable() {
    // Also for a shortcut used before the menu first dropped down.
    if (GameExecutableFound()) return true;
    Refuse(std::string(GameExe) + " was not found in " + CVDirectory + ".");
    return false;
}

std::optional<std::string> FrmSelector::BatchShortPath() {
    const std::string shortPath = plat::Host().ShortPath(CVDirectory);
    if (!BatchCannotCarry(shortPath)) return shortPath;
    Refuse("The path of the Corvane folder holds a character that a batch file cannot carry: " + shortPath + ".");
    return std::nullopt;
}

// A new file in place of an old one of that name in any case; Windows-1252 lines ended by CR LF.
bool FrmSelector::WriteBatchFile(const std::string& path, const std::vector<std::string>& lines) {
    if (!plat::FirstListed(path, plat::vbNormal).empty()) plat::Kill(path);
    return WrittenOrRefused(plat::Files().WriteLines(path, lines), path);
}

// The program ends at once once the game is on its way: no effects, no questions.
void FrmSelector::StartBatch(const std::string& path) {
    if (!plat::Host().shell->Open(path)) {
        Refuse("Wine could not be started, so Corvane was not started.");
        return;
    }
    forms::App().End();
}

void FrmSelector::menuManagerLaunchCV_Click() {
    if (!CheckGameExecutable()) return;
    const auto shortPath = BatchShortPath();
    if (!shortPath) return;
    const std::string batch = CVDirectory + "\\CVT Launch CV.bat";
    if (WriteBatchFile(batch, {"@Echo Off", "CD " + *shortPath, GameExe, "Exit", "Cls"})) StartBatch(batch);
}

void FrmSelector::menuManagerLaunchMapEditor_Click() {
    if (!CheckGameExecutable()) return;
    const std::string answer =
        forms::App().InputBox("Please enter the name of the file you want to have edited.", "Enter file name");
    // Passed on as typed, leading blanks included; only what a batch line cannot carry is refused.
    if (modMisc::TrimBlanks(answer).empty() || BatchCannotCarry(answer)) {
        forms::MsgBox(InvalidNameText);
        return;
    }
    const auto shortPath = BatchShortPath();
    if (!shortPath) return;
    const std::string batch = CVDirectory + "\\CVT Launch Map Editor.bat";
    if (WriteBatchFile(batch, {"@Echo Off", "CD " + *shortPath, std::string(GameExe) + " /edit " + answer, "Cls"}))
        StartBatch(batch);
}

void FrmSelector::menuManagerInstallMapEditor_Click() {
    // An existing file is cut to nothing and keeps its name as stored.
    for (const char* name : SwitchFiles) {
        const std::string path = CVDirectory + "\\" + name;
        if (!WrittenOrRefused(plat::Files().CreateEmpty(path), path)) return;
    }
    const auto answer = forms::MsgBox("Installation complete. Would you like to launch Corvane now?",
                                      forms::vbYesNo | forms::vbQuestion, "Installation complete");
    if (answer == forms::vbYes) menuManagerLaunchCV_Click();
}

}  // namespace library

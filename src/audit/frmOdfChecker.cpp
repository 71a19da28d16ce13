#include "audit/frmOdfChecker.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "platform/Platform.h"

namespace audit {
namespace {

constexpr const char* Separator = "----------------";

constexpr std::array<std::pair<const char*, const char*>, 12> HelpTopics{{
    {"General",
     "Select a base odf folder (like the one in CV) and then select the things you want to have checked for. "
     "After that, click start. If there is something that is incorrect, the odf will be displayed and you will "
     "be taken to the offending line so you can edit it."},
    {"Folders",
     "The folders that will be searched are: odf\\other, odf\\commands, odf\\ships, odf\\stations, "
     "odf\\special_weapons, odf\\weapons, odf\\weapons\\phasers, odf\\weapons\\photons, and odf\\weapons\\pulse."},
    {"Checkboxes",
     "These are fairly self-explanitory. If you remove the checkmark, then it won't check for that in the odfs. "
     "Otherwise, it will. Note: You can safely change what is checked for during the checking process."},
    {Separator, FrmOdfChecker::HelpPrompt},
    {"Quotation marks",
     "This will check to see if there are an uneven number of quotation marks in a line of an odf. If there is "
     "an even number, that means all strings are closed. If there is not, then you may have a line like this "
     "'race = \"\"alliance\"'."},
    {"Invalid #include",
     "This checks the files for the #include section and then checks the odf it references to and makes sure it "
     "actually exists."},
    {"Invalid race",
     "This will look in the other\\race.odf folder and find the races. It will then check those files to see what "
     "they are actually named. Then, it will check the 'whatever' in 'race = \"whatever\"' to see if it exists in "
     "the race list."},
    {"Uneven weapons",
     "In odfs with weapons, there is a line that begins like 'weapon1 = \"insert odf here\"' and then there is "
     "another line that says 'weaponHardpoints1 = \"insert hardpoints here\"'. This checks to see if both exist."},
    {"Weapon odfs",
     "In odfs with weapons, there is a line that begins like 'weapon1 = \"insert odf here\"'. This checks to see "
     "if 'insert odf here' exists."},
    {"Missing tooltips",
     "If there is a 'tooltip =' in the odf, this will check to make sure it is not 'tooltip = \"\"', "
     "'tooltip = ', 'tooltip = \"WRITEME\"', or 'tooltip = \"WRITE ME\"'."},
    {"Builditems",
     "In odfs with a line that starts 'builditem(insert number) = \"insert odf name\"', this checks for the "
     "existance of instert odf name."},
    {"Missing v. tooltips", "Read 'Missing tooltips'."},
}};

constexpr const char* NotShownText =
    "This file is too large or not a text file; it is not shown and is not changed here.";
constexpr std::int64_t LargestShownFile = 8 << 20;
// What the classic text box held in all; a line of megabytes kept the window busy for a minute.
constexpr std::size_t LongestShownLine = 65536;

// Text the box can show and give back unchanged, in a time a user waits for.
bool Showable(const std::string& text) {
    if (text.find('\0') != std::string::npos) return false;
    std::size_t run = 0;   // characters since the last line break the box shows
    for (const char c : text) {
        if (c == '\r' || c == '\n') run = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++run > LongestShownLine) return false;
    }
    return true;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

// Characters of UTF-8 text up to a byte offset.
long CharCount(const std::string& text, std::size_t bytes) {
    return static_cast<long>(plat::CharCount(std::string_view(text).substr(0, bytes)));
}

}  // namespace

FrmOdfChecker& frmOdfChecker() { return forms::Instance<FrmOdfChecker>(); }

FrmOdfChecker::FrmOdfChecker() : Form("frmOdfChecker", Design().Caption("ODF checker").At(2400, 1800, 7485, 5400)) {
    cmdStart.onClick = [this] { cmdStart_Click(); };
    cmdPause.onClick = [this] { cmdPause_Click(); };
    cmdContinue.onClick = [this] { cmdContinue_Click(); };
    cmdIgnore.onClick = [this] { cmdIgnore_Click(); };
    dirDirectory.onChange = [this] { dirDirectory_Change(); };
    chkOnlyModNew.onClick = [this] { UnavailableOption_Click(chkOnlyModNew); };
    chkWeaponHardpoints.onClick = [this] { UnavailableOption_Click(chkWeaponHardpoints); };
    cboHelp.onClick = [this] { cboHelp_Click(); };
}

Design FrmOdfChecker::InFrame(const char* caption, forms::Twips left, forms::Twips top, forms::Twips width) {
    constexpr forms::Twips frameLeft = 4140, frameTop = 2220;
    return Design().Caption(caption).At(frameLeft + left, frameTop + top, width, 255);
}

// ---- Load step ------------------------------------------------------------------------------

void FrmOdfChecker::Form_Load() {
    for (const auto& [topic, text] : HelpTopics) cboHelp.AddItem(topic);
    LoadStep();
}

void FrmOdfChecker::LoadStep() {
    modMisc::PassOver([&] { SetIcon(modMisc::Main().Icon()); });
    SavedFolderIndex = 1;
    SavedFileIndex = 1;
    const bool readable = ProbeRaceFiles();
    if (readable) chkRace.SetValue(1);
    else chkRace.SetValue(0);
    chkRace.SetEnabled(readable);
}

// Reads races.odf and every race file it names to their ends; false at the first step that
// fails.
bool FrmOdfChecker::ProbeRaceFiles() const {
    const std::string other = RacesFolder();
    const auto races = plat::Files().ReadLines(other + RacesFile);
    if (!races) return false;
    for (const auto& line : *races) {
        if (!IsRaceLine(line)) continue;
        const auto name = QuotedValue(CodePart(line));
        if (!name || !plat::Files().ReadLines(other + std::string(*name))) return false;
    }
    return true;
}

// ---- Folder list ----------------------------------------------------------------------------

bool FrmOdfChecker::StartAllowed() const {
    const std::string path = dirDirectory.Path();
    return path.size() >= 3 && plat::EqualsNoCase(path.substr(path.size() - 3), "odf");
}

void FrmOdfChecker::dirDirectory_Change() {
    // No run inside a run: the run enables Start again when it ends.
    cmdStart.SetEnabled(!running_ && StartAllowed());
    LoadStep();
}

// ---- States ---------------------------------------------------------------------------------

void FrmOdfChecker::EnterRunningState() {
    for (forms::Control* c : std::initializer_list<forms::Control*>{&pgbProgress, &cmdPause, &cmdIgnore, &cmdContinue,
                                                                     &lblStatus, &lblErrorType})
        c->SetVisible(true);
    cmdPause.SetEnabled(true);
    cmdIgnore.SetEnabled(false);
    cmdContinue.SetEnabled(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lblInfo1, &cboHelp, &lblHelp}) c->SetVisible(false);
    txtOdf.SetEnabled(false);
    cmdStart.SetEnabled(false);
    lblErrorType.SetCaption("");
    txtOdf.SetText(
        "Please wait while Tarvelle checks the odfs\r\n"
        "in the folder you have selected.\r\n"
        "\r\n"
        "You can pause the process, but don't rename,\r\n"
        " move, or delete any files in the odf directory while\r\n"
        "you are still checking the files.");
}

void FrmOdfChecker::EnterIdleState() {
    txtOdf.SetText("Select an odf folder and then click\r\non the start button to begin the check");
    for (forms::Control* c : std::initializer_list<forms::Control*>{&pgbProgress, &cmdPause, &cmdIgnore, &cmdContinue,
                                                                     &lblStatus, &lblErrorType})
        c->SetVisible(false);
    lblErrorType.SetCaption("");
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lblInfo1, &cboHelp, &lblHelp}) c->SetVisible(true);
    txtOdf.SetEnabled(true);
    cmdStart.SetEnabled(StartAllowed());
}

void FrmOdfChecker::EnterPausedState() {
    cmdContinue.SetEnabled(true);
    cmdPause.SetEnabled(false);
}

// ---- Fault display --------------------------------------------------------------------------

void FrmOdfChecker::ShowOdfError(const std::string& FilePath, int FolderIndex, std::int64_t FileIndex,
                                 const std::string& Line, const std::string& ErrorType) {
    cmdPause.SetEnabled(false);
    cmdContinue.SetEnabled(true);
    cmdIgnore.SetEnabled(true);
    txtOdf.SetEnabled(true);
    txtOdf.SetText("");
    errorFilePath_ = FilePath;
    errorFileInBox_ = false;
    const auto size = plat::Files().FileLen(FilePath);
    const auto lines = size && *size <= LargestShownFile ? plat::Files().ReadLines(FilePath) : std::nullopt;
    const std::string text = lines ? Join(*lines) : std::string();
    if (lines && Showable(text)) {
        txtOdf.SetText(text);
        errorFileInBox_ = true;
        txtOdf.SetFocus();
        const auto at = text.find(Line);
        if (at != std::string::npos) {
            txtOdf.SetSelStart(CharCount(text, at));
            txtOdf.SetSelLength(CharCount(Line, Line.size()));
        }
    } else {
        // Not shown, so nothing can be edited or written back.
        if (size) txtOdf.SetText(NotShownText);
        txtOdf.SetEnabled(false);
    }
    lblErrorType.SetCaption("Error type: " + ErrorType + "\r\nFile name: " + plat::LastName(FilePath));
    SavedFolderIndex = FolderIndex;
    SavedFileIndex = FileIndex;
    savedOdfFolder_ = runOdfFolder_;
    ResumePending = true;
}

// ---- Run control ----------------------------------------------------------------------------

void FrmOdfChecker::cmdPause_Click() { PauseRequested = true; }

bool FrmOdfChecker::WriteBack() {
    if (!errorFileInBox_) return true;
    plat::SetAttrNormal(errorFilePath_);
    if (plat::Files().WriteText(errorFilePath_, txtOdf.Text() + "\r\n")) return true;
    forms::MsgBox("The file could not be written:\r\n" + errorFilePath_ +
                      "\r\nIt was left as it was; your changes are still in the text box.",
                  forms::vbOKOnly | forms::vbExclamation);
    return false;
}

void FrmOdfChecker::cmdContinue_Click() {
    if (cmdIgnore.Enabled()) {
        if (!WriteBack()) return;
    } else {
        // The file finished last is counted again when it is checked again.
        --FilesChecked;
    }
    cmdStart_Click();
}

void FrmOdfChecker::cmdIgnore_Click() {
    if (!WriteBack()) return;
    ++SavedFileIndex;
    ++FilesChecked;
    cmdStart_Click();
}

// ---- Options and help -----------------------------------------------------------------------

void FrmOdfChecker::UnavailableOption_Click(forms::CheckBox& box) {
    if (SuppressOptionClick) {
        SuppressOptionClick = false;
        return;
    }
    forms::MsgBox("This will be available in the next version of Tarvelle", forms::vbOKOnly, forms::App().Title());
    if (box.Value() == 0) return;
    SuppressOptionClick = true;   // the untick below raises the click once more
    box.SetValue(0);
}

void FrmOdfChecker::cboHelp_Click() {
    const std::string topic = modMisc::TrimBlanks(cboHelp.Text());
    for (const auto& [name, text] : HelpTopics)
        if (topic == name) lblHelp.SetCaption(text);
}

// ---- Closing --------------------------------------------------------------------------------

void FrmOdfChecker::Form_QueryUnload(bool& cancel, int unloadMode) {
    // A run under way ends at its next yield and touches nothing afterwards.
    if (running_) closeRequested_ = true;
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuModOpenOdfChecker"));
}

}  // namespace audit

// The checking run: the nine folders, the race names, the optional rewrite and the rules.

#include <algorithm>

#include "audit/frmOdfChecker.h"
#include "common/modMisc.h"
#include "platform/Platform.h"

namespace audit {
namespace {

constexpr std::array<const char*, 9> SubFolders{
    "\\other\\",   "\\commands\\", "\\special_weapons\\", "\\ships\\",         "\\stations\\",
    "\\weapons\\", "\\weapons\\phasers\\", "\\weapons\\photons\\", "\\weapons\\pulse\\"};

// Sets the flag for the scope of a run, also when the run ends by an exception.
class RunningScope {
public:
    explicit RunningScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningScope() { flag_ = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

std::vector<std::string> FrmOdfChecker::FolderPaths() const {
    const std::string odf = dirDirectory.Path();
    std::vector<std::string> paths;
    for (const char* sub : SubFolders) paths.push_back(odf + sub);
    return paths;
}

void FrmOdfChecker::CollectOdfFiles(const std::string& FolderPath, int FolderIndex) {
    auto& row = OdfFiles[FolderIndex - 1];
    row.clear();
    if (!plat::Files().IsFolder(FolderPath)) return;
    for (const auto& name : plat::List(FolderPath + "*.odf", plat::vbNormal))
        if (!plat::IsDotEntry(name)) row.push_back(FolderPath + name);
}

bool FrmOdfChecker::OdfFileExists(const std::string& FileName) const { return index_.Exists(FileName); }

void FrmOdfChecker::LoadRaceNames() {
    RaceNames.assign(1, std::string());
    const std::string other = RacesFolder();
    const auto races = plat::Files().ReadLines(other + RacesFile);
    if (!races) return;
    for (const auto& line : *races) {
        if (!IsRaceLine(line)) continue;
        RaceNames.emplace_back();
        const auto name = QuotedValue(CodePart(line));
        if (!name) return;   // a line that cannot be taken apart ends the reading
        // A race file lies in other itself: a name holding a separator names none.
        if (name->find_first_of("\\/") != std::string::npos) continue;
        const auto raceLines = plat::Files().ReadLines(other + std::string(*name));
        if (!raceLines) continue;
        for (const auto& raceLine : *raceLines)
            if (IsRaceNameLine(raceLine)) RaceNames.back() = QuotedValue(CodePart(raceLine)).value_or("");
    }
}

// ---- One file -------------------------------------------------------------------------------

void FrmOdfChecker::RewriteFile(const std::string& path) {
    const auto text = plat::Files().ReadText(path);
    if (!text) return;   // the check that follows reports it
    const auto packed = PackedText(*text);
    // Unchanged bytes are not written, so the file keeps its time.
    if (!packed || *packed == *text) return;
    const bool readOnly = plat::Files().IsReadOnly(path);
    plat::SetAttrNormal(path);
    // A failed write leaves the old file in place; it is checked as it is.
    if (!plat::Files().WriteText(path, *packed) && readOnly) plat::Files().SetReadOnly(path, true);
}

std::array<bool, RuleCount> FrmOdfChecker::TickedRules() {
    const std::array<forms::CheckBox*, RuleCount> boxes{&chkQuotes,     &chkInclude,    &chkRace,     &chkWeaponOdfs,
                                                        &chkTooltips,   &chkBuilditems, &chkVTooltips};
    std::array<bool, RuleCount> ticked{};
    for (int i = 0; i < RuleCount; ++i) ticked[i] = boxes[i]->Value() == 1;
    return ticked;
}

void FrmOdfChecker::Fault(const std::string& path, std::int64_t slot, const std::string& code,
                          const std::string& errorType, const char* title, const char* message) {
    if (chkMsgBoxes.Value() == 1) forms::MsgBox(message, forms::vbOKOnly | forms::vbExclamation, title);
    ShowOdfError(path, CurrentFolder, slot, code, errorType);
}

bool FrmOdfChecker::CheckFile(const std::string& path, std::int64_t slot) {
    const auto text = plat::Files().ReadText(path);
    if (!text) {
        Fault(path, slot, "", "File cannot be read", "Read error", "The file could not be read.");
        return false;
    }
    LineContext context;
    context.raceNames = &RaceNames;
    context.exists = [this](const std::string& name) { return OdfFileExists(name); };
    // Read per file: the boxes change only while the run yields, which it does between files,
    // so this is what reading them for every line would find.
    context.ticked = TickedRules();
    for (const std::string_view line : plat::SplitLineViews(*text)) {
        if (const auto fault = CheckLine(line, context)) {
            const RuleTexts& texts = TextsOf(fault->rule);
            Fault(path, slot, fault->code, texts.errorType, texts.title, texts.message);
            return false;
        }
    }
    return true;
}

void FrmOdfChecker::ShowProgress() {
    const double done = static_cast<double>(FilesChecked - 1);
    pgbProgress.SetValue(std::clamp(done / static_cast<double>(TotalFiles) * 100, 0.0, 100.0));
    lblStatus.SetCaption(std::to_string(FilesChecked - 1) + "\r\n" + std::to_string(TotalFiles));
}

// ---- The run --------------------------------------------------------------------------------

void FrmOdfChecker::cmdStart_Click() {
    if (running_) return;
    RunningScope scope(running_);
    closeRequested_ = false;
    EnterRunningState();
    const std::string odf = dirDirectory.Path();
    runOdfFolder_ = odf;
    const auto folders = FolderPaths();
    TotalFiles = 0;
    for (const auto& folder : folders) TotalFiles += modMisc::CountFilesWide(folder);
    OdfFiles.assign(folders.size(), {});
    for (std::size_t i = 0; i < folders.size(); ++i) CollectOdfFiles(folders[i], static_cast<int>(i) + 1);
    index_.Build(OdfFiles);
    LoadRaceNames();

    // A saved position belongs to the odf folder it was saved in.
    int startFolder = 1;
    std::int64_t startSlot = 1;
    if (ResumePending && savedOdfFolder_ == odf) {
        startFolder = std::clamp(SavedFolderIndex, 1, static_cast<int>(folders.size()));
        startSlot = std::max<std::int64_t>(SavedFileIndex, 1);
    }
    ResumePending = false;

    for (CurrentFolder = startFolder; CurrentFolder <= static_cast<int>(folders.size()); ++CurrentFolder) {
        const auto& row = OdfFiles[CurrentFolder - 1];
        for (std::int64_t j = CurrentFolder == startFolder ? startSlot : 1; j <= static_cast<std::int64_t>(row.size());
             ++j) {
            const std::string path = row[j - 1];
            if (chkRemoveUnusedLines.Value() == 1) RewriteFile(path);
            if (!CheckFile(path, j)) return;
            ++FilesChecked;
            ShowProgress();
            forms::DoEvents();
            if (closeRequested_) {
                // The window is gone: touching a control would load it again.
                FilesChecked = 0;
                ResumePending = false;
                PauseRequested = false;
                return;
            }
            if (PauseRequested) {
                EnterPausedState();
                PauseRequested = false;
                ResumePending = true;
                SavedFolderIndex = CurrentFolder;
                SavedFileIndex = j;
                savedOdfFolder_ = odf;
                return;
            }
        }
    }
    FilesChecked = 0;
    EnterIdleState();
}

}  // namespace audit

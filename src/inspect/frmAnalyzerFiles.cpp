// The analyzer's viewer below the file list, and the file commands Open, Remove, Copy, Paste.

#include <string>

#include "common/modMisc.h"
#include "inspect/frmAnalyzer.h"
#include "platform/Platform.h"

namespace inspect {

namespace {

constexpr forms::Twips ShortListHeight = 2595;

// The last four characters, or the whole name when it is shorter.
std::string Extension(const std::string& name) { return name.size() >= 4 ? name.substr(name.size() - 4) : name; }

bool IsUnitFolder(const std::string& folder) { return folder == "ships" || folder == "stations"; }

bool IsPicture(const std::string& extension) {
    const std::string lower = modMisc::LCase(extension);
    return lower == ".bmp" || lower == ".jpg" || lower == ".gif";
}

}  // namespace

// ---- The viewer ---------------------------------------------------------------------------

void FrmAnalyzer::lstFiles_Click() {
    const std::string name = lstFiles.Text();
    if (name.empty() || name == NoFilesRow) return;
    picImages.SetVisible(false);
    lblInvalidPic.SetVisible(false);
    for (forms::Label* label : StatLabels()) label->SetCaption("");

    const std::string extension = Extension(name);
    const int node = TreeViewer.SelectedIndex();
    const std::string folder = node >= 0 ? TreeViewer.Text(node) : std::string();
    if (extension == ".odf" && IsUnitFolder(folder)) {
        ShowStatistics(name);
    } else if (IsPicture(extension)) {
        ShowPicture(name);
    } else if (extension != ".odf" && !IsUnitFolder(folder)) {
        lstFiles.SetHeight(TreeViewer.Height());
    }
    // Otherwise (a definition file elsewhere, another file among the units) the blanked
    // panel and the list's height stay as they are.
}

void FrmAnalyzer::ShowStatistics(const std::string& name) {
    const auto captions = ReadUnitStats(FilePath(name));
    const auto labels = StatLabels();
    for (int i = 0; i < StatCount; ++i) labels[i]->SetCaption(captions[i]);
    lstFiles.SetHeight(ShortListHeight);
}

void FrmAnalyzer::ShowPicture(const std::string& name) {
    picImages.Cls();
    picImages.SetVisible(true);
    auto picture = plat::Picture::Load(FilePath(name));
    picImages.SetPicture(picture);
    if (!picture) {
        picImages.SetVisible(false);
        lblInvalidPic.SetCaption("File is not a valid bitmap or it is corrupted.");
        lblInvalidPic.SetVisible(true);
    }
    if (FullWindow) CentrePicture();
    else lstFiles.SetHeight(ShortListHeight);
}

void FrmAnalyzer::lstFiles_DblClick() {
    const std::string name = lstFiles.Text();
    if (name.empty()) return;
    const std::string path = FilePath(name);
    // Only a name that is all lower case, and still there, plays inside the program.
    if (Extension(name) == ".wav" && modMisc::LCase(plat::FirstListed(path, plat::vbNormal)) == name)
        plat::PlaySoundAsync(path);
    else
        modMisc::ShellOpen(path);
}

// ---- Commands -----------------------------------------------------------------------------

bool FrmAnalyzer::RowIsAFile() { return lstFiles.ListIndex() >= 0 && lstFiles.Text() != NoFilesRow; }

void FrmAnalyzer::lstFiles_KeyPress(int& keyAscii) {
    if (keyAscii == 22) menuLstFilesRightPaste_Click();
    if (!RowIsAFile()) return;
    if (keyAscii == 3) menuLstFilesRightCopy_Click();
    else if (keyAscii == 4) menuLstFilesRightRemove_Click();
    else if (keyAscii == 13) lstFiles_DblClick();
}

// Paste is grey when the remembered file is no longer there under its name.
void FrmAnalyzer::DisablePasteWhenGone() {
    if (plat::FirstListed(CopiedFilePath, plat::vbNormal) != CopiedFileName) menuLstFilesRightPaste.SetEnabled(false);
}

void FrmAnalyzer::lstFiles_MouseDown(int button, int shift, forms::Twips x, forms::Twips y) {
    // The row under the pointer as the list draws its rows; none below the last one.
    const int row = lstFiles.RowAt(y);
    if (row != lstFiles.ListIndex()) lstFiles.SetListIndex(row);
    for (forms::Menu* item : {&menuLstFilesRightOpen, &menuLstFilesRightRemove, &menuLstFilesRightCopy}) {
        item->SetVisible(true);
        item->SetEnabled(true);
    }
    if (lstFiles.Text() == NoFilesRow)
        for (forms::Menu* item : {&menuLstFilesRightOpen, &menuLstFilesRightRemove, &menuLstFilesRightCopy})
            item->SetEnabled(false);
    if (button != forms::vbRightButton) return;

    if (lstFiles.ListIndex() >= 0) {
        menuLstFilesRightPaste.SetEnabled(!CopiedFilePath.empty());
        DisablePasteWhenGone();
        forms::App().PopupMenu(menuLstFilesRight, &menuLstFilesRightOpen);
    } else if (!CopiedFilePath.empty()) {
        for (forms::Menu* item : {&menuLstFilesRightOpen, &menuLstFilesRightRemove, &menuLstFilesRightCopy})
            item->SetVisible(false);
        menuLstFilesRightPaste.SetEnabled(true);
        DisablePasteWhenGone();
        forms::App().PopupMenu(menuLstFilesRight);
    }
}

void FrmAnalyzer::menuLstFilesRightCopy_Click() {
    CopiedFilePath = FilePath(lstFiles.Text());
    CopiedFileName = lstFiles.Text();
}

void FrmAnalyzer::menuLstFilesRightPaste_Click() {
    if (CopiedFilePath.empty() || CopiedFileName.empty()) return;
    const std::string selected = lstFiles.ListIndex() >= 0 ? lstFiles.Text() : std::string();
    const std::string target = FilePath(CopiedFileName);
    // The disk decides, not the list: after a rebuild the list is empty, and it can be stale.
    // A name that appears after this look is still never overwritten.
    if (!plat::FirstListed(target, plat::vbDirectory | plat::vbHidden).empty())
        forms::MsgBox("File already exists.", forms::vbOKOnly | forms::vbExclamation, "File exists");
    else
        plat::CopyNoReplace(CopiedFilePath, target);
    ListFiles(CurrentFolderPath);
    if (!selected.empty()) lstFiles.SetText(selected);
}

void FrmAnalyzer::menuLstFilesRightRemove_Click() {
    plat::Kill(FilePath(lstFiles.Text()));
    ListFiles(CurrentFolderPath);
}

}  // namespace inspect

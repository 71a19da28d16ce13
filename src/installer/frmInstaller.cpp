#include "installer/frmInstaller.h"

#include <algorithm>

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "platform/Platform.h"

namespace installer {

namespace {

constexpr const char* NoTypesRow = "(None)";

std::string CountText(long n, const char* one, const char* many) {
    return n == 1 ? std::string("1 ") + one : std::to_string(n) + " " + many;
}

}  // namespace

FrmInstaller& frmInstaller() { return forms::Instance<FrmInstaller>(); }

FrmInstaller::FrmInstaller() : Form("frmInstaller", Design().Caption("Install files").At(1500, 1500, 8070, 3975)) {
    lstChooser.onClick = [this] { lstChooser_Click(); };
    lstChooser.onDblClick = [this] { lstChooser_DblClick(); };
    lstFolders.onClick = [this] { lstFolders_Click(); };
    lstFolders.onItemCheck = [this](int item) { lstFolders_ItemCheck(item); };
    lstFiles.onItemCheck = [this](int item) { lstFiles_ItemCheck(item); };
    cmdSelectAll.onClick = [this] { cmdSelectAll_Click(); };
    cmdSelectNone.onClick = [this] { cmdSelectNone_Click(); };
    cmdInstall.onClick = [this] { cmdInstall_Click(); };
    cboBox.onClick = [this] { cboBox_Click(); };
}

std::string FrmInstaller::ModRoot() const {
    return modMisc::Main().ModsFolder() + "\\" + lstChooser.Text() + "\\";
}

void FrmInstaller::LockLists() {
    if (ListsReady) modMisc::LockUpdates(hWnd());
}

void FrmInstaller::UnlockLists() {
    if (ListsReady) modMisc::UnlockUpdates();
}

// ---- Opening and closing ------------------------------------------------------------------

void FrmInstaller::Form_Load() {
    lstChooser.Clear();
    for (const auto& mod : modMisc::ListModFolders()) lstChooser.AddItem(mod);
    // Choosing the first mod scans it.
    lstChooser.SetText(lstChooser.List(0));
    if (lstChooser.List(0).empty()) lstChooser.AddItem(modMisc::NoModsRow);

    for (const auto& type : LooseTypes()) cboBox.AddItem(type.listText);
    cboBox.SetText("bzn");   // picks "Bzn", whose click shows its help
    modMisc::PassOver([&] { SetIcon(modMisc::Main().Icon()); });
}

void FrmInstaller::Form_QueryUnload(bool& cancel, int unloadMode) {
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuManagerFileInstaller"));
}

// ---- Choosing a mod -----------------------------------------------------------------------

void FrmInstaller::lstChooser_Click() {
    if (lstChooser.List(0) == modMisc::NoModsRow) return;
    ListsReady = false;
    modMisc::LockUpdates(hWnd());
    Scan = LooseScan();
    for (auto& ticks : FileChecked) ticks.clear();
    lstFiles.Clear();
    ScanModFiles();
    SetWidth(lstFiles.List(0).empty() ? NarrowWidth : WideWidth);
    modMisc::UnlockUpdates();
    ListsReady = true;
}

void FrmInstaller::lstChooser_DblClick() {
    modMisc::ShellOpen(modMisc::Main().ModsFolder() + "\\" + lstChooser.Text());
}

void FrmInstaller::ScanModFiles() {
    for (int t = 0; t <= LastType; ++t) FolderIndex[t] = t;
    lstFolders.Clear();
    Scan = ClassifyLooseFiles(ModRoot());
    for (int t = 1; t <= LastType; ++t) FileChecked[t].assign(Scan.TypeFiles[t].size(), false);

    // Each tick shows the row's files and passes the tick down to them.
    int row = 0;
    for (const auto& type : LooseTypes()) {
        if (!Scan.Present(type.number)) continue;
        lstFolders.AddItem(type.listText);
        if (type.number != 1) lstFolders.SetChecked(row, true);
        FolderIndex[type.number] = row++;
    }
    if (Scan.Present(1)) lstFolders.SetChecked(0, true);
    if (lstFolders.ListCount() > 0) {
        // Leaves the first row current with its files shown.
        lstFolders.SetChecked(0, !lstFolders.Checked(0));
        lstFolders.SetChecked(0, !lstFolders.Checked(0));
    }
    lstFolders.Refresh();
    const bool none = lstFolders.ListCount() == 0;
    if (none) lstFolders.AddItem(NoTypesRow);
    cmdInstall.SetEnabled(!none);
    lstFolders_ItemCheck(1);
}

// ---- Ticks on two levels ------------------------------------------------------------------

void FrmInstaller::lstFolders_Click() {
    if (SyncingFromFiles) return;
    LockLists();
    lstFiles.Clear();
    if (lstFolders.Text() == NoTypesRow) {
        UnlockLists();
        return;
    }
    // The files the last scan listed for the type, with the ticks they had.
    if (const LooseType* type = TypeByListText(lstFolders.Text())) {
        CurrentType = type->number;
        const auto& files = Scan.TypeFiles[CurrentType];
        for (std::size_t k = 0; k < files.size(); ++k) {
            lstFiles.AddItem(files[k].shown);
            lstFiles.SetChecked(static_cast<int>(k), FileChecked[CurrentType][k]);
        }
    }
    if (lstFiles.ListCount() > 0) {
        // Brings the type's tick in line with its files.
        lstFiles.SetChecked(0, !lstFiles.Checked(0));
        lstFiles.SetChecked(0, !lstFiles.Checked(0));
    }
    UnlockLists();
}

void FrmInstaller::lstFiles_ItemCheck(int Item) {
    if (ListsReady && !SyncingFromFolders) {
        modMisc::LockUpdates(hWnd());
        const int count = lstFiles.ListCount();
        if (count > 0) {
            bool anyTicked = false;
            for (int r = 0; r < count && !anyTicked; ++r) anyTicked = lstFiles.Checked(r);
            SyncingFromFiles = true;
            lstFolders.SetChecked(FolderIndex[CurrentType], anyTicked);
            SyncingFromFiles = false;
            lstFiles.Refresh();
        }
        modMisc::UnlockUpdates();
    }
    if (CurrentType >= 1 && CurrentType <= LastType && Item >= 0 &&
        static_cast<std::size_t>(Item) < FileChecked[CurrentType].size())
        FileChecked[CurrentType][Item] = lstFiles.Checked(Item);
}

void FrmInstaller::lstFolders_ItemCheck(int Item) {
    LockLists();
    const int count = lstFolders.ListCount();
    int ticked = 0;
    for (int r = 0; r < count; ++r) ticked += lstFolders.Checked(r) ? 1 : 0;
    const bool none = lstFolders.List(0) == NoTypesRow;
    cmdSelectAll.SetEnabled(true);
    cmdSelectNone.SetEnabled(true);
    cmdInstall.SetEnabled(true);
    if (ticked == count) {
        cmdSelectAll.SetEnabled(false);
        cmdSelectNone.SetEnabled(true);
        cmdInstall.SetEnabled(true);
    }
    if (ticked == 0) {
        cmdSelectAll.SetEnabled(true);
        cmdSelectNone.SetEnabled(false);
        cmdInstall.SetEnabled(false);
    }
    if (none) cmdInstall.SetEnabled(false);
    if (!SyncingFromFiles && !none && !lstFolders.List(Item).empty()) {
        const bool tick = lstFolders.Checked(Item);
        for (int r = 0; r < lstFiles.ListCount(); ++r) {
            SyncingFromFolders = true;
            lstFiles.SetChecked(r, tick);
            SyncingFromFolders = false;
        }
    }
    UnlockLists();
}

void FrmInstaller::cmdSelectAll_Click() {
    modMisc::LockUpdates(hWnd());
    const std::string current = lstFolders.Text();
    int remembered = -1;
    for (int r = 0; r < lstFolders.ListCount(); ++r) {
        if (lstFolders.List(r) == current) remembered = r;
        ListsReady = false;
        lstFolders.SetChecked(r, true);
        ListsReady = true;
    }
    // The remembered row becomes current again, with all of its files ticked.
    const int row = std::max(remembered, 0);
    lstFolders.SetChecked(row, false);
    lstFolders.SetChecked(row, true);
    lstFolders.Refresh();
    lstFolders.SetFocus();
    modMisc::UnlockUpdates();
}

void FrmInstaller::cmdSelectNone_Click() {
    modMisc::LockUpdates(hWnd());
    const std::string current = lstFolders.Text();
    for (int r = 0; r < lstFolders.ListCount(); ++r) {
        ListsReady = false;
        lstFolders.SetChecked(r, false);
        ListsReady = true;
    }
    lstFolders.Refresh();
    lstFolders.SetText(current);
    lstFolders.Refresh();
    lstFolders.SetFocus();
    modMisc::UnlockUpdates();
}

// ---- The move -----------------------------------------------------------------------------

bool FrmInstaller::Ticked(int type, std::size_t k) const {
    const int row = FolderIndex[type];
    return row < type && lstFolders.Checked(row) && k < FileChecked[type].size() && FileChecked[type][k];
}

void FrmInstaller::SetListsEnabled(bool enabled) {
    lstFolders.SetEnabled(enabled);
    lstChooser.SetEnabled(enabled);
    lstFiles.SetEnabled(enabled);
}

void FrmInstaller::cmdInstall_Click() {
    if (lstChooser.ListIndex() < 0) return;
    SetListsEnabled(false);
    const MoveCount count = InstallLooseFiles(ModRoot(), Scan, [this](int t, std::size_t k) { return Ticked(t, k); });

    std::string text = count.moved == 0 ? "No files installed." : CountText(count.moved, "file installed.", "files installed.");
    if (count.failed > 0) text += "\r\n" + CountText(count.failed, "file could not be moved.", "files could not be moved.");
    forms::MsgBox(text, forms::vbOKOnly);

    SetListsEnabled(true);
    if (count.moved >= 1) lstChooser_Click();
    lstChooser.SetFocus();
}

// ---- Help ---------------------------------------------------------------------------------

void FrmInstaller::cboBox_Click() {
    if (const LooseType* type = TypeByListText(cboBox.Text()))
        lblHelp.SetCaption(std::string(type->helpFiles) + "\r\n" + type->helpFolder);
}

}  // namespace installer

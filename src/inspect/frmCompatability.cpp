#include "inspect/frmCompatability.h"

#include <new>
#include <stdexcept>
#include <unordered_set>

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "platform/Platform.h"

namespace inspect {

namespace {

const char* const GameRow = "(Corvane Directory)";

// A mod's own description files would match in every pair of mods.
bool IsSkippedName(const std::string& name) {
    return name == modMisc::ModInfoFile || name == modMisc::ModPicBitmap || name == modMisc::ModPicJpeg;
}

void Warn(const std::string& text, const std::string& title) {
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, title);
}

}  // namespace

FrmCompatability& frmCompatability() { return forms::Instance<FrmCompatability>(); }

FrmCompatability::FrmCompatability()
    : Form("frmCompatability", Design().Caption("Check Compatability").At(0, 0, 8610, 4155)) {
    cmdCheck.onClick = [this] { cmdCheckClick(); };
    lstBox1.onDblClick = [this] { cmdCheckClick(); };
    lstBox2.onDblClick = [this] { cmdCheckClick(); };
    lstBox1.onKeyPress = [this](int& key) { lstBox_KeyPress(key); };
    lstBox2.onKeyPress = [this](int& key) { lstBox_KeyPress(key); };
    timAfter.onTimer = [this] { timAfter_Timer(); };
}

void FrmCompatability::Form_Load() {
    modMisc::MainWindow& main = modMisc::Main();
    SetIcon(main.Icon());
    GameFolder = main.CVDirectory;
    AppFolder = main.ModSelectorDirectory;
    modMisc::PassOver([&] { FillList(lstBox1); });
    modMisc::PassOver([&] { FillList(lstBox2); });
    // The main list's own row: an addon's name alone may stand under several mods.
    modMisc::PassOver([&] {
        const forms::ListBox& mods = main.ModList();
        const int current = mods.ListIndex();
        if (mods.Text().empty()) return;
        const auto path = modMisc::GetModPathFromList(mods, current);
        for (int i = 0; i < lstBox1.ListCount(); ++i)
            if (lstBox1.List(i) == mods.Text() && modMisc::GetModPathFromList(lstBox1, i) == path) {
                lstBox1.SetListIndex(i);
                return;
            }
    });
}

void FrmCompatability::FillList(forms::ListBox& list) {
    list.Clear();
    list.AddItem(GameRow);
    for (const auto& name : modMisc::ListModFolders()) list.AddItem(name);
    modMisc::AddAddonsToList(list);
}

void FrmCompatability::Form_QueryUnload(bool& cancel, int unloadMode) {
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuModCompatablility"));
}

void FrmCompatability::lstBox_KeyPress(int& keyAscii) {
    if (keyAscii == 13) cmdCheckClick();
}

FrmCompatability::Side FrmCompatability::SideOf(const forms::ListBox& list) const {
    const std::string row = list.Text();
    if (row == GameRow) return {row, row, GameFolder + "\\"};
    Side side;
    side.name = modMisc::RowName(row);
    if (const auto path = modMisc::GetModPathFromList(list, list.ListIndex())) {
        side.id = "\\" + *path;   // no mod path starts with a backslash, so never the game row
        side.base = modMisc::ModsFolderOf(AppFolder) + "\\" + *path + "\\";
    } else {
        side.id = "?" + row;   // an addon row with no mod above it names no folder
    }
    return side;
}

void FrmCompatability::cmdCheckClick() {
    const bool none1 = lstBox1.Text().empty(), none2 = lstBox2.Text().empty();
    if (none1 && none2) return Warn("Please select two mods.", "Select two mods");
    const Side first = SideOf(lstBox1), second = SideOf(lstBox2);
    if (!none1 && !none2 && first.id == second.id) return Warn("Please select two different mods.", "Same mod");
    if (none1) return Warn("Please select a mod in the first box.", "Select a mod");
    if (none2) return Warn("Please select a mod in the second box.", "Select a mod");
    // A folder that went away since the lists were filled would otherwise read as compatible.
    for (const Side* side : {&first, &second})
        if (side->base.empty() || !plat::Files().IsFolder(side->base))
            return Warn("The folder of " + side->name +
                            " no longer exists. Please check to see if it has been renamed or moved.",
                        "Folder not found.");
    Check(first, second);
}

std::vector<std::string> FrmCompatability::ListSide(const Side& side) const {
    std::vector<std::string> paths;
    modMisc::ForEachKnownFolder([&](int, const std::string& folder) {
        const std::string path = side.base + folder;
        const auto names = plat::List(path, plat::vbNormal);
        // A folder that is there but cannot be read would let the two sides look compatible.
        if (names.empty() && !plat::Files().ReadPlainFiles(path))
            throw std::runtime_error("The folder " + path + " could not be read");
        for (const auto& name : names)
            if (!IsSkippedName(name)) paths.push_back(folder + name);
    });
    return paths;
}

bool FrmCompatability::Check(const Side& firstSide, const Side& secondSide) {
    const forms::Twips height1 = lstBox1.Height(), height2 = lstBox2.Height();
    bool shortened = false;
    auto restoreLists = [&] {
        lstBox1.SetEnabled(true);
        lstBox2.SetEnabled(true);
        pgbProgress.SetVisible(false);
        if (!shortened) return;
        lstBox1.SetHeight(height1);
        lstBox2.SetHeight(height2);
    };
    try {
        cmdCheck.SetEnabled(false);
        lblMod1.SetCaption("Mods: " + firstSide.name + " and");
        lblMod2.SetCaption(std::string(11, ' ') + secondSide.name);
        lstIncompatable.SetLocked(false);

        const std::vector<std::string> first = ListSide(firstSide);
        if (first.size() > 150) {
            pgbProgress.SetValue(0);
            pgbProgress.SetVisible(true);
            lstBox1.SetHeight(height1 - pgbProgress.Height());
            lstBox2.SetHeight(height2 - pgbProgress.Height());
            shortened = true;
            lstBox1.SetEnabled(false);
            lstBox2.SetEnabled(false);
            lstIncompatable.SetText("(Checking compatability.)");
            Refresh();
            modMisc::LockUpdates(hWnd());
            lstIncompatable.SetText("");
        }

        // The game and our file system find names in any case, so x.odf and X.odf collide.
        std::unordered_set<std::string> second;
        for (const auto& path : ListSide(secondSide)) second.insert(plat::FoldUpper(path));

        lstIncompatable.SetFocus();
        lstIncompatable.SetText("");
        modMisc::LockUpdates(hWnd());
        std::string result;
        int shown = -1;
        for (std::size_t a = 0; a < first.size(); ++a) {
            if (second.count(plat::FoldUpper(first[a]))) {
                if (!result.empty()) result += "\r\n";
                result += first[a];
            }
            const int percent = static_cast<int>(100 * (a + 1) / first.size());
            if (percent != shown) pgbProgress.SetValue(shown = percent);
        }
        lstIncompatable.SetText(result);

        timAfter.SetEnabled(true);
        cmdCheck.SetEnabled(true);
        if (shortened) restoreLists();
        modMisc::UnlockUpdates();
        return true;
    } catch (const std::exception& e) {
        modMisc::UnlockUpdates();
        const std::string description =
            dynamic_cast<const std::bad_alloc*>(&e) ? std::string("Out of memory") : std::string(e.what());
        forms::MsgBox(description == "Out of memory"
                          ? "Error: " + description + ". Please select two smaller mods or put the larger mod in the second box."
                          : "Error: " + description + ".",
                      forms::vbOKOnly | forms::vbCritical, "Error!");
        cmdCheck.SetEnabled(true);
        restoreLists();
        return false;
    }
}

void FrmCompatability::timAfter_Timer() {
    if (lstIncompatable.Text().empty()) lstIncompatable.SetText("(Mods are compatable)");
    lstIncompatable.SetLocked(true);
    lstIncompatable.SetSelStart(0);
    timAfter.SetEnabled(false);
}

}  // namespace inspect

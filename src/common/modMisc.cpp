#include "common/modMisc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Platform.h"

namespace modMisc {

namespace {

MainWindow* mainWindow = nullptr;

const std::string AddonIndent = "    ";

// The game's known sub-folders, parents before children; the last entry is the root.
constexpr std::array<const char*, FolderCount> FolderTable = {
    "AdmiralsLog\\", "animations\\", "Ai\\", "Ai\\AIPs\\", "Ai\\formations\\", "Ai\\Neural\\",
    "bitmaps\\", "bitmaps\\AdmiralsLog\\", "bitmaps\\AdmiralsLog\\Buttons\\",
    "bitmaps\\AdmiralsLog\\icons\\", "bitmaps\\AdmiralsLog\\Overlays\\",
    "bitmaps\\AdmiralsLog\\Screens\\", "bitmaps\\AdmiralsLog\\ShipImages\\",
    "bitmaps\\AdmiralsLog\\TabButtons\\", "bitmaps\\Backgrounds\\", "bitmaps\\credit\\",
    "bitmaps\\gamesel\\", "bitmaps\\holder\\", "bitmaps\\internet\\", "bitmaps\\main\\",
    "bitmaps\\maptrnsfr\\", "bitmaps\\misc\\", "bitmaps\\MissionSelect\\", "bitmaps\\ms\\",
    "bitmaps\\multiconnect\\", "bitmaps\\multidbrf\\", "bitmaps\\multiset\\",
    "bitmaps\\multisetup\\", "bitmaps\\multisetup\\advanced\\", "bitmaps\\multisetup\\buttons\\",
    "bitmaps\\multisetup\\buttons\\footerbutts\\", "bitmaps\\multisetup\\buttons\\opponentbutts\\",
    "bitmaps\\multisetup\\mapselect\\", "bitmaps\\SharedButtons\\",
    "bitmaps\\SharedButtons\\scrollbars\\", "bitmaps\\SharedButtons\\sliders\\",
    "bitmaps\\single\\", "bitmaps\\sp\\", "bitmaps\\wonlogin\\", "bmp\\", "bzn\\", "cursors\\",
    "Extras\\", "Extras\\cs\\", "Extras\\Help\\", "Extras\\Help\\Help\\", "Extras\\Help\\Help Art\\",
    "Extras\\Help\\Manuals\\", "Extras\\Help\\Vendor\\", "Logs\\", "misc\\", "missions\\",
    "objectives\\", "odf\\", "odf\\commands\\", "odf\\other\\", "odf\\ships\\",
    "odf\\special_weapons\\", "odf\\stations\\", "odf\\weapons\\", "odf\\weapons\\Phasers\\",
    "odf\\weapons\\Photons\\", "odf\\weapons\\Pulse\\", "save\\", "Shaders\\", "Sod\\",
    "Sod\\Software\\", "sounds\\", "sounds\\effects\\", "sounds\\music\\", "sounds\\voiceover\\",
    "sounds\\voiceover\\cineractive\\", "sounds\\voiceover\\ingame\\", "Sprites\\", "techtree\\",
    "Textures\\", "Textures\\Compressed\\", "Textures\\Rgb\\", "",
};

// What SearchTreeForFile's result buffer holds, its closing NUL included.
constexpr std::size_t TreeSearchBuffer = 520;

// Past the 16-bit range a count stays at its largest value.
std::int16_t Capped(std::int64_t count) { return static_cast<std::int16_t>(std::min<std::int64_t>(count, INT16_MAX)); }

std::string BeforeNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

bool PassOver(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const forms::NeverPassedOver&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

std::string ModsFolderOf(const std::string& programFolder) { return programFolder + "\\mods"; }

MainWindow& Main() {
    if (!mainWindow) throw std::logic_error("the main window is not registered");
    return *mainWindow;
}

void SetMain(MainWindow* w) { mainWindow = w; }

forms::Menu& MainWindow::MenuItem(const std::string& name) {
    for (forms::Control* c : Controls())
        if (auto* m = dynamic_cast<forms::Menu*>(c); m && m->Name() == name) return *m;
    throw std::logic_error("the main window has no menu item " + name);
}

// ---- Tool windows -------------------------------------------------------------------------

void OpenToolWindow(forms::Form& window, forms::Menu& item) {
    item.SetChecked(true);
    ShowFaded(window);
    window.SetFocus();
}

void CloseToolWindow(forms::Form& window, forms::Menu& item) {
    PassOver([&] { CloseEffects(window); });
    item.SetChecked(false);
}

// ---- Folder-name table --------------------------------------------------------------------

std::array<std::string, FolderCount + 1> FolderNames;

void FillFolderNames() { std::copy(FolderTable.begin(), FolderTable.end(), FolderNames.begin() + 1); }

std::uint8_t GetFolderIndex(const std::string& folderName) {
    if (folderName.empty() || folderName == RootDirName) return FolderCount;
    for (int i = FolderCount; i >= 1; --i)
        if (FolderNames[i] == folderName) return static_cast<std::uint8_t>(i);
    return 0;
}

std::uint8_t LenCappedAt31(const std::string& text) {
    // A host name need not be UTF-8; the code page holds one byte per character.
    return static_cast<std::uint8_t>(std::min<std::size_t>(plat::Utf8ToAnsi(text).size(), 31));
}

void ForEachKnownFolder(const std::function<void(int index, const std::string& folder)>& visit) {
    for (int i = 1; i <= FolderCount; ++i) visit(i, FolderNames[i]);
}

void ForEachKnownSubFolderChildrenFirst(const std::function<void(int index, const std::string& folder)>& visit) {
    for (int i = FolderCount - 1; i >= 1; --i) visit(i, FolderNames[i]);
}

void ForEachKnownSubFolder(const std::function<void(int index, const std::string& folder)>& visit) {
    for (int i = 1; i < FolderCount; ++i) visit(i, FolderNames[i]);
}

bool ForEachKnownFolderWhile(const std::function<bool(int index, const std::string& folder)>& visit) {
    for (int i = 1; i <= FolderCount; ++i)
        if (!visit(i, FolderNames[i])) return false;
    return true;
}

int ParentFolderIndex(int index) {
    // From the table itself, which needs no filling first.
    static const auto parents = [] {
        std::array<int, FolderCount + 1> out{};
        out.fill(FolderCount);
        for (int i = 1; i < FolderCount; ++i) {
            const std::string_view entry = FolderTable[i - 1];
            const auto cut = entry.find_last_of('\\', entry.size() - 2);
            if (cut == std::string_view::npos) continue;
            for (int j = 1; j < i; ++j)
                if (entry.substr(0, cut + 1) == FolderTable[j - 1]) out[i] = j;
        }
        return out;
    }();
    return parents[index];
}

std::string FolderLastName(int index) {
    std::string_view entry = FolderTable[index - 1];
    if (entry.empty()) return {};
    entry.remove_suffix(1);   // the trailing backslash
    return std::string(entry.substr(entry.find_last_of('\\') + 1));
}

// ---- Mod-list rows ------------------------------------------------------------------------

bool IsAddonRow(const std::string& row) { return row.compare(0, AddonIndent.size(), AddonIndent) == 0; }

std::string RowName(const std::string& row) { return IsAddonRow(row) ? row.substr(AddonIndent.size()) : row; }

std::optional<std::string> GetModPathFromList(const forms::ListControl& list, int index) {
    const std::string row = list.List(index);
    if (!IsAddonRow(row)) return row;
    for (int i = index; i >= 0; --i) {
        const std::string above = list.List(i);
        if (!IsAddonRow(above)) return above + "\\" + AddonFolder + "\\" + RowName(row);
    }
    return std::nullopt;
}

std::string ModPathOrEmpty(const forms::ListControl& list, int index) {
    return GetModPathFromList(list, index).value_or("");
}

void AddAddonsToList(forms::ListControl& list) {
    // Each addon row goes just below its mod's row as it is found, so the last one listed ends
    // up first. An addon row names no folder under mods (it starts with blanks), so it is not
    // looked up: an addon's own Addon folder is never listed. The Addon folders are read
    // together, and the rows go in together; one by one, each would move every row below it.
    std::vector<int> mods;
    std::vector<std::string> folders;
    for (int i = 0; !list.List(i).empty(); ++i) {
        const std::string row = list.List(i);
        if (IsAddonRow(row)) continue;
        mods.push_back(i);
        folders.push_back(Main().ModsFolder() + "\\" + row + "\\" + AddonFolder + "\\");
    }
    const auto listings = plat::Files().ListEach(folders, plat::vbDirectory);
    std::vector<std::pair<int, std::string>> addons;
    for (std::size_t m = 0; m < mods.size(); ++m) {
        const std::string* previous = nullptr;
        std::vector<const std::string*> found;
        for (const auto& name : listings[m]) {
            if (name.empty() || (previous && *previous == name)) break;
            previous = &name;
            if (!plat::IsDotEntry(name)) found.push_back(&name);
        }
        const int below = mods[m] + 1 + static_cast<int>(addons.size());
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            addons.emplace_back(below + (it - found.rbegin()), AddonIndent + **it);
    }
    list.InsertRows(addons);
}

std::vector<std::string> ListModFolders() { return plat::Files().ListFolders(Main().ModsFolder() + "\\"); }

// ---- Small procedures ---------------------------------------------------------------------

bool ContainsText(std::string& text, std::string& sought) {
    text = plat::FoldLower(text);
    sought = plat::FoldLower(sought);
    return text.find(sought) != std::string::npos;
}

std::string LCase(const std::string& text) { return plat::FoldLower(text); }

std::int64_t CountFilesWide(const std::string& path) {
    // A folder that does not exist lists no plain files either, so its 0 needs no listing
    // of its own.
    const auto files = plat::List(path, plat::vbNormal);
    return std::count_if(files.begin(), files.end(), [](const std::string& n) { return !plat::IsDotEntry(n); });
}

std::int16_t CountFiles(const std::string& path) { return Capped(CountFilesWide(path)); }

void CountKnownFoldersWide(const std::string& base, const std::function<void(int index, std::int64_t count)>& visit) {
    const std::vector<std::string> folders(FolderNames.begin() + 1, FolderNames.end());
    plat::Files().CountPlainFiles(base + "\\", folders,
                                  [&](std::size_t i, std::int64_t count) { visit(static_cast<int>(i) + 1, count); });
}

void CountKnownFolders(const std::string& base, const std::function<void(int index, std::int16_t count)>& visit) {
    CountKnownFoldersWide(base, [&](int index, std::int64_t count) { visit(index, Capped(count)); });
}

double RoundTo(double value, int places) {
    const double scale = std::pow(10.0, places);
    return std::floor(value * scale + 0.5) / scale;
}

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void LockUpdates(long hwnd) { forms::App().LockWindowUpdate(hwnd); }

void UnlockUpdates() { forms::App().LockWindowUpdate(0); }

void ShellOpen(const std::string& path) {
    PassOver([&] { plat::Host().shell->Open(path); });
}

std::string GetRegString(const std::string& rootKey, const std::string& subKey,
                         const std::string& valueName, const std::string& fallback) {
    std::string result = fallback;
    if (rootKey != "HKEY_LOCAL_MACHINE") return result;
    PassOver([&] {
        if (auto value = plat::Host().registry.ReadString(subKey, valueName)) result = BeforeNul(*value);
    });
    return result;
}

std::string FindFileInTree(const std::string& root, const std::string& fileName) {
    std::string found;
    PassOver([&] { found = BeforeNul(plat::Files().FindFileInTree(root, fileName)); });
    // A path that does not fit the result buffer with its NUL is a failed search.
    return found.size() < TreeSearchBuffer ? found : std::string();
}

void SetMainMenusEnabled(bool enabled) {
    PassOver([&] { Main().menuHelpItem().SetEnabled(enabled); });
    PassOver([&] { Main().menuSelectorItem().SetEnabled(enabled); });
    PassOver([&] { Main().menuModItem().SetEnabled(enabled); });
}

}  // namespace modMisc

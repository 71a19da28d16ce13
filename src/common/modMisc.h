#pragma once
// The shared module: the folder-name table, the mod-list rows and paths, file counting,
// rounding, the drawing freeze, shell, registry and tree search, the main menus switch,
// the ODF include test, the window effects and the settings of the effects.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/Forms.h"

namespace modMisc {

// <program folder>\mods, no trailing backslash.
std::string ModsFolderOf(const std::string& programFolder);

// ---- The main window, as the shared module sees it -------------------------------------
// The main window derives from this; the shared module reaches it through Main().
class MainWindow : public forms::Form {
public:
    using forms::Form::Form;
    std::string ModSelectorDirectory;   // program folder, no trailing backslash ("X:" at a root)
    std::string CVDirectory;            // game folder, or NotFoundDirectory
    std::uint8_t StoppedAt = 0;         // fade intensity
    std::uint8_t StepSpeed = 0;         // fade speed
    std::string ModsFolder() const { return ModsFolderOf(ModSelectorDirectory); }

    // The three menus SetMainMenusEnabled switches: Help, Manager, Mod.
    virtual forms::Menu& menuHelpItem() = 0;
    virtual forms::Menu& menuSelectorItem() = 0;
    virtual forms::Menu& menuModItem() = 0;
    // The smooth-closing check marks.
    virtual forms::Menu& SmoothXAxis() = 0;
    virtual forms::Menu& SmoothYAxis() = 0;
    virtual forms::Menu& SmoothSimultaneous() = 0;
    virtual forms::Menu& SmoothMainWindowOnly() = 0;
    // The mod list (`lstMods`) that tool windows read their mods and selection from.
    virtual forms::ListBox& ModList() = 0;
    // The selected row's folder; none when the row names no folder below mods.
    virtual std::optional<std::string> SelectedModFolder() const = 0;
    // Shows the selected row's mod again (the list's click).
    virtual void lstModsClick() = 0;
    // The labels that show the selected mod's ModInfo.txt fields.
    virtual forms::Label& ModsMakerLabel() = 0;
    virtual forms::Label& ModsDescriptionLabel() = 0;
    virtual forms::Label& ModsOtherHeadingLabel() = 0;
    virtual forms::Label& ModsOtherLabel() = 0;
    virtual forms::Label& ModsVersionLabel() = 0;
    // The buttons below the list, off until the first list of the run is complete.
    virtual forms::CommandButton& RefreshButton() = 0;
    virtual forms::CommandButton& InstallButton() = 0;
    virtual forms::CommandButton& UninstallButton() = 0;
    // The timer that refreshes the list when the mods folder changes.
    virtual forms::Timer& AutoRefreshTimer() = 0;
    // A menu item of the main window by its control name ("menuModTechTree"); an unknown
    // name is a programming error (std::logic_error).
    forms::Menu& MenuItem(const std::string& name);
};
MainWindow& Main();
void SetMain(MainWindow* w);   // the main window registers itself

inline const char* const NotFoundDirectory = "(Corvane directory not found)";
inline const char* const NoModsRow = "(No mods found.)";
inline const char* const SettingsApp = "CV Tarvelle";

// ---- Names and texts that several windows share -------------------------------------------
// A flag that is on or off, as the settings store it and the refresh takes it.
inline const char* const TrueText = "True";
inline const char* const FalseText = "False";
// The settings of the effects: the smooth-closing check marks and the fade numbers.
inline const char* const SmoothClosingSection = "Smooth Closing";
inline const char* const XAxisKey = "XAxis";
inline const char* const YAxisKey = "YAxis";
inline const char* const SimultaneousKey = "Simultaneous";
inline const char* const MainWindowOnlyKey = "Main Window Only";
inline const char* const FadeSection = "Fade";
inline const char* const IntensityKey = "Intensity";
inline const char* const SpeedKey = "Speed";
// A mod's folders and its own files.
inline const char* const BackupFolder = "Backup";
inline const char* const AddonFolder = "Addon";
inline const char* const ModInfoFile = "ModInfo.txt";
inline const char* const ModPicBitmap = "ModPic.bmp";
inline const char* const ModPicJpeg = "ModPic.jpg";
// The keys of ModInfo.txt's lines, as the main window reads them and the editor writes them.
inline const char* const AuthorKey = "Author: ";
inline const char* const DescriptionKey = "Description: ";
inline const char* const VersionKey = "Version: ";
inline const char* const OtherHeadingKey = "Other Heading: ";
inline const char* const OtherKey = "Other: ";
// What the ModInfo labels show without a file or without a selection.
inline const char* const ModInfoNotFound = "(File 'ModInfo.txt' not found)";
inline const char* const NoModSelected = "(No mod selected)";
// The root folder's name in the definition file's headings.
inline const char* const RootDirName = "'rootdir'";
// The message when a file the tool writes could not be written.
inline std::string CouldNotWriteText(const std::string& path) { return "Could not write the file " + path + "."; }
// The game's executable in the game folder.
inline const char* const GameExe = "Corvane2.exe";

// Runs one step whose failure the caller passes over without a word: false when it failed.
// The one place where such failures are swallowed; the end of the program and an unexpected
// box in a test still go through.
bool PassOver(const std::function<void()>& step);

// ---- Folder-name table --------------------------------------------------------------------
constexpr int FolderCount = 79;
// FolderNames[1..79]; [0] is unused. Entry 79 is the empty text (the root).
extern std::array<std::string, FolderCount + 1> FolderNames;
void FillFolderNames();
// The folder code of a folder name: "" and "'rootdir'" give 79 (the root); otherwise the
// entry equal to the name (case-sensitive, trailing backslash included), or 0 for none.
std::uint8_t GetFolderIndex(const std::string& folderName);
// The length of a text in characters (not bytes), at most 31. A byte that is no part of a
// UTF-8 character counts as one, as it does once written to a text file.
std::uint8_t LenCappedAt31(const std::string& text);
// Visits the known folders in table order, parents before children and the root last:
// visit(index, folder), with the folder as FolderNames holds it ("odf\weapons\"; the
// empty text for the root).
void ForEachKnownFolder(const std::function<void(int index, const std::string& folder)>& visit);
// Children before parents and the root left out: the order in which emptied folders can go.
void ForEachKnownSubFolderChildrenFirst(const std::function<void(int index, const std::string& folder)>& visit);
// Parents before children and the root left out: the order in which folders can be made.
void ForEachKnownSubFolder(const std::function<void(int index, const std::string& folder)>& visit);
// Table order, the root last, for as long as visit returns true; false when it stopped early.
bool ForEachKnownFolderWhile(const std::function<bool(int index, const std::string& folder)>& visit);
// The entry of a known sub-folder's parent folder: FolderCount (the root) for a first-level one.
int ParentFolderIndex(int index);
// The last name of a known sub-folder ("odf\ships\" -> "ships"); empty for the root.
std::string FolderLastName(int index);

// ---- Mod-list rows ------------------------------------------------------------------------
bool IsAddonRow(const std::string& row);   // first four characters are blanks
// The name a row shows: an addon row's without its indent.
std::string RowName(const std::string& row);
// The row's path below mods: "<mod>" or "<mod>\Addon\<addon>"; nullopt when every row from
// index down to 0 is an addon row.
std::optional<std::string> GetModPathFromList(const forms::ListControl& list, int index);
// The same, joined into a path: the empty text where there is no value.
std::string ModPathOrEmpty(const forms::ListControl& list, int index);
// Inserts the addon rows of every mod row below it.
void AddAddonsToList(forms::ListControl& list);
// Sub-folders of <program folder>\mods, in listing order (plain files passed over).
std::vector<std::string> ListModFolders();

// ---- Small procedures ---------------------------------------------------------------------
// Lower-cases both texts in place; true when `sought` occurs in `text`.
bool ContainsText(std::string& text, std::string& sought);
// The text with the letters the file system folds in lower case.
std::string LCase(const std::string& text);
// Plain files (not hidden or system) directly in a folder path ending in a backslash;
// a count past the 16-bit range stays at 32767.
std::int16_t CountFiles(const std::string& path);
// The same count without the cap.
std::int64_t CountFilesWide(const std::string& path);
// CountFiles of `base`, "\" and each known folder, in table order: visit(index, count). Each
// folder is read once, found from its parent's read.
void CountKnownFolders(const std::string& base, const std::function<void(int index, std::int16_t count)>& visit);
// The same counts without the cap.
void CountKnownFoldersWide(const std::string& base, const std::function<void(int index, std::int64_t count)>& visit);
double RoundTo(double value, int places);
// The text without its leading and trailing blanks.
std::string TrimBlanks(const std::string& text);
void LockUpdates(long hwnd);
void UnlockUpdates();
void ShellOpen(const std::string& path);
// Root key "HKEY_LOCAL_MACHINE" only.
std::string GetRegString(const std::string& rootKey, const std::string& subKey,
                         const std::string& valueName, const std::string& fallback = "");
std::string FindFileInTree(const std::string& root, const std::string& fileName);
void SetMainMenusEnabled(bool enabled);

// ---- ODF include lines --------------------------------------------------------------------
// Kinds of the fixed include lines: 1 station, 2 ship, 3 command.
constexpr int IncludeKindCount = 3;
using IncludeKinds = std::bitset<IncludeKindCount + 1>;   // bit k: the file holds a line of kind k
// Every kind the file holds, from one streamed read. A line counts when, stripped of leading
// and trailing blanks (tabs stay) and lower-cased, it is one of the kind's lines; a file that
// cannot be read holds none.
IncludeKinds OdfIncludeKinds(const std::string& path);
bool OdfHasIncludeOfKind(const std::string& path, int kind);

// ---- Window effects -----------------------------------------------------------------------
bool CheckIfApiExists(const std::string& procedure, const std::string& library);
bool LayeredWindowsExist();
// Area ratio of a window to the main window (outer sizes).
double AreaRatio(forms::Form& window);
void SetTransparency(forms::Form& window, int level);
void SetLayeredStyle(long hwnd, bool on);
void FadeIn(forms::Form& window, std::uint8_t& target);
void FadeOut(forms::Form& window, std::uint8_t& startLevel, std::uint8_t& endLevel);
void FadeOut(forms::Form& window);              // with 0 and 0, as every caller does
void ShowFaded(forms::Form& window);
void FadeBetween(forms::Form& window, int from, int to, int& speed);
void SmoothClose(forms::Form& window);
// The closing effect of every tool window: SmoothClose, then FadeOut with 0 and 0.
void CloseEffects(forms::Form& window);

// ---- Tool windows -------------------------------------------------------------------------
// Opening a tool window from its menu item: the item is ticked, the window fades in and gets
// the focus.
void OpenToolWindow(forms::Form& window, forms::Menu& item);
// Closing one (from its query-unload handler): the closing effects, their failures passed
// over, then the item's tick goes.
void CloseToolWindow(forms::Form& window, forms::Menu& item);

// ---- Settings of the effects --------------------------------------------------------------
std::string GetSetting(const std::string& section, const std::string& key, const std::string& fallback);
void SaveSetting(const std::string& section, const std::string& key, const std::string& value);
// The classic Val(): the leading number of a text, else 0. Blanks are skipped wherever they
// stand, also inside the number ("1 024" is 1024).
double Val(const std::string& text);
// A number setting read into a byte member: rounded; outside 0..255 leaves `member` as it was.
void ReadByteSetting(const std::string& section, const std::string& key, const std::string& fallback,
                     std::uint8_t& member);
// Reads the four smooth-closing check marks and the two fade numbers into the main window.
void ReadEffectSettings();

// ---- Addresses ----------------------------------------------------------------------------
// The web pages and the report address, section "Links": a value is an address, or a name
// followed by its address in angle brackets ("Corvane &Universe <https://...>"). Only read;
// a missing entry gives its default.
inline const char* const FirstSiteKey = "First Site";
inline const char* const SecondSiteKey = "Second Site";
inline const char* const LanthornKey = "Lanthorn";
inline const char* const ReportAddressKey = "Report Address";
struct Link {
    std::string name;      // the address itself when the value names none
    std::string address;
};
Link ReadLink(const std::string& key);
// Opens a web page with the desktop's opener; anything but an http or https address is not opened.
void OpenWebPage(const std::string& address);

}  // namespace modMisc

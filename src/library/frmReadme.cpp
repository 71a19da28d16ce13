#include "library/frmReadme.h"

#include "common/modMisc.h"
#include "forms/Instance.h"

namespace library {
namespace {

const char* const BugTopic = "Report a bug/make a suggestion";

struct Topic {
    int level;            // four blanks of indentation each
    const char* title;
    const char* text;     // null: made up when it is chosen
};

// The outline, in list order.
constexpr Topic Topics[] = {
    {0, "Introduction",
     "Corvane Tarvelle is a program that allows you to install and uninstall your Corvane mods without any extra files. "
     "Simply make a folder in the 'mods' directory with the name of the mod and install it there as you would in the "
     "Corvane folder."},
    {1, "Putting a mod into CVT",
     "Make a folder named after the mod in the 'mods' folder beside Tarvelle, for example 'mods\\Vestrel addon'. Put the "
     "mod's files into it in the same sub-folders they would have in the Corvane folder (odf, textures, sounds and so "
     "on). The new mod shows up in the list by itself."},
    {1, "Installing",
     "Select a mod in the list and press Install Mod (or double-click it). Every game file that the mod replaces is first "
     "saved in the mod's 'Backup' folder, then the mod's files are copied into the Corvane folder. If the mod is already "
     "installed, Tarvelle asks before it installs it again."},
    {1, "Uninstalling",
     "Select an installed mod and press Uninstall Mod. Its files are deleted from the Corvane folder and the game files "
     "saved in its Backup folder are put back. If you have installed several mods, uninstall them in the reverse order "
     "of installing, so that each one puts back the files it found."},
    {1, "Removing",
     "You can remove a mod form your hard drive by selecting it from the list and pressing the Del key (it is also in "
     "the Mod\\Current mod menu or in the right click menu)."},
    {1, "Addons", nullptr},
    {0, "Manager menu", "Select a topic below."},
    {1, "CV Folder selection",
     "Tarvelle reads the Corvane folder from the game's registry entry in the Wine prefix. If it is not found, a window "
     "opens that searches the drive for Corvane2.exe and lets you choose the folder. You can change it at any time with "
     "Manager\\Change CV Directory."},
    {1, "'Check currently installed mods' command",
     "Opens a window that lists the installed mods, the mods whose folder holds a Backup folder. The list is brought up "
     "to date each time the window becomes active."},
    {1, "File installer",
     "When a mod's files lie loose in its folder, the file installer sorts them by name, extension and content into the "
     "game's file types. The files you tick are moved into the matching sub-folders inside the mod's folder, ready to be "
     "installed."},
    {1, "Find Modified/New files", nullptr},
    {2, "Show Find Modified/New files",
     "Compares the Corvane folder with the definition file FileList.txt, which lists the files of a fresh, unpatched "
     "installation. It lists the files that are new and the files whose size or date differ, so that you can see what "
     "earlier mods or patches changed."},
    {3, "File commands",
     "The files found can be copied or moved to a destination folder, or deleted. Browse chooses the destination. A "
     "progress bar shows how far a command has got."},
    {3, "View options", "The New and Modified check boxes choose which of the files found are shown in the list."},
    {2, "Recompile definition file",
     "Writes FileList.txt in the Tarvelle folder afresh from the files now in the Corvane folder. Do this on a fresh "
     "installation, before any mod is installed, so that later scans compare against the original files."},
    {3, "Syntax", nullptr},
    {1, "Install Map Editor",
     "Corvane has a hidden map editor. This command writes two empty files, KBRX and unsupportedextension_mapedit, into "
     "the Corvane folder, which switch it on, and offers to start the game. Afterwards Launch\\Map Editor is enabled."},
    {1, "Options",
     "This is the consolodated options menu. It is completely self explanatory, so there is no use wasting any more bits "
     "on this explanation."},
    {2, "Auto refresh",
     "Tarvelle looks at the mods folder every second and refreshes the list when a mod folder is added, removed or "
     "renamed. 'Disable Auto Refresh' turns this off until Tarvelle is closed."},
    {2, "Smooth closing",
     "To see an example of this, turn on XAxis and YAxis and turn off Main Window Only in the menu. Next, close this "
     "window and open it again."},
    {3, "XAxis",
     "This turns on/off the X axis (left to right) of the smooth closing feature. Disable this and the Y axis to turn off "
     "smooth closing."},
    {3, "YAxis",
     "This turns on/off the Y axis (up and down) of the smooth closing featur. Disable this and the X axis to turn off "
     "smooth closing."},
    {3, "Simultaneous", "To have the smooth closing shrink the X and Y axis at the same time, turn this on."},
    {3, "Main window only",
     "This will enable smooth closing only for the main window (the one that you see when the program starts up)."},
    {3, "Fade bars",
     "The speed bar sets how fast windows fade in and out, from 1 (slowest) to 30. The intensity bar sets how opaque "
     "windows are once they have faded in, from 50 to 255 (solid). The test button shows both on the options window."},
    {1, "Launch menu", "Select an item in the list below."},
    {2, "Corvane",
     "This will start the program named Corvane2.exe in the CV directory and then it closes Tarvelle."},
    {2, "Map Editor",
     "This will start the program named Corvane2.exe in the CV directory with the edit command line parameter to edit "
     "(in the map editor) the file you specify. It then closes Tarvelle."},
    {2, "Corvane Directory", "This will open up an explorer window of the Corvane directory."},
    {2, "Tarvelle Directory", "This will open up an explorer window of the Tarvelle directory."},
    {2, "Web sites", "This will open up an internet explorer window of the site you choose."},
    {0, "Mod menu", "Select a topic below."},
    {1, "'Compatability checker'",
     "Compares two mods, or a mod and the Corvane folder, and lists the files that both contain. Mods that share files "
     "overwrite each other's changes when both are installed."},
    {1, "'Edit ModInfo.txt file' command",
     "Opens an editor for a mod's ModInfo.txt file, so that you can write its author, description, version and comments "
     "without editing the file by hand."},
    {2, "ModInfo.txt file",
     "An optional text file in the mod's folder. Tarvelle shows its five fields beside the list: the author, the "
     "description, the version, a heading of your own and the text under that heading."},
    {2, "ModPic.bmp/jpg file",
     "A picture named ModPic.bmp or ModPic.jpg in the mod's folder is shown above the list, like a banner, when the mod "
     "is selected. Its space is 457 x 89 pixels; a larger picture is cut off."},
    {1, "Odf checker",
     "Examines the game's ODF files for seven kinds of error. You can pause, continue or ignore while it runs, and have "
     "comment and blank lines stripped from the files."},
    {1, "'Analyze Mod Files' command",
     "Shows a mod's folders as a tree with the files of the chosen folder. It reads unit statistics from unit definition "
     "files, previews pictures and plays sounds."},
    {2, "Right click menu in analyzer",
     "Right-click a file in the analyzer to copy it, paste a copied file into the folder shown, remove it or open it."},
    {1, "'View Available Tech Trees' command", "Lists the tech trees that a mod brings in its techtree folder."},
    {1, "Current Mod menu", "Select a topic below."},
    {2, "Readme file",
     "'View mod's readme' opens the selected mod's readme, a file in the mod's folder whose name contains 'readme'. The "
     "item is enabled only when the mod has one."},
    {2, "'Make/Remove subfolders' command",
     "'Make subfolders' creates the game's sub-folders inside the selected mod's folder, so that you can put its files "
     "into the right places. 'Remove subfolders' removes those of them that are empty."},
    {0, BugTopic, nullptr},
};

std::string ReportAddress() { return modMisc::ReadLink(modMisc::ReportAddressKey).address; }

// The topics whose text depends on the running tool or its settings.
std::string ComposedText(const std::string& title) {
    if (title == "Addons")
        return "CVT now supports the use of addons. You can use them by opening up a mod, making a new folder called "
               "'Addon' and then adding the mod into the addon folder like you would normally. Ex. You have the Mossveld "
               "mod. They release an addon called Map pack. You put the Map pack in this directory: " +
               modMisc::Main().ModSelectorDirectory +
               "\\mods\\Mossveld\\Addon\\Map pack\\(put files here). (Note: Addons should work in exactly the same way as "
               "normal mods except for the Analyzer which will almost definately be included in the next release (v1.0)";
    if (title == "Find Modified/New files")
        return "Select a topic below. If you have any questions, email me at " + ReportAddress() + ".";
    if (title == "Syntax")
        return "The syntax for this file is simple. Put a folder heading like this: folder = (put folder name here. Note: "
               "root directory = 'folder = 'rootdir''. Only special case). After that, put a file name (like "
               "Corvane2.exe), a semicolon (;), the file size in bytes, a semicolon (;), and then the last modification "
               "date (mm/dd/yyyy hh:mm:ss AM/PM). Ex:\r\n\r\nfolder = Textures\\Rgb\\\r\nZpodall.tga;16428;11/3/2001 "
               "12:37:30 AM. Empty lines are ignored. Incorrect syntax could result in a run time error or bad results "
               "when running the find... program.";
    return "Please send a bug report or suggestion to " + ReportAddress() +
           ". If you have found a bug, include what you were doing when you found it, what it did or didn't do, and if "
           "you can reproduce it.";
}

}  // namespace

FrmReadme& frmReadme() { return forms::Instance<FrmReadme>(); }

FrmReadme::FrmReadme() : Form("frmReadme", Design().Caption("View Readme").At(4500, 3000, 6330, 3390)) {
    lstChoices.onClick = [this] { lstChoices_Click(); };
    lblEmail.onClick = [this] { lblEmail_Click(); };
}

std::string FrmReadme::TopicText(const std::string& title) {
    for (const Topic& t : Topics)
        if (title == t.title) return t.text ? t.text : ComposedText(title);
    return {};
}

void FrmReadme::Form_Load() {
    modMisc::PassOver([&] { SetIcon(modMisc::Main().Icon()); });
    lblEmail.SetCaption(ReportAddress());
    for (const Topic& t : Topics) lstChoices.AddItem(std::string(4 * t.level, ' ') + t.title);
    lstChoices.SetText("Introduction");
}

void FrmReadme::lstChoices_Click() {
    lblEmail.SetVisible(false);
    const std::string title = modMisc::TrimBlanks(lstChoices.Text());
    lblDisplay.SetCaption(TopicText(title));
    if (title == BugTopic) lblEmail.SetVisible(true);
}

void FrmReadme::lblEmail_Click() { modMisc::ShellOpen("mailto:" + lblEmail.Caption()); }

void FrmReadme::Form_QueryUnload(bool& cancel, int unloadMode) {
    modMisc::CloseToolWindow(*this, modMisc::Main().MenuItem("menuHelpViewReadme"));
}

}  // namespace library

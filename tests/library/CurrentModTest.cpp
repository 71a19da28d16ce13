// The Current Mod commands on the selected row's folder: open it, view its readme, make and
// remove its standard sub-folders.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "support/ToolTest.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

class CurrentModTest : public ToolTest {
protected:
    std::vector<std::string>& Opened() { return sb.shell().opened; }
    // Every folder below a mod, as Snapshot shows them ("odf/ships/").
    std::vector<std::string> Folders(const std::string& rel) {
        std::vector<std::string> out;
        for (const auto& [path, content] : Snapshot(sb.Mods(rel)))
            if (path.ends_with("/")) out.push_back(path);
        return out;
    }
};

struct ReadmeCase {
    const char* name;
    std::vector<const char*> files;  // below the mod folder
    const char* opened;              // empty: nothing
};
void PrintTo(const ReadmeCase& c, std::ostream* os) { *os << c.name; }

class ReadmeCases : public CurrentModTest, public ::testing::WithParamInterface<ReadmeCase> {};

}  // namespace

TEST_P(ReadmeCases, OpensTheFirstRootReadmeThatIsNoProgram) {
    const ReadmeCase& c = GetParam();
    MakeDirs(sb.Mods("Alpha"));
    for (const char* rel : c.files) WriteFile(sb.Mods("Alpha/") + rel, "text");
    ASSERT_TRUE(Start());
    Select("Alpha");
    EXPECT_EQ(main().menuModCurrentModViewReadme.Enabled(), *c.opened != 0);

    main().menuModCurrentModViewReadme.Click();

    if (*c.opened) {
        EXPECT_EQ(Opened(), std::vector<std::string>{R"(D:\Tarvelle\mods\Alpha\)" + std::string(c.opened)});
    } else {
        EXPECT_TRUE(Opened().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    RootFiles, ReadmeCases,
    ::testing::Values(ReadmeCase{"AnyCaseAnyExtension", {"ReadMe.TXT"}, "ReadMe.TXT"},
                      ReadmeCase{"FirstInListingOrder", {"readme.txt", "My_Readme.doc"}, "My_Readme.doc"},
                      ReadmeCase{"OnlyInASubFolder", {"odf/readme.txt"}, ""},
                      ReadmeCase{"ProgramPassedOver", {"readme.exe", "readme.txt"}, "readme.txt"},
                      ReadmeCase{"OnlyPrograms", {"readme.bat", "README.DESKTOP", "readme.Lnk"}, ""},
                      ReadmeCase{"NoReadme", {"notes.txt"}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CurrentModTest, OpenDirectoryOpensTheRowsFolder) {
    MakeDirs(sb.Mods("Alpha/Addon/Extra"));
    ASSERT_TRUE(Start());
    Select("    Extra");
    main().menuModCurrentModOpen.Click();
    main().lstMods.SetListIndex(-1);
    main().menuModCurrentModOpen.Click();
    EXPECT_EQ(Opened(), (std::vector<std::string>{R"(D:\Tarvelle\mods\Alpha\Addon\Extra)", R"(D:\Tarvelle\mods\)"}));
}

TEST_F(CurrentModTest, SubfoldersMadeThenRemovedLeaveTheModAsItWas) {
    WriteFile(sb.Mods("Alpha/odf/ships/a.odf"), "kept");
    WriteFile(sb.Mods("Alpha/Backup/odf/b.odf"), "backup");
    MakeDirs(sb.Mods("Alpha/Addon/Extra"));
    MakeDirs(sb.Mods("Alpha/Backup/sounds"));
    MakeDirs(sb.Mods("Alpha/Textures"));  // empty before: goes with the rest
    const auto before = Snapshot(sb.Mods("Alpha"));
    ASSERT_TRUE(Start());
    Select("Alpha");
    std::vector<bool> listEnabled;
    ui().whileBoxOpen = [&](const forms::HeadlessBackend::Box&) { listEnabled.push_back(main().lstMods.Enabled()); };

    ui().Answer(forms::vbYes, "Are you sure you want to make these folders?");
    main().menuModCurrentModSubfolders.Click();
    EXPECT_EQ(ui().shown.back().title, "Make subfolders?");
    EXPECT_EQ(ui().shown.back().style, forms::vbYesNo | forms::vbQuestion);
    for (int i = 1; i <= 78; ++i) {
        std::string rel = modMisc::FolderNames[i];
        std::replace(rel.begin(), rel.end(), '\\', '/');
        EXPECT_TRUE(fs::is_directory(sb.Mods("Alpha/") + rel)) << rel;
    }
    EXPECT_TRUE(main().lstMods.Enabled());
    EXPECT_EQ(main().Focused(), &main().lstMods);

    ui().Answer(forms::vbYes, "Are you sure you want to remove these folders?");
    main().menuModCurrentModRemoveSubfolders.Click();
    EXPECT_EQ(ui().shown.back().title, "Delete subfolders?");
    auto expected = before;
    std::erase_if(expected, [](const auto& e) { return e.first == "Textures/"; });
    EXPECT_EQ(Snapshot(sb.Mods("Alpha")), expected);
    EXPECT_EQ(listEnabled, (std::vector<bool>{false, false}));
    EXPECT_TRUE(main().lstMods.Enabled());
    EXPECT_TRUE(ui().ScriptDone());
}

TEST_F(CurrentModTest, SubfolderCommandsAnsweredNoChangeNothing) {
    MakeDirs(sb.Mods("Alpha/odf/ships"));
    ASSERT_TRUE(Start());
    Select("Alpha");
    ui().Answer(forms::vbNo);
    main().menuModCurrentModSubfolders.Click();
    ui().Answer(forms::vbNo);
    main().menuModCurrentModRemoveSubfolders.Click();
    EXPECT_EQ(Folders("Alpha"), (std::vector<std::string>{"odf/", "odf/ships/"}));
    EXPECT_TRUE(main().lstMods.Enabled());
}

// With no row naming a mod folder, the commands would act on mods itself.
TEST_F(CurrentModTest, SubfolderCommandsWithoutAModFolderDoNothing) {
    MakeDirs(sb.Mods("    x"));
    ASSERT_TRUE(Start());
    const auto before = Snapshot(sb.modsHost);
    for (const char* row : {"    x", ""}) {
        if (*row) Select(row);
        else main().lstMods.SetListIndex(-1);
        main().menuModCurrentModSubfolders.Click();
        main().menuModCurrentModRemoveSubfolders.Click();
    }
    EXPECT_EQ(Snapshot(sb.modsHost), before);
    fs::remove_all(sb.Mods("    x"));
    main().cmdRefreshClick("True", "True", "True");
    Select("(No mods found.)");
    main().menuModCurrentModSubfolders.Click();
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_TRUE(Snapshot(sb.modsHost).empty());
}

namespace {

const char* const N4 =
    "An error has occurred. It is possible that you have entered invalid characters. Please enter a different name.";

struct NewFolderCase {
    const char* name;
    std::string typed;
    const char* box;   // the message after the input box; empty: none
};
void PrintTo(const NewFolderCase& c, std::ostream* os) { *os << c.name; }

class NewFolderCases : public CurrentModTest, public ::testing::WithParamInterface<NewFolderCase> {};

}  // namespace

// Abort ends at N4; nothing is made anywhere but a valid new folder in mods.
TEST_P(NewFolderCases, MakesOnlyAValidNewFolder) {
    const NewFolderCase& c = GetParam();
    MakeDirs(sb.Mods("Alpha"));
    WriteFile(sb.Mods("notes.txt"), "a plain file");
    ASSERT_TRUE(Start());
    const auto programBefore = Snapshot(sb.programHost);
    ui().AnswerInput(c.typed, "Please enter the name of the folder.");
    if (*c.box) ui().Answer(forms::vbAbort, c.box);

    main().menuModMakeNewFolder.Click();

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(ui().shown.front().title, "Make new folder");
    ASSERT_EQ(ui().shown.size(), *c.box ? 2u : 1u);
    if (!*c.box) {
        EXPECT_TRUE(fs::is_directory(sb.Mods(c.typed)));
        EXPECT_EQ(main().lstMods.Text(), c.typed);
        return;
    }
    const auto& box = ui().shown.back();
    EXPECT_EQ(box.text, c.box);
    if (box.text == N4) {
        EXPECT_EQ(box.style, forms::vbAbortRetryIgnore | forms::vbExclamation);
        EXPECT_EQ(box.title, "Error!");
    } else {
        EXPECT_EQ(box.style, forms::vbOKOnly);
        EXPECT_EQ(box.title, "Corvane Tarvelle");
    }
    if (std::string(c.box) != "Invalid name.") {
        EXPECT_EQ(Snapshot(sb.programHost), programBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NewFolderCases,
    ::testing::Values(NewFolderCase{"Valid", "Test", ""}, NewFolderCase{"ValidWithBlanks", " My Mod", ""},
                      NewFolderCase{"OtherCaseDuplicate", "ALPHA", "Folder already exists."},
                      NewFolderCase{"PlainFile", "Notes.TXT", "Folder already exists."},
                      NewFolderCase{"HiddenOnThisHost", ".hidden", "Invalid name."},
                      NewFolderCase{"Backslash", "a\\b", N4}, NewFolderCase{"BesideMods", "..\\x", N4},
                      NewFolderCase{"Slash", "a/b", N4}, NewFolderCase{"Colon", "C:x", N4},
                      NewFolderCase{"Wildcard", "a*", N4}, NewFolderCase{"Question", "a?", N4},
                      NewFolderCase{"Quote", "a\"b", N4}, NewFolderCase{"Angle", "a<b>", N4},
                      NewFolderCase{"Pipe", "a|b", N4}, NewFolderCase{"Control", "a\tb", N4},
                      NewFolderCase{"Dot", ".", N4}, NewFolderCase{"DotDot", "..", N4},
                      NewFolderCase{"TrailingBlank", "Test ", N4}, NewFolderCase{"TrailingDot", "Test.", N4},
                      NewFolderCase{"Device", "con", N4}, NewFolderCase{"DeviceWithExtension", "NUL.txt", N4},
                      NewFolderCase{"Port", "COM1", N4}, NewFolderCase{"Printer", "lpt9.doc", N4},
                      NewFolderCase{"LooksLikeAnAddonRow", "    x", N4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CurrentModTest, NewFolderRetryAsksAgainAndCancelMakesNothing) {
    ASSERT_TRUE(Start());
    ui().AnswerInput("a|b");
    ui().Answer(forms::vbRetry, N4);
    ui().AnswerInput("Test");
    main().menuModMakeNewFolder.Click();
    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_TRUE(fs::is_directory(sb.Mods("Test")));
    EXPECT_EQ(Rows(main().lstMods), std::vector<std::string>{"Test"});
    EXPECT_EQ(main().lstMods.Text(), "Test");

    ui().AnswerInput(std::nullopt);
    ui().AnswerInput("a|b");
    ui().Answer(forms::vbIgnore, N4);
    main().menuModMakeNewFolder.Click();
    main().menuModMakeNewFolder.Click();
    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(Snapshot(sb.modsHost).size(), 1u);
}

// The Manager menu's drop-down, the game and map-editor launches, the map-editor switch and
// the Launch menu's folders and web pages.

#include <filesystem>
#include <map>

#include "support/LibraryTest.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const char* const CVBatch = "CVT Launch CV.bat";
const char* const EditorBatch = "CVT Launch Map Editor.bat";

// Short paths as a test gives them; none for other paths (the 8.3 generator answers then).
class FakeShortPaths : public plat::ShortPaths {
public:
    explicit FakeShortPaths(std::map<std::string, std::string> answers) : answers_(std::move(answers)) {}
    std::optional<std::string> Ask(const std::string& winPath) override {
        asked.push_back(winPath);
        auto it = answers_.find(winPath);
        if (it == answers_.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> asked;

private:
    std::map<std::string, std::string> answers_;
};

class LaunchTest : public LibraryTest {
protected:
    // The game in a folder of long names, with Wine's short form of it.
    void StartInLongGameFolder() {
        const std::string host = sb.prefix + "/drive_c/Program Files/Corvane Game";
        MakeDirs(host);
        fs::rename(sb.gameHost, host);
        sb.gameHost = host;
        sb.gameWin = R"(C:\Program Files\Corvane Game)";
        sb.SetRegistryValue(sb.gameWin);
        UseShortPaths({{sb.gameWin, R"(C:\PROGRA~1\CORVAN~2)"}});
        ASSERT_TRUE(Start());
    }
    FakeShortPaths& UseShortPaths(std::map<std::string, std::string> answers) {
        auto fake = std::make_unique<FakeShortPaths>(std::move(answers));
        FakeShortPaths& ref = *fake;
        sb.platform().shortPaths = std::move(fake);
        return ref;
    }
    // Chooses an item; true when the program ended with it.
    bool Choose(forms::Menu& item) {
        try {
            item.Click();
        } catch (const forms::ProgramEnded&) {
            return true;
        }
        return false;
    }
    void DropDown() { main().menuSelector.Click(); }
    std::string GameFile(const std::string& name) { return ReadFile(sb.Game(name)); }
    std::string GameWinFile(const std::string& name) { return sb.gameWin + "\\" + name; }
    // The tool's refusal: OK, exclamation, the application's title.
    void ExpectRefusal(const std::string& text) {
        ASSERT_FALSE(ui().shown.empty());
        EXPECT_EQ(ui().shown.back().text, text);
        EXPECT_EQ(ui().shown.back().style, forms::vbOKOnly | forms::vbExclamation);
        EXPECT_EQ(ui().shown.back().title, "Corvane Tarvelle");
    }
};

// ---- The drop-down ------------------------------------------------------------------------

struct DropDownCase {
    const char* name;
    std::vector<std::string> gameFiles;   // besides the sandbox's Corvane2.exe, which is taken away
    bool fileList;                        // FileList.txt in the program folder
    bool launch, install, mapEditor, finder;
    friend void PrintTo(const DropDownCase& c, std::ostream* os) { *os << c.name; }
};

class LaunchDropDown : public LaunchTest, public ::testing::WithParamInterface<DropDownCase> {};

TEST_P(LaunchDropDown, EnablesWhatTheGameFolderAllows) {
    const auto& c = GetParam();
    fs::remove(sb.Game("Corvane2.exe"));
    for (const auto& name : c.gameFiles) WriteFile(sb.Game(name), "");
    if (c.fileList) WriteFile(sb.programHost + "/FileList.txt", "folder = rootdir\r\n");
    ASSERT_TRUE(Start());
    // At design everything is enabled, whatever the folders hold.
    for (forms::Menu* m : {&main().menuManagerLaunchCV, &main().menuManagerInstallMapEditor,
                           &main().menuManagerLaunchMapEditor, &main().menuManagerFindModifiedFiles})
        EXPECT_TRUE(m->Enabled()) << m->Name();

    DropDown();

    EXPECT_EQ(main().menuManagerLaunchCV.Enabled(), c.launch);
    EXPECT_EQ(main().menuManagerInstallMapEditor.Enabled(), c.install);
    EXPECT_EQ(main().menuManagerLaunchMapEditor.Enabled(), c.mapEditor);
    EXPECT_EQ(main().menuManagerFindModifiedFiles.Enabled(), c.finder);
}

INSTANTIATE_TEST_SUITE_P(
    States, LaunchDropDown,
    ::testing::Values(
        DropDownCase{"NothingThere", {}, false, false, true, false, false},
        DropDownCase{"ExecutableInCapitals", {"CORVANE2.EXE"}, false, true, true, false, false},
        DropDownCase{"ExecutableAsFolderName", {"Corvane2.exe.bak"}, false, false, true, false, false},
        DropDownCase{"EditorSwitchedOn", {"Corvane2.exe", "KBRX", "unsupportedextension_mapedit"}, true, true, false,
                     true, true},
        DropDownCase{"OneSwitchFileOnly", {"Corvane2.exe", "KBRX"}, false, true, true, false, false},
        DropDownCase{"SwitchFileInOtherCase", {"Corvane2.exe", "kbrx", "unsupportedextension_mapedit"}, false, true,
                     true, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LaunchTest, InstallingTheEditorSwapsTheItemsAtTheNextDropDown) {
    ASSERT_TRUE(Start());
    DropDown();
    ui().Answer(forms::vbNo, "Installation complete");
    EXPECT_FALSE(Choose(main().menuManagerInstallMapEditor));
    EXPECT_TRUE(main().menuManagerInstallMapEditor.Enabled()) << "only the drop-down changes the states";

    DropDown();
    EXPECT_FALSE(main().menuManagerInstallMapEditor.Enabled());
    EXPECT_TRUE(main().menuManagerLaunchMapEditor.Enabled());
}

// ---- Batch files --------------------------------------------------------------------------

TEST_F(LaunchTest, GameStartsThroughItsBatchFileAndTheToolEnds) {
    StartInLongGameFolder();
    WriteFile(sb.Game("cvt launch cv.BAT"), "@Echo Off\r\nformat c:\r\nlonger than the new file\r\n");

    EXPECT_TRUE(Choose(main().menuManagerLaunchCV));

    EXPECT_EQ(GameFile(CVBatch), "@Echo Off\r\nCD C:\\PROGRA~1\\CORVAN~2\r\nCorvane2.exe\r\nExit\r\nCls\r\n");
    EXPECT_FALSE(Exists(sb.Game("cvt launch cv.BAT"))) << "the old file is replaced, not appended to";
    EXPECT_EQ(sb.shell().opened, (std::vector<std::string>{GameWinFile(CVBatch)}));
    EXPECT_TRUE(ui().shown.empty()) << "no box, no question";
}

TEST_F(LaunchTest, MapEditorGetsTheNameAsTyped) {
    StartInLongGameFolder();
    ui().AnswerInput("  my map.bzn ", "Please enter the name of the file you want to have edited.");

    EXPECT_TRUE(Choose(main().menuManagerLaunchMapEditor));

    EXPECT_EQ(ui().shown[0].title, "Enter file name");
    EXPECT_EQ(GameFile(EditorBatch), "@Echo Off\r\nCD C:\\PROGRA~1\\CORVAN~2\r\nCorvane2.exe /edit   my map.bzn \r\nCls\r\n");
    EXPECT_EQ(sb.shell().opened, (std::vector<std::string>{GameWinFile(EditorBatch)}));
}

TEST_F(LaunchTest, ALaunchRewritesItsBatchFileEachTime) {
    ASSERT_TRUE(Start());
    sb.shell().fails = true;   // the first launch stays in the tool
    ui().Answer(forms::vbOK, "Wine");
    EXPECT_FALSE(Choose(main().menuManagerLaunchCV));
    const std::string first = GameFile(CVBatch);
    EXPECT_EQ(first, "@Echo Off\r\nCD C:\\Games\\Corvane\r\nCorvane2.exe\r\nExit\r\nCls\r\n");
    sb.shell().fails = false;
    EXPECT_TRUE(Choose(main().menuManagerLaunchCV));
    EXPECT_EQ(GameFile(CVBatch), first);
}

TEST_F(LaunchTest, MapNameIsWrittenInTheGamesCodePage) {
    ASSERT_TRUE(Start());
    ui().AnswerInput("Kärte.bzn");
    EXPECT_TRUE(Choose(main().menuManagerLaunchMapEditor));
    EXPECT_EQ(GameFile(EditorBatch), "@Echo Off\r\nCD C:\\Games\\Corvane\r\nCorvane2.exe /edit K\xE4rte.bzn\r\nCls\r\n");
}

// ---- Refusals -----------------------------------------------------------------------------

class RefusedMapName : public LaunchTest, public ::testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(RefusedMapName, GetsInvalidNameAndNoBatchFile) {
    ASSERT_TRUE(Start());
    const auto before = Snapshot(sb.gameHost);
    ui().AnswerInput(GetParam());
    ui().Answer(forms::vbOK, "Invalid name.");

    EXPECT_FALSE(Choose(main().menuManagerLaunchMapEditor));

    EXPECT_EQ(ui().shown.back().style, forms::vbOKOnly);
    EXPECT_EQ(ui().shown.back().title, "Corvane Tarvelle");
    EXPECT_EQ(Snapshot(sb.gameHost), before);
    EXPECT_TRUE(sb.shell().opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedMapName,
                         ::testing::Values(std::nullopt, "", "   ", "a&b.bzn", "a|b", "<x", "x>", "a^b", "50%.bzn",
                                           "\"quoted\"", "tab\there", std::string("nul\0x", 5), "line\r\nbreak"));

TEST_F(LaunchTest, MissingExecutableStopsBothLaunchesBeforeAnything) {
    fs::remove(sb.Game("Corvane2.exe"));
    ASSERT_TRUE(Start());
    const auto before = Snapshot(sb.gameHost);
    for (forms::Menu* item : {&main().menuManagerLaunchCV, &main().menuManagerLaunchMapEditor}) {
        ui().Answer(forms::vbOK, "was not found");
        EXPECT_FALSE(Choose(*item));   // no drop-down before: the shortcut still works
        ExpectRefusal("Corvane2.exe was not found in C:\\Games\\Corvane.");
    }
    EXPECT_EQ(ui().shown.size(), 2u) << "no input box";
    EXPECT_EQ(Snapshot(sb.gameHost), before);
}

TEST_F(LaunchTest, ShortPathThatABatchFileCannotCarry) {
    UseShortPaths({{sb.gameWin, R"(C:\R&D\CORVANE)"}});
    ASSERT_TRUE(Start());
    const auto before = Snapshot(sb.gameHost);
    ui().Answer(forms::vbOK, "cannot carry");
    EXPECT_FALSE(Choose(main().menuManagerLaunchCV));
    ExpectRefusal("The path of the Corvane folder holds a character that a batch file cannot carry: C:\\R&D\\CORVANE.");
    EXPECT_EQ(Snapshot(sb.gameHost), before);
}

TEST_F(LaunchTest, ABatchFileThatCannotBeWritten) {
    ASSERT_TRUE(Start());
    WriteFile(sb.Game(CVBatch), "old");
    ASSERT_TRUE(sb.platform().files.SetReadOnly(GameWinFile(CVBatch), true));
    ui().Answer(forms::vbOK, "Could not write");
    EXPECT_FALSE(Choose(main().menuManagerLaunchCV));
    ExpectRefusal("Could not write the file C:\\Games\\Corvane\\CVT Launch CV.bat.");
    EXPECT_EQ(GameFile(CVBatch), "old");
    EXPECT_TRUE(sb.shell().opened.empty());
}

TEST_F(LaunchTest, WithoutWineTheToolSaysSoAndStays) {
    ASSERT_TRUE(Start());
    sb.shell().fails = true;
    ui().Answer(forms::vbOK, "Wine");
    EXPECT_FALSE(Choose(main().menuManagerLaunchCV));
    ExpectRefusal("Wine could not be started, so Corvane was not started.");
    EXPECT_TRUE(Exists(sb.Game(CVBatch))) << "the batch file stays for a later try";
}

// ---- Switching the map editor on ----------------------------------------------------------

TEST_F(LaunchTest, SwitchFilesAreEmptyAndYesStartsTheGame) {
    ASSERT_TRUE(Start());
    WriteFile(sb.Game("kbrx"), "something");
    ui().Answer(forms::vbYes, "Would you like to launch Corvane now?");

    EXPECT_TRUE(Choose(main().menuManagerInstallMapEditor));

    EXPECT_EQ(ui().shown[0].style, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(ui().shown[0].title, "Installation complete");
    EXPECT_EQ(GameFile("kbrx"), "") << "an existing one is cut and keeps its name";
    EXPECT_EQ(GameFile("unsupportedextension_mapedit"), "");
    EXPECT_EQ(sb.shell().opened, (std::vector<std::string>{GameWinFile(CVBatch)}));
}

TEST_F(LaunchTest, SwitchFilesWithNoStartNothing) {
    ASSERT_TRUE(Start());
    ui().Answer(forms::vbNo, "Installation complete");
    EXPECT_FALSE(Choose(main().menuManagerInstallMapEditor));
    EXPECT_EQ(GameFile("KBRX"), "");
    EXPECT_EQ(GameFile("unsupportedextension_mapedit"), "");
    EXPECT_FALSE(Exists(sb.Game(CVBatch)));
    EXPECT_TRUE(sb.shell().opened.empty());
}

TEST_F(LaunchTest, SwitchFilesInAMissingGameFolderAreRefusedWithoutQuestion) {
    ASSERT_TRUE(Start());
    fs::remove_all(sb.gameHost);
    ui().Answer(forms::vbOK, "Could not write");
    EXPECT_FALSE(Choose(main().menuManagerInstallMapEditor));
    ExpectRefusal("Could not write the file C:\\Games\\Corvane\\KBRX.");
    EXPECT_EQ(ui().shown.size(), 1u);
    EXPECT_FALSE(Exists(sb.gameHost));
}

// ---- Folders and web pages ----------------------------------------------------------------

TEST_F(LaunchTest, FoldersAndPagesOpenInTheDesktop) {
    auto& settings = sb.platform().settings;
    settings.Save("CV Tarvelle", "Links", "First Site", "  Fleet &Harbour <https://harbour.example.net/x?a=1&b=2>  ");
    settings.Save("CV Tarvelle", "Links", "Lanthorn", "ftp://lanthorn.example.net/");
    ASSERT_TRUE(Start());

    EXPECT_EQ(main().menuManagerLaunchCFC.Caption(), "Fleet &Harbour");
    EXPECT_EQ(main().menuManagerLaunchCU.Caption(), "Corvane &Universe");
    for (forms::Menu* item : {&main().menuManagarLaunchCVDir, &main().menuManagerLaunchTarvelleDir,
                              &main().menuManagerLaunchCFC, &main().menuManagerLaunchCU, &main().menuManagerLaunchLanthorn})
        EXPECT_FALSE(Choose(*item)) << item->Name();

    EXPECT_EQ(sb.shell().opened, (std::vector<std::string>{sb.gameWin, sb.programWin, "https://harbour.example.net/x?a=1&b=2",
                                                           "https://universe.example.org/"}))
        << "only web addresses are opened as pages";
    EXPECT_TRUE(ui().shown.empty());
}

}  // namespace

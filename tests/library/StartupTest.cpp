// Start-up and shutdown of the tool, as a user meets them.

#include <cmath>
#include <filesystem>
#include <optional>

#include "support/LibraryTest.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

std::vector<std::string> HostNames(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

using StartupTest = LibraryTest;

TEST_F(StartupTest, SecondCopyWarnsAndEndsOnlyItself) {
    plat::InstanceLock running(sb.root + "/run/tarvelle.lock");
    ASSERT_TRUE(running.Acquire());
    ui().Answer(forms::vbOK, "Previous instance");

    EXPECT_FALSE(Start());

    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].text, "Warning: Previous instance of application detected. Aborting load.");
    EXPECT_EQ(ui().shown[0].title, "Warning!");
    EXPECT_EQ(ui().shown[0].style, forms::vbOKOnly | forms::vbCritical);
    EXPECT_EQ(main().CVDirectory, "");  // nothing after the warning ran
    plat::InstanceLock third(sb.root + "/run/tarvelle.lock");
    EXPECT_FALSE(third.Acquire());      // the running copy still holds its lock
}

TEST_F(StartupTest, ProgramFolderOnNoDriveOfThePrefixEndsWithAMessage) {
    MakeDirs(sb.root + "/zroot");
    fs::create_directory_symlink(sb.root + "/zroot", sb.prefix + "/dosdevices/z:");
    sb.exeFolderHost = sb.root + "/elsewhere/tool";
    MakeDirs(sb.exeFolderHost);
    sb.RebuildPlatform();
    ui().Answer(forms::vbOK, "lies on no drive");

    EXPECT_FALSE(Start());

    EXPECT_TRUE(ui().ScriptDone());
    EXPECT_EQ(ui().shown.back().text,
              "Tarvelle's folder " + sb.exeFolderHost + " lies on no drive of the Wine prefix " + sb.prefix + ".");
    EXPECT_EQ(ui().shown.back().style, forms::vbOKOnly | forms::vbCritical);
    EXPECT_FALSE(Exists(sb.exeFolderHost + "/mods"));
}

TEST_F(StartupTest, ProgramFolderAtDriveRootKeepsOnlyTheDrive) {
    sb.exeFolderHost = sb.root + "/d";
    sb.RebuildPlatform();
    MakeDirs(sb.root + "/d/mods/Alpha");

    ASSERT_TRUE(Start());

    EXPECT_EQ(main().ModSelectorDirectory, "D:");
    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"Alpha"}));
}

struct ModsFolderCase {
    const char* name;
    std::optional<std::string> stored;  // how the mods folder is stored; none: missing
    std::vector<std::string> rows;
    friend void PrintTo(const ModsFolderCase& c, std::ostream* os) { *os << c.name; }
};

class ModsFolderAtStart : public LibraryTest, public ::testing::WithParamInterface<ModsFolderCase> {};

TEST_P(ModsFolderAtStart, EndsUpAsLowerCaseMods) {
    const auto& c = GetParam();
    fs::remove_all(sb.modsHost);
    if (c.stored) MakeDirs(sb.programHost + "/" + *c.stored + "/Alpha");

    ASSERT_TRUE(Start());

    EXPECT_EQ(HostNames(sb.programHost), (std::vector<std::string>{"mods"}));
    EXPECT_EQ(Rows(main().lstMods), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModsFolderAtStart,
    ::testing::Values(ModsFolderCase{"Missing", std::nullopt, {"(No mods found.)"}},
                      ModsFolderCase{"Capitals", "MODS", {"Alpha"}},
                      ModsFolderCase{"Mixed", "Mods", {"Alpha"}},
                      ModsFolderCase{"LowerCase", "mods", {"Alpha"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StartupTest, PlainFilesInModsAreNoModsAndStay) {
    MakeMods({"Alpha/Addon/Extra"});
    WriteFile(sb.Mods("notes.txt"), "keep me");

    ASSERT_TRUE(Start());

    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"Alpha", "    Extra"}));
    EXPECT_EQ(ReadFile(sb.Mods("notes.txt")), "keep me");
}

TEST_F(StartupTest, EmptyModsFolderShowsNoModsInBothLists) {
    WriteFile(sb.Game("odf/ships/a.odf"), "x");
    WriteFile(sb.Game("odf/.hidden"), "x");

    ASSERT_TRUE(Start());

    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"(No mods found.)"}));
    EXPECT_EQ(Rows(installed().lstCurrentMods), (std::vector<std::string>{"(No mods found.)"}));
    EXPECT_EQ(main().lblCVNumOfFiles.Caption(), "2");  // Corvane2.exe and a.odf; hidden files are no files
    EXPECT_EQ(main().Caption(), "Tarvelle");
    EXPECT_TRUE(main().cmdRefresh.Enabled());
    EXPECT_TRUE(main().lstMods.Enabled());
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(StartupTest, FirstModIsSelectedAndTheButtonsEnabled) {
    MakeMods({"Beta", "Alpha/Backup"});

    ASSERT_TRUE(Start());

    EXPECT_EQ(main().lstMods.Text(), "Alpha");
    EXPECT_TRUE(main().cmdInstallMod.Enabled());
    EXPECT_TRUE(main().cmdUninstallMod.Enabled());
    EXPECT_TRUE(installed().IsItLoaded);
}

TEST_F(StartupTest, GameFilesAreCountedAfterTheFadeInWhileStillLoading) {
    ui().layered = true;
    WriteFile(sb.Game("odf/a.odf"), "x");
    struct Seen {
        int opacity;
        std::string caption;
    };
    std::vector<Seen> seen;
    ui().onDoEvents = [&] { seen.push_back({main().Opacity(), main().Caption()}); };

    ASSERT_TRUE(Start());

    // The count lets events run once after each of the 79 folders; the fades run before it.
    ASSERT_GT(seen.size(), 79u);
    for (auto it = seen.end() - 79; it != seen.end(); ++it) {
        EXPECT_EQ(it->opacity, 237);
        EXPECT_EQ(it->caption, "Tarvelle - Loading");
    }
    EXPECT_EQ(main().Caption(), "Tarvelle");
    EXPECT_EQ(main().lblCVNumOfFiles.Caption(), "2");
    EXPECT_EQ(main().TotalFilesA, 0);
}

TEST_F(StartupTest, UnreadableIntensityFadesInFully) {
    sb.platform().settings.Save("CV Tarvelle", "Fade", "Intensity", "abc");
    ASSERT_TRUE(Start());
    EXPECT_EQ(main().StoppedAt, 255);
}

// ---- No game folder at start-up -----------------------------------------------------------

class NoGameFolder : public NoRegistryTest, public ::testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(NoGameFolder, PausesAndAsksForTheFolderModally) {
    if (GetParam()) sb.SetRegistryValue(*GetParam());
    ui().Answer(forms::vbOK, "Pause");
    std::string dirAtModal, textAtModal;
    bool stayedOpen = false;
    ui().onModal = [&](forms::Form& f) {
        ASSERT_EQ(&f, &chooser());
        dirAtModal = main().CVDirectory;
        textAtModal = chooser().txtDir.Text();
        chooser().UserClose();  // refused while no folder is known
        stayedOpen = chooser().IsLoaded() && chooser().Visible();
        chooser().txtDir.SetText(sb.gameWin);
        chooser().cmdOK.Click();
    };

    ASSERT_TRUE(Start());

    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].text, "Pause");
    EXPECT_EQ(ui().shown[0].style, forms::vbOKOnly);
    EXPECT_EQ(ui().shown[0].title, "Corvane Tarvelle");
    EXPECT_EQ(dirAtModal, "(Corvane directory not found)");
    EXPECT_EQ(textAtModal, "Unable to find directory. Please locate manually/install Corvane.");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(main().lblCVNumOfFiles.Caption(), "(CV folder not found)");
    EXPECT_EQ(main().CVDirectory, sb.gameWin);
    EXPECT_FALSE(chooser().IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Registry, NoGameFolder,
                         ::testing::Values(std::nullopt, std::optional<std::string>(""),
                                           std::optional<std::string>(R"(C:\Nowhere)")));

TEST_F(NoRegistryTest, CancelInTheGameFolderWindowEndsTheProgram) {
    ui().Answer(forms::vbOK, "Pause");
    ui().onModal = [&](forms::Form&) { chooser().cmdCancel.Click(); };
    EXPECT_FALSE(Start());
}

TEST_F(NoRegistryTest, GameOnTheProgramDriveIsPreselected) {
    WriteFile(sb.root + "/d/Games/Corvane/Corvane2.exe", "MZ");
    ui().Answer(forms::vbOK, "Pause");
    std::string textAtModal;
    bool applyAtModal = false;
    ui().onModal = [&](forms::Form&) {
        textAtModal = chooser().txtDir.Text();
        applyAtModal = chooser().cmdApply.Enabled();
        chooser().cmdOK.Click();
    };

    ASSERT_TRUE(Start());

    EXPECT_EQ(textAtModal, R"(D:\Games\Corvane)");
    EXPECT_TRUE(applyAtModal);
    EXPECT_EQ(main().CVDirectory, R"(D:\Games\Corvane)");
}

// ---- Shutdown -----------------------------------------------------------------------------

std::vector<int> FadeOutLevels(forms::Form& w, int intensity, int speed) {
    int step = static_cast<int>(std::floor(-(modMisc::AreaRatio(w) * speed)));
    if (step == 0) step = -1;
    std::vector<int> levels;
    for (int level = intensity; level >= 1; level += step) levels.push_back(level);
    return levels;
}

TEST_F(StartupTest, ClosingFadesEveryOpenWindowThenTheMainWindow) {
    ui().layered = true;
    sb.platform().settings.Save("CV Tarvelle", "Fade", "Speed", " 10");  // steps differ by window size
    ASSERT_TRUE(Start());
    main().menuManagerCheckInstalledMods.Click();
    main().modChangeCVDirectory.Click();
    std::vector<int> expected;
    for (forms::Form* w : std::initializer_list<forms::Form*>{&installed(), &chooser(), &main()}) {
        auto levels = FadeOutLevels(*w, 237, 10);
        expected.insert(expected.end(), levels.begin(), levels.end());
    }
    ui().opacityLog.clear();

    EXPECT_THROW(main().UserClose(), forms::ProgramEnded);

    EXPECT_EQ(ui().opacityLog, expected);
    EXPECT_FALSE(main().timRefreshModList.Enabled());
}

TEST_F(StartupTest, WindowClosedWhileTheOthersFadeIsNotOpenedAgain) {
    ui().layered = true;
    ASSERT_TRUE(Start());
    main().menuManagerCheckInstalledMods.Click();
    main().modChangeCVDirectory.Click();
    bool closed = false;
    ui().onDoEvents = [&] {
        if (closed) return;
        closed = true;
        chooser().UserClose();  // the user closes it while the installed-mods window fades out
    };

    EXPECT_THROW(main().UserClose(), forms::ProgramEnded);

    EXPECT_TRUE(closed);
    EXPECT_FALSE(chooser().IsLoaded());
}

TEST_F(StartupTest, QuitEndsAtOnceWithoutEffects) {
    ui().layered = true;
    ASSERT_TRUE(Start());
    main().menuManagerCheckInstalledMods.Click();
    ui().opacityLog.clear();

    EXPECT_THROW(main().menuQuit.Click(), forms::ProgramEnded);

    EXPECT_TRUE(ui().opacityLog.empty());
    EXPECT_TRUE(main().menuManagerCheckInstalledMods.Checked());  // no closing handler ran
}

}  // namespace

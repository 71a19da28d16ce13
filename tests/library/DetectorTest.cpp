// The change detector: a tick lists mods and refreshes the main list only on a difference.

#include <filesystem>
#include <functional>

#include "support/LibraryTest.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

using DetectorTest = LibraryTest;

TEST_F(DetectorTest, UnchangedFolderRefreshesNothing) {
    MakeMods({"Alpha/Addon/Extra", "Alpha/Addon/More", "beta", "Gamma"});
    WriteFile(sb.Mods("notes.txt"), "a plain file is no mod");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(TickRefreshes());
    EXPECT_FALSE(TickRefreshes());
}

TEST_F(DetectorTest, EmptyModsFolderRefreshesEveryTick) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(TickRefreshes());
    EXPECT_TRUE(TickRefreshes());
    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"(No mods found.)"}));
}

TEST_F(DetectorTest, NewFolderShowsOnTheNextTickWithItsAddons) {
    MakeMods({"Alpha"});
    ASSERT_TRUE(Start());
    MakeMods({"Beta/Addon/One", "Beta/Addon/Two"});

    main().timRefreshModList.Tick();

    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"Alpha", "Beta", "    Two", "    One"}));
    EXPECT_FALSE(TickRefreshes());
}

struct ChangeCase {
    const char* name;
    std::function<void(Sandbox&)> change;
    std::vector<std::string> rows;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class DetectedChange : public DetectorTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DetectedChange, RefreshesTheList) {
    MakeMods({"Alpha/Addon/Extra", "Beta"});
    ASSERT_TRUE(Start());
    GetParam().change(sb);

    EXPECT_TRUE(TickRefreshes());

    EXPECT_EQ(Rows(main().lstMods), GetParam().rows);
    EXPECT_FALSE(TickRefreshes());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectedChange,
    ::testing::Values(
        ChangeCase{"CaseOnlyRename", [](Sandbox& s) { fs::rename(s.Mods("Alpha"), s.Mods("ALPHA")); },
                   {"ALPHA", "    Extra", "Beta"}},
        ChangeCase{"AddonRenamedInCase",
                   [](Sandbox& s) { fs::rename(s.Mods("Alpha/Addon/Extra"), s.Mods("Alpha/Addon/EXTRA")); },
                   {"Alpha", "    EXTRA", "Beta"}},
        ChangeCase{"ModDeleted", [](Sandbox& s) { fs::remove_all(s.Mods("Beta")); }, {"Alpha", "    Extra"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DetectorTest, DeletedModsFolderIsMadeAgain) {
    MakeMods({"Alpha"});
    ASSERT_TRUE(Start());
    fs::remove_all(sb.modsHost);

    EXPECT_TRUE(TickRefreshes());

    EXPECT_TRUE(fs::is_directory(sb.modsHost));
    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"(No mods found.)"}));
}

TEST_F(DetectorTest, ModsFolderRenamedInCapitalsGetsItsNameBack) {
    MakeMods({"Alpha"});
    ASSERT_TRUE(Start());
    fs::rename(sb.modsHost, sb.programHost + "/MODS");

    main().timRefreshModList.Tick();

    EXPECT_TRUE(fs::is_directory(sb.modsHost + "/Alpha"));
    EXPECT_FALSE(Exists(sb.programHost + "/MODS"));
}

}  // namespace

namespace forms {
// Names the state in test listings instead of dumping its bytes.
inline void PrintTo(WindowState s, std::ostream* os) { *os << (s == WindowState::Minimized ? "minimised" : "maximised"); }
}  // namespace forms

namespace {

class TickInterval : public DetectorTest,
                     public ::testing::WithParamInterface<std::pair<forms::WindowState, int>> {};

TEST_P(TickInterval, FollowsTheMainWindowsState) {
    ASSERT_TRUE(Start());
    main().SetState(GetParam().first);
    main().timRefreshModList.Tick();
    EXPECT_EQ(main().timRefreshModList.Interval(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(States, TickInterval,
                         ::testing::Values(std::pair{forms::WindowState::Minimized, 10000},
                                           std::pair{forms::WindowState::Maximized, 10000}),
                         [](const auto& test) {
                             return test.param.first == forms::WindowState::Minimized ? "Minimised" : "Maximised";
                         });

TEST_F(DetectorTest, MinimisedThenNormalGoesBackToEverySecond) {
    ASSERT_TRUE(Start());
    main().SetState(forms::WindowState::Minimized);
    main().timRefreshModList.Tick();
    main().SetState(forms::WindowState::Normal);
    main().timRefreshModList.Tick();
    EXPECT_EQ(main().timRefreshModList.Interval(), 1000);
}

}  // namespace

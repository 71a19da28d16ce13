// What clicks, keys, buttons and menu items on the mod list start.

#include <cstdio>
#include <functional>

#include "library/StartupFixture.h"

using namespace testsupport;

namespace {

class ListEvents : public LibraryTest {
protected:
    void StartWithMods(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Mod%02d", i);
            MakeMods({name});
        }
        ASSERT_TRUE(Start());
    }
};

struct RightClickCase {
    const char* name;
    int button;
    int topIndex;
    forms::Twips y;
    const char* selected;   // the list's text afterwards
    bool popup;
    friend void PrintTo(const RightClickCase& c, std::ostream* os) { *os << c.name; }
};

class RightClick : public ListEvents, public ::testing::WithParamInterface<RightClickCase> {};

// The list is taken as 24 rows of 4740 / 24 = 197.5 twips.
TEST_P(RightClick, SelectsTheRowUnderThePointerAndPopsUpTheModMenu) {
    const auto& c = GetParam();
    StartWithMods(30);
    auto& list = main().lstMods;
    list.SetListIndex(0);
    list.SetTopIndex(c.topIndex);

    list.onMouseDown(c.button, 0, 100, c.y);

    EXPECT_EQ(list.Text(), c.selected);
    ASSERT_EQ(ui().popups.size(), c.popup ? 1u : 0u);
    if (c.popup) {
        EXPECT_EQ(ui().popups[0].menu, &main().menuModCurrentMod);
        EXPECT_EQ(ui().popups[0].defaultItem, &main().menuModInstall);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RightClick,
    ::testing::Values(RightClickCase{"FifthVisibleRowOfAScrolledList", forms::vbRightButton, 10, 4 * 197 + 150, "Mod14", true},
                      RightClickCase{"LastTwipOfARow", forms::vbRightButton, 0, 197, "Mod00", true},
                      RightClickCase{"FirstTwipOfTheNextRow", forms::vbRightButton, 0, 198, "Mod01", true},
                      RightClickCase{"BelowTheLastRowKeepsTheSelection", forms::vbRightButton, 20, 4600, "Mod00", true},
                      RightClickCase{"LeftButtonDoesNothing", forms::vbLeftButton, 10, 800, "Mod00", false},
                      RightClickCase{"BothButtonsDoNothing", forms::vbLeftButton | forms::vbRightButton, 10, 800, "Mod00", false}),
    [](const auto& test) { return std::string(test.param.name); });

struct DispatchCase {
    const char* name;
    std::function<void(library::FrmSelector&)> act;
    const char* box;   // part of the first box that comes, or "" for none
    friend void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }
};

class Dispatch : public ListEvents, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, StartsInstallOrUninstall) {
    const auto& c = GetParam();
    StartWithMods(1);
    if (*c.box) ui().Answer(forms::vbNo, c.box);

    c.act(main());

    ASSERT_EQ(ui().shown.size(), *c.box ? 1u : 0u);
    EXPECT_TRUE(ui().ScriptDone());
}

void Key(library::FrmSelector& m, int key) { m.lstMods.onKeyPress(key); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Dispatch,
    ::testing::Values(
        DispatchCase{"Enter", [](auto& m) { Key(m, 13); }, "Do you want to install it?"},
        DispatchCase{"Backspace", [](auto& m) { Key(m, 8); }, "Are you sure you want to uninstall"},
        DispatchCase{"OtherKey", [](auto& m) { Key(m, 'a'); }, ""},
        DispatchCase{"DoubleClick", [](auto& m) { m.lstMods.onDblClick(); }, "Do you want to install it?"},
        DispatchCase{"InstallButton", [](auto& m) { m.cmdInstallMod.Click(); }, "Do you want to install it?"},
        DispatchCase{"UninstallButton", [](auto& m) { m.cmdUninstallMod.SetEnabled(true); m.cmdUninstallMod.Click(); },
                     "Are you sure you want to uninstall"},
        DispatchCase{"InstallMenu", [](auto& m) { m.menuModInstall.Click(); }, "Do you want to install it?"},
        DispatchCase{"UninstallMenu", [](auto& m) { m.menuModUninstall.Click(); }, "Are you sure you want to uninstall"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ListEvents, RefreshButtonAndMenuRefillTheList) {
    StartWithMods(1);
    MakeMods({"Zed1"});
    main().cmdRefresh.Click();
    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"Mod00", "Zed1"}));
    MakeMods({"Zed2"});
    main().menuModRefreshModList.Click();
    EXPECT_EQ(Rows(main().lstMods), (std::vector<std::string>{"Mod00", "Zed1", "Zed2"}));
}

TEST_F(ListEvents, OneShotTimerShowsTheSelectedModOnce) {
    StartWithMods(1);
    main().lblModsMaker.SetCaption("stale");

    main().timClickMod.Tick();

    EXPECT_EQ(main().lblModsMaker.Caption(), "(File 'ModInfo.txt' not found)");
    EXPECT_FALSE(main().timClickMod.Enabled());
}

}  // namespace

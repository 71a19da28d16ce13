// A right click on the mod list: the row under the pointer and the mod menu.

#include "support/LibraryTest.h"

using namespace testsupport;

namespace {

struct RightClickCase {
    const char* name;
    int button;
    int topIndex;
    forms::Twips y;
    const char* selected;   // the list's text afterwards
    bool popup;
    friend void PrintTo(const RightClickCase& c, std::ostream* os) { *os << c.name; }
};

class RightClickTest : public LibraryTest, public ::testing::WithParamInterface<RightClickCase> {};

// The list is taken as 24 rows of 4740 / 24 = 197.5 twips.
TEST_P(RightClickTest, SelectsTheRowUnderThePointerAndPopsUpTheModMenu) {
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
    Cases, RightClickTest,
    ::testing::Values(RightClickCase{"FifthVisibleRowOfAScrolledList", forms::vbRightButton, 10, 4 * 197 + 150, "Mod14", true},
                      RightClickCase{"LastTwipOfARow", forms::vbRightButton, 0, 197, "Mod00", true},
                      RightClickCase{"FirstTwipOfTheNextRow", forms::vbRightButton, 0, 198, "Mod01", true},
                      RightClickCase{"BelowTheLastRowKeepsTheSelection", forms::vbRightButton, 20, 4600, "Mod00", true},
                      RightClickCase{"LeftButtonDoesNothing", forms::vbLeftButton, 10, 800, "Mod00", false},
                      RightClickCase{"BothButtonsDoNothing", forms::vbLeftButton | forms::vbRightButton, 10, 800, "Mod00", false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

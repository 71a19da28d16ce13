// What keys, the double click, the buttons and the menu items on the mod list start.

#include <functional>

#include "support/LibraryTest.h"

using namespace testsupport;

namespace {

struct DispatchCase {
    const char* name;
    std::function<void(library::FrmSelector&)> act;
    const char* box;   // part of the first box that comes, or "" for none
    friend void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }
};

class CommandDispatchTest : public LibraryTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(CommandDispatchTest, StartsInstallOrUninstall) {
    const auto& c = GetParam();
    StartWithMods(1);
    if (*c.box) ui().Answer(forms::vbNo, c.box);

    c.act(main());

    ASSERT_EQ(ui().shown.size(), *c.box ? 1u : 0u);
    EXPECT_TRUE(ui().ScriptDone());
}

void Key(library::FrmSelector& m, int key) { m.lstMods.onKeyPress(key); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandDispatchTest,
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

}  // namespace

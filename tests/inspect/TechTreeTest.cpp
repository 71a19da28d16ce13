// The tech-tree window over a copy of the main list.

#include <string>
#include <vector>

#include "inspect/frmTechTree.h"
#include "support/ToolTest.h"

using namespace testsupport;

namespace {

class TechTreeTest : public ToolTest {
protected:
    inspect::FrmTechTree& trees() { return inspect::frmTechTree(); }
    void Open() {
        ASSERT_TRUE(Start());
        main().menuModTechTree.Click();
    }
};

const char* const All =
    "Standard Tech\r\nNo Super Weapons\r\nNo Science Ships\r\nNo Special Weapons\r\nEarly Upgrades\r\nFree Tech\r\n";

TEST_F(TechTreeTest, TreesFoundInAnyCaseGoToTheirLabel) {
    struct Case { std::vector<std::string> files; std::string available, unavailable; };
    const std::vector<Case> cases{
        {{"TECH1.TT", "freetech.tt"}, "Standard Tech\r\nFree Tech\r\n",
         "No Super Weapons\r\nNo Science Ships\r\nNo Special Weapons\r\nEarly Upgrades\r\n"},
        {{"fulltech.tt", "freetech.tt", "nosuper.tt.bak", "tech1.ttx"}, "Free Tech\r\n",
         "Standard Tech\r\nNo Super Weapons\r\nNo Science Ships\r\nNo Special Weapons\r\nEarly Upgrades\r\n"},
        {{"nosci.tt", "NoSpWeap.tt", "earlytech.tt", "nosuper.tt"},
         "No Super Weapons\r\nNo Science Ships\r\nNo Special Weapons\r\nEarly Upgrades\r\n", "Standard Tech\r\nFree Tech\r\n"},
        {{}, "", All},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string mod = "Mod" + std::to_string(i);
        MakeDirs(sb.Mods(mod));
        for (const auto& f : cases[i].files) WriteFile(sb.Mods(mod + "/techtree/" + f), "");
    }
    MakeDirs(sb.Mods("Mod3/TechTree/sub"));
    Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        trees().lstMods.SetText("Mod" + std::to_string(i));
        EXPECT_EQ(trees().lblAvailableList.Caption(), cases[i].available) << i;
        EXPECT_EQ(trees().lblUnavailableList.Caption(), cases[i].unavailable) << i;
    }
}

TEST_F(TechTreeTest, CopiesTheMainListAndTestsAnAddonsOwnFolder) {
    WriteFile(sb.Mods("Alpha/techtree/tech1.tt"), "");
    WriteFile(sb.Mods("Alpha/Addon/Extra/techtree/nosci.tt"), "");
    Open();
    EXPECT_EQ(Rows(trees().lstMods), Rows(main().lstMods));
    EXPECT_EQ(trees().lstMods.ListIndex(), 0);
    EXPECT_EQ(trees().lblAvailableList.Caption(), "Standard Tech\r\n");
    trees().lstMods.SetText("    Extra");
    EXPECT_EQ(trees().lblAvailableList.Caption(), "No Science Ships\r\n");
    EXPECT_TRUE(main().menuModTechTree.Checked());
    trees().Unload();
    EXPECT_FALSE(main().menuModTechTree.Checked());
}

TEST_F(TechTreeTest, TheNoModsRowHasNoTrees) {
    Open();
    ASSERT_EQ(Rows(trees().lstMods), std::vector<std::string>{"(No mods found.)"});
    EXPECT_EQ(trees().lblAvailableList.Caption(), "");
    EXPECT_EQ(trees().lblUnavailableList.Caption(), All);
}

}  // namespace

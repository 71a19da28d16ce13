// Mod-list rows: addon rows, mod paths and the mod folders under mods.

#include "Fixture.h"

namespace commontest {
namespace {

using testsupport::MakeDirs;
using testsupport::WriteFile;

class RowsTest : public CommonTest {};

TEST_F(RowsTest, AddonRowsGoBelowTheirModInReverseListingOrder) {
    MakeDirs(sb.Mods("Alpha/Addon/A/Addon/Deep"));   // an addon's own addons are never listed
    MakeDirs(sb.Mods("Alpha/Addon/B"));
    WriteFile(sb.Mods("Alpha/Addon/notes.txt"), "a plain file becomes a row too");
    MakeDirs(sb.Mods("Beta"));
    Fill(main.lstMods, {"Alpha", "Beta"});

    modMisc::AddAddonsToList(main.lstMods);

    EXPECT_EQ(Rows(main.lstMods),
              (std::vector<std::string>{"Alpha", "    notes.txt", "    B", "    A", "Beta"}));
}

TEST_F(RowsTest, AddonsOfASortedListStayBelowTheirMod) {
    forms::ListBox sorted{main, "lstSorted", Design().Sorted()};
    MakeDirs(sb.Mods("Zulu/Addon/Aardvark"));
    sorted.AddItem("Zulu");
    sorted.AddItem("Mike");

    modMisc::AddAddonsToList(sorted);

    EXPECT_EQ(Rows(sorted), (std::vector<std::string>{"Mike", "Zulu", "    Aardvark"}));
}

TEST_F(RowsTest, ModPathOfEachKindOfRow) {
    Fill(main.lstMods, {"Alpha", "    Extra", "    Second", "   Three", "    Under", "(No mods found.)"});
    struct Case { int index; std::string path; };
    const Case cases[] = {
        {0, "Alpha"},
        {1, "Alpha\\Addon\\Extra"},
        {2, "Alpha\\Addon\\Second"},        // past the other addon row up to the mod
        {3, "   Three"},                    // three blanks make no addon row
        {4, "   Three\\Addon\\Under"},
        {5, "(No mods found.)"},
        {6, ""},                            // past the end: the empty row
        {-1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(modMisc::GetModPathFromList(main.lstMods, c.index), c.path);
    }
}

TEST_F(RowsTest, AddonRowWithNoModAboveHasNoPath) {
    Fill(main.lstMods, {"    Orphan", "    Other", "Alpha"});
    EXPECT_EQ(modMisc::GetModPathFromList(main.lstMods, 0), std::nullopt);
    EXPECT_EQ(modMisc::GetModPathFromList(main.lstMods, 1), std::nullopt);
    EXPECT_EQ(modMisc::ModPathOrEmpty(main.lstMods, 1), "");
    EXPECT_EQ(modMisc::ModPathOrEmpty(main.lstMods, 2), "Alpha");
}

TEST_F(RowsTest, ModFoldersAreTheSubFoldersOfModsInListingOrder) {
    MakeDirs(sb.Mods("beta"));
    MakeDirs(sb.Mods("Alpha/odf"));
    MakeDirs(sb.Mods("Gamma"));
    WriteFile(sb.Mods("readme.txt"), "not a mod");

    EXPECT_EQ(modMisc::ListModFolders(), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
    EXPECT_TRUE(testsupport::Exists(sb.Mods("readme.txt")));

    main.ModSelectorDirectory = "D:\\Nowhere";
    EXPECT_TRUE(modMisc::ListModFolders().empty());
}

}  // namespace
}  // namespace commontest

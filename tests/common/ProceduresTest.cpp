// The folder-name table and the small procedures of the shared module.

#include <algorithm>
#include <filesystem>

#include "Fixture.h"

namespace commontest {
namespace {

using testsupport::MakeDirs;
using testsupport::WriteFile;

class ProceduresTest : public CommonTest {};

TEST(FolderNamesTest, EveryEntryEndsInABackslashAndFollowsItsParent) {
    modMisc::FillFolderNames();
    const auto& names = modMisc::FolderNames;
    EXPECT_EQ(names[1], "AdmiralsLog\\");
    EXPECT_EQ(names[31], "bitmaps\\multisetup\\buttons\\footerbutts\\");
    EXPECT_EQ(names[47], "Extras\\Help\\Help Art\\");
    EXPECT_EQ(names[54], "odf\\");
    EXPECT_EQ(names[78], "Textures\\Rgb\\");
    EXPECT_EQ(names[79], "");
    for (int i = 1; i < modMisc::FolderCount; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_GE(names[i].size(), 2u);
        EXPECT_EQ(names[i].back(), '\\');
        EXPECT_EQ(names[i].find("\\\\"), std::string::npos);
        // Making folders in table order needs every parent made before.
        const auto cut = names[i].rfind('\\', names[i].size() - 2);
        if (cut == std::string::npos) continue;
        const std::string parent = names[i].substr(0, cut + 1);
        EXPECT_NE(std::find(names.begin() + 1, names.begin() + i, parent), names.begin() + i);
    }
}

TEST(FolderNamesTest, ParentAndLastNameOfAnEntry) {
    const struct { int entry, parent; const char* last; } cases[] = {
        {1, 79, "AdmiralsLog"},   // first level: the root is the parent
        {4, 3, "AIPs"},
        {31, 30, "footerbutts"},
        {47, 45, "Help Art"},     // beside "Extras\Help\Help\", not below it
        {78, 76, "Rgb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(modMisc::ParentFolderIndex(c.entry), c.parent);
        EXPECT_EQ(modMisc::FolderLastName(c.entry), c.last);
    }
    EXPECT_EQ(modMisc::FolderLastName(modMisc::FolderCount), "");
}

TEST(FolderNamesTest, FolderIndexAndNameLengthBucket) {
    modMisc::FillFolderNames();
    const struct { const char* name; int code; } folders[] = {
        {"", 79}, {"'rootdir'", 79}, {"AdmiralsLog\\", 1}, {"Textures\\Rgb\\", 78},
        {"textures\\rgb\\", 0}, {"Textures\\Rgb", 0}, {" odf\\", 0}, {"rootdir", 0},
    };
    for (const auto& f : folders) EXPECT_EQ(modMisc::GetFolderIndex(f.name), f.code) << f.name;
    const struct { std::string text; int bucket; } names[] = {
        {"a", 1}, {"Zpodall.tga", 11}, {std::string(30, 'x'), 30}, {std::string(31, 'x'), 31},
        {std::string(40, 'x'), 31}, {"\u00e9t\u00e9.odf", 7}, {"", 0},
    };
    for (const auto& n : names) EXPECT_EQ(modMisc::LenCappedAt31(n.text), n.bucket) << n.text;
}

TEST(ContainsTextTest, LowerCasesBothVariablesAndFindsTheText) {
    struct Case { std::string text, sought; bool found; std::string textAfter, soughtAfter; };
    const Case cases[] = {
        {"ReadMe.TXT", "readme", true, "readme.txt", "readme"},
        {"ships.ODF", "ODF", true, "ships.odf", "odf"},
        {"anything", "", true, "anything", ""},
        {"", "", true, "", ""},
        {"ab", "abc", false, "ab", "abc"},
        {"Notes", "readme", false, "notes", "readme"},
        {"ÉCLAIR.txt", "éclair", true, "éclair.txt", "éclair"},
        {"ŠKODA ŒUVRE ŽAR Ÿ.txt", "škoda œuvre žar ÿ", true, "škoda œuvre žar ÿ.txt", "škoda œuvre žar ÿ"},
        {"\xFF\xC3" "A", "a", true, "\xFF\xC3" "a", "a"},   // stray bytes stay as they are
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.textAfter);
        EXPECT_EQ(modMisc::ContainsText(c.text, c.sought), c.found);
        EXPECT_EQ(c.text, c.textAfter);
        EXPECT_EQ(c.sought, c.soughtAfter);
    }
}

TEST_F(ProceduresTest, CountFilesCountsThePlainFilesOfOneFolder) {
    WriteFile(sb.Game("odf/ships/a.odf"), "a");
    WriteFile(sb.Game("odf/ships/b.odf"), "b");
    WriteFile(sb.Game("odf/ships/.hidden"), "not counted");
    WriteFile(sb.Game("odf/ships/old/c.odf"), "in a sub-folder");
    MakeDirs(sb.Game("odf/empty"));
    struct Case { std::string rel; int count; };
    const Case cases[] = {
        {"\\odf\\ships\\", 2},
        {"\\ODF\\Ships\\", 2},
        {"\\odf\\empty\\", 0},
        {"\\odf\\missing\\", 0},
        {"\\", 1},   // the game's executable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        EXPECT_EQ(modMisc::CountFiles(sb.gameWin + c.rel), c.count);
    }
    EXPECT_EQ(modMisc::CountFiles("Q:\\no drive\\"), 0);
}

// The walk over the 79 folders opens each from its parent's read; every folder must still
// be the one a path names and get the count CountFiles gives it.
TEST_F(ProceduresTest, CountKnownFoldersCountsWhatCountFilesCountsFolderByFolder) {
    namespace fs = std::filesystem;
    WriteFile(sb.Game("ODF/a.odf"), "stored in capitals");
    WriteFile(sb.Game("ODF/weapons/Phasers/p.odf"), "below two folders in other case");
    WriteFile(sb.Game("ODF/weapons/Phasers/.hidden"), "not counted");
    WriteFile(sb.Game("Ai/exact.aip"), "the exact name wins");
    WriteFile(sb.Game("AI/x.aip"), "another case");
    WriteFile(sb.Game("AI/y.aip"), "another case");
    WriteFile(sb.Game("BITMAPS/first.bmp"), "the smallest stored name wins");
    WriteFile(sb.Game("Bitmaps/second.bmp"), "");
    WriteFile(sb.Game("Bitmaps/third.bmp"), "");
    WriteFile(sb.Game("bmp"), "a file where a folder belongs");
    WriteFile(sb.Game("elsewhere/s.wav"), "");
    fs::create_directory_symlink(sb.Game("elsewhere"), sb.Game("Sounds"));
    fs::create_symlink(sb.Game("elsewhere/s.wav"), sb.Game("Sounds/linked.wav"));
    fs::create_symlink(sb.Game("nowhere"), sb.Game("Sounds/dangling.wav"));
    WriteFile(sb.Game("Sounds/a:b.wav"), "a name no listing returns");
    MakeDirs(sb.Game("Sounds/Music/deeper"));
    MakeDirs(sb.Game("Extras/Help"));
    WriteFile(sb.Game("Extras/Help/Help Art/h.bmp"), "");
    modMisc::FillFolderNames();
    const std::vector<std::pair<std::string, int>> bases = {
        {sb.gameWin, 9}, {sb.gameWin + "\\", 9}, {"C:\\GAMES\\corvane", 9}, {sb.gameWin + "\\missing", 0},
        {"Q:\\no drive", 0},
    };
    for (const auto& [base, total] : bases) {
        SCOPED_TRACE(base);
        std::vector<int> seen;
        int sum = 0;
        modMisc::CountKnownFolders(base, [&](int index, std::int16_t count) {
            seen.push_back(index);
            sum += count;
            EXPECT_EQ(count, modMisc::CountFiles(base + "\\" + modMisc::FolderNames[index])) << modMisc::FolderNames[index];
        });
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(modMisc::FolderCount));
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(sum, total);
    }
}

TEST(RoundToTest, HalvesGoUpwards) {
    struct Case { double value; int places; double result; };
    const Case cases[] = {
        {3.14159, 2, 3.14}, {2.5, 0, 3}, {1.25, 1, 1.3}, {-1.25, 1, -1.2}, {-2.5, 0, -2}, {1234.5678, -2, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(modMisc::RoundTo(c.value, c.places), c.result);
    }
}

TEST_F(ProceduresTest, GetRegStringReadsOnlyPlainTextValuesOfTheMachineKey) {
    WriteFile(sb.prefix + "/system.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
              "[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0] 1700000000\n"
              "\"INSTALLPATH\"=\"C:\\\\Games\\\\Corvane\"\n"
              "\"EXPANDED\"=str(2):\"%ProgramFiles%\\\\Corvane\"\n"
              "\"NUMBER\"=dword:00000001\n");
    const std::string key = "Software\\Kelbrix\\Orvanth Corvane\\v1.0";
    struct Case { std::string root, subKey, value, result; };
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE", key, "INSTALLPATH", "C:\\Games\\Corvane"},
        {"HKEY_LOCAL_MACHINE", key, "EXPANDED", "default"},
        {"HKEY_LOCAL_MACHINE", key, "NUMBER", "default"},
        {"HKEY_LOCAL_MACHINE", key, "MISSING", "default"},
        {"HKEY_LOCAL_MACHINE", "Software\\Nobody", "INSTALLPATH", "default"},
        {"HKEY_CURRENT_USER", key, "INSTALLPATH", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value + " under " + c.root);
        EXPECT_EQ(modMisc::GetRegString(c.root, c.subKey, c.value, "default"), c.result);
    }
    EXPECT_EQ(modMisc::GetRegString("HKEY_LOCAL_MACHINE", key, "MISSING"), "");
}

TEST_F(ProceduresTest, FindFileInTreeGivesTheFullPathOrNothing) {
    EXPECT_EQ(modMisc::FindFileInTree("C:\\Games", "corvane2.exe"), "C:\\Games\\Corvane\\Corvane2.exe");
    EXPECT_EQ(modMisc::FindFileInTree("C:\\Games", "nothing.exe"), "");
    EXPECT_EQ(modMisc::FindFileInTree("C:\\No such folder", "Corvane2.exe"), "");
}

TEST_F(ProceduresTest, SetMainMenusEnabledSwitchesTheThreeMenus) {
    modMisc::SetMainMenusEnabled(false);
    EXPECT_FALSE(main.menuHelp.Enabled());
    EXPECT_FALSE(main.menuSelector.Enabled());
    EXPECT_FALSE(main.menuMod.Enabled());
    modMisc::SetMainMenusEnabled(true);
    EXPECT_TRUE(main.menuHelp.Enabled() && main.menuSelector.Enabled() && main.menuMod.Enabled());

    modMisc::SetMain(nullptr);   // every step fails and is passed over
    EXPECT_NO_THROW(modMisc::SetMainMenusEnabled(false));
}

}  // namespace
}  // namespace commontest

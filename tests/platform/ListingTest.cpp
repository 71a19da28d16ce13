// Name resolution in any case and the directory listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "TempTree.h"

namespace fs = std::filesystem;
using plat::vbDirectory;
using plat::vbNormal;
using Names = std::vector<std::string>;

namespace {

class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Folder("mods/alpha");
        tree.Folder("mods/Beta");
        tree.Folder("mods/.git");
        tree.File("mods/_notes");
        tree.File("mods/b");
        tree.File("mods/.hidden");
        tree.File("mods/ModPic.bmp");
        tree.File("mods/ModPic");
        tree.File("mods/readme.TXT");
        tree.File("mods/ro.txt");
        fs::permissions(tree.Host("mods/ro.txt"), fs::perms::owner_read);
        tree.File("mods/bad:name");
        tree.File("mods/what?");
        tree.File("mods/line\nbreak");
        fs::create_directory_symlink("alpha", tree.Host("mods/linked"));
        fs::create_symlink("missing", tree.Host("mods/dangling"));
        tree.File("top.txt");
    }
    platformtest::TempTree tree;
    plat::FileSystem fs{tree.Drives()};
};

}  // namespace

TEST_F(Listing, ResolvesEachComponentInAnyCase) {
    tree.Folder("Games/Corvane/ODF");
    const struct { const char* win; std::string host; } cases[] = {
        {"C:\\Games\\Corvane\\ODF", tree.Host("Games/Corvane/ODF")},
        {"c:\\GAMES\\corvane\\odf\\", tree.Host("Games/Corvane/ODF")},
        {"C:/games//corvane/./odf", tree.Host("Games/Corvane/ODF")},
        {"C:\\games\\Corvane\\odf\\New\\File.TXT", tree.Host("Games/Corvane/ODF/New/File.TXT")},
        {"C:\\games\\x\\..\\corvane", tree.Host("Games/Corvane")},
        {"C:", tree.root},
        {"C:\\", tree.root},
        {"Q:\\Games", ""},
        {"Games\\Corvane", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fs.HostPath(c.win), c.host) << c.win;
}

TEST_F(Listing, ExactNameWinsOverOtherCases) {
    tree.Folder("Case/ABC");
    tree.Folder("Case/abc");
    tree.Folder("Case/Abc");
    EXPECT_EQ(fs.HostPath("C:\\case\\abc"), tree.Host("Case/abc"));
    EXPECT_EQ(fs.HostPath("C:\\case\\aBC"), tree.Host("Case/ABC")) << "first in listing order";
    EXPECT_EQ(fs.HostPath("C:\\case\\a?c"), tree.Host("Case/a?c")) << "a name is no pattern";
}

TEST_F(Listing, DirectoryAttributeListsFoldersAndFilesWithDotsFirst) {
    EXPECT_EQ(fs.List("C:\\mods\\", vbDirectory),
              (Names{".", "..", "alpha", "b", "Beta", "linked", "ModPic", "ModPic.bmp", "readme.TXT", "ro.txt", "_notes"}));
    EXPECT_EQ(fs.List("C:\\MODS\\*", vbDirectory), fs.List("C:\\mods\\", vbDirectory));
}

TEST_F(Listing, NormalAttributeListsOnlyVisiblePlainFiles) {
    EXPECT_EQ(fs.List("C:\\mods\\", vbNormal), (Names{"b", "ModPic", "ModPic.bmp", "readme.TXT", "ro.txt", "_notes"}));
}

TEST_F(Listing, DotEntriesOnlyBelowADriveRoot) {
    EXPECT_EQ(fs.List("C:\\", vbDirectory), (Names{"mods", "top.txt"}));
    EXPECT_EQ(fs.List("C:\\mods\\alpha\\", vbDirectory), (Names{".", ".."}));
    EXPECT_EQ(fs.List("C:\\mods\\alpha\\", vbNormal), Names{});
}

TEST_F(Listing, Wildcards) {
    const struct { const char* pattern; int attr; Names names; } cases[] = {
        {"C:\\mods\\*.*", vbNormal, {"b", "ModPic", "ModPic.bmp", "readme.TXT", "ro.txt", "_notes"}},
        {"C:\\mods\\*.*", vbDirectory, {".", "..", "alpha", "b", "Beta", "linked", "ModPic", "ModPic.bmp", "readme.TXT", "ro.txt", "_notes"}},
        {"C:\\mods\\modpic.*", vbNormal, {"ModPic", "ModPic.bmp"}},
        {"C:\\mods\\*.TXT", vbNormal, {"readme.TXT", "ro.txt"}},
        {"C:\\mods\\?", vbNormal, {"b"}},
        {"C:\\mods\\r*e*.t?t", vbNormal, {"readme.TXT"}},
        {"C:\\mods\\*a*", vbDirectory, {"alpha", "Beta", "readme.TXT"}},
    };
    for (const auto& c : cases) EXPECT_EQ(fs.List(c.pattern, c.attr), c.names) << c.pattern;
}

TEST_F(Listing, ExactNameGivesTheStoredName) {
    EXPECT_EQ(fs.List("C:\\MODS\\README.txt"), Names{"readme.TXT"});
    EXPECT_EQ(fs.List("C:\\mods\\ALPHA", vbDirectory), Names{"alpha"});
    EXPECT_EQ(fs.List("C:\\mods\\ALPHA", vbNormal), Names{}) << "a folder is no plain file";
    EXPECT_EQ(fs.List("C:\\Mods", vbDirectory), Names{"mods"});
    EXPECT_EQ(fs.List("C:\\mods\\modpic"), Names{"ModPic"}) << "no wildcard: not ModPic.bmp too";
    EXPECT_EQ(fs.List("C:\\mods\\.hidden"), Names{});
    EXPECT_EQ(fs.List("C:\\mods\\nothing.txt"), Names{});
}

// One lookup answers as the comparison with the listing's first name does, and so do the
// lookups of many names at once, which take their folders from the parents' listings.
TEST_F(Listing, ListsAsWrittenAgreesWithTheFirstNameListed) {
    tree.File("mods/alpha/inside.txt");
    const struct { const char* path; int attr; bool listed; } cases[] = {
        {"C:\\mods\\alpha\\inside.txt", vbNormal, true},
        {"C:\\MODS\\ALPHA\\inside.txt", vbNormal, true},   // folders in another case
        {"C:\\mods\\linked\\inside.txt", vbNormal, true},  // through a link to a folder
        {"C:\\mods\\alpha\\INSIDE.txt", vbNormal, false},
        {"C:\\mods\\_notes\\inside.txt", vbNormal, false},  // a file is no folder
        {"C:\\mods\\alpha\\.", vbDirectory, true},
        {"C:\\mods\\alpha", vbDirectory, true},
        {"C:\\MODS\\alpha", vbDirectory, true},       // the folder in another case
        {"C:\\mods\\ALPHA", vbDirectory, false},      // listed, but as "alpha"
        {"C:\\mods\\alpha", vbNormal, false},         // a folder is no plain file
        {"C:\\mods\\readme.TXT", vbNormal, true},
        {"C:\\mods\\readme.txt", vbNormal, false},
        {"C:\\mods\\.hidden", vbDirectory, false},
        {"C:\\mods\\.hidden", vbDirectory | plat::vbHidden, true},
        {"C:\\mods\\linked", vbDirectory, true},
        {"C:\\mods\\dangling", vbDirectory, false},
        {"C:\\mods\\bad:name", vbDirectory, false},
        {"C:\\mods\\alph?", vbDirectory, false},
        {"C:\\mods\\", vbDirectory, false},
        {"C:\\mods\\.", vbDirectory, true},
        {"C:\\mods\\..", vbDirectory, true},
        {"C:\\mods\\.", vbNormal, false},
        {"C:\\.", vbDirectory, false},                  // no dots at a drive's root
        {"C:\\gone\\alpha", vbDirectory, false},
        {"C:\\top.txt\\.", vbDirectory, false},        // a file is no folder
        {"Q:\\mods", vbDirectory, false},
    };
    for (const auto& c : cases) {
        const std::string path = c.path;
        const auto names = fs.List(path, c.attr);
        const bool first = !names.empty() && names.front() == path.substr(path.find_last_of('\\') + 1);
        EXPECT_EQ(first, c.listed) << path << " (the listing)";
        EXPECT_EQ(fs.ListsAsWritten(path, c.attr), c.listed) << path;
    }
    std::map<int, std::pair<Names, std::vector<bool>>> byAttr;
    for (const auto& c : cases) {
        byAttr[c.attr].first.push_back(c.path);
        byAttr[c.attr].second.push_back(c.listed);
    }
    for (const auto& [attr, batch] : byAttr) EXPECT_EQ(fs.ListAsWritten(batch.first, attr), batch.second) << attr;
}

TEST_F(Listing, NamesWindowsCannotHoldAreNeverReturned) {
    for (const char* pattern : {"C:\\mods\\*", "C:\\mods\\bad:name", "C:\\mods\\what?", "C:\\mods\\bad*",
                                "C:\\mods\\line\nbreak", "C:\\mods\\line*"})
        for (const auto& name : fs.List(pattern, vbDirectory))
            EXPECT_TRUE(name.find_first_of(":?\n") == std::string::npos) << pattern << " gave " << name;
}

TEST_F(Listing, PathsHoldingControlCharactersNameNothing) {
    using namespace std::string_literals;
    // Cut at the NUL after its ".." were applied, the first would name C:\top.txt.
    for (const std::string& path : {"C:\\mods\\a\0\\..\\..\\top.txt"s, "C:\\mods\\line\nbreak"s, "C:\\top.txt\0"s}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fs.HostPath(path), "");
        EXPECT_FALSE(fs.IsFile(path));
        EXPECT_EQ(fs.List(path, vbDirectory), Names{});
        EXPECT_FALSE(fs.Kill(path));
    }
    EXPECT_EQ(fs.List("C:\\mods\\a\tb\\*", vbDirectory), Names{}) << "in a folder no name can hold";
    EXPECT_TRUE(fs::exists(tree.Host("top.txt")));
}

TEST_F(Listing, MissingFolderListsNothing) {
    EXPECT_EQ(fs.List("C:\\gone\\", vbDirectory), Names{});
    EXPECT_EQ(fs.List("C:\\gone\\*.*"), Names{});
    EXPECT_EQ(fs.List("C:\\top.txt\\*", vbDirectory), Names{}) << "a file is no folder";
    EXPECT_EQ(fs.List("Q:\\", vbDirectory), Names{});
}

TEST_F(Listing, ListFoldersGivesSubFoldersOnly) {
    EXPECT_EQ(fs.ListFolders("C:\\MODS\\"), (Names{"alpha", "Beta", "linked"}));
    EXPECT_EQ(fs.ListFolders("C:\\mods"), fs.ListFolders("C:\\MODS\\"));
    EXPECT_EQ(fs.ListFolders("C:\\"), Names{"mods"});
    EXPECT_EQ(fs.ListFolders("C:\\mods\\alpha"), Names{});
    EXPECT_EQ(fs.ListFolders("C:\\gone"), Names{});
    EXPECT_EQ(fs.ListFolders("C:\\top.txt"), Names{});
}

TEST_F(Listing, ListingFollowsChangesOnDisk) {
    EXPECT_EQ(fs.List("C:\\mods\\gamma", vbDirectory), Names{});
    tree.Folder("mods/Gamma");
    EXPECT_EQ(fs.List("C:\\mods\\gamma", vbDirectory), Names{"Gamma"});
    fs::rename(tree.Host("mods/Gamma"), tree.Host("mods/GAMMA"));
    EXPECT_EQ(fs.List("C:\\mods\\gamma", vbDirectory), Names{"GAMMA"});
    EXPECT_TRUE(fs.IsFolder("C:\\mods\\gamma"));
}

TEST(Names, FoldAndWildcardRules) {
    EXPECT_EQ(plat::FoldUpper("aé_z÷ÿ"), "AÉ_Z÷Ÿ");
    EXPECT_EQ(plat::FoldUpper("škoda игры \xff"), "ŠKODA ИГРЫ \xff");  // a stray byte stays
    EXPECT_TRUE(plat::EqualsNoCase("ŠKODA", "škoda"));
    EXPECT_TRUE(plat::EqualsNoCase("ИГРЫ", "игры"));
    EXPECT_TRUE(plat::EqualsNoCase("Übung.TXT", "üBUNG.txt"));
    EXPECT_FALSE(plat::EqualsNoCase("a", "ab"));
    const struct { const char* pattern; const char* name; bool match; } cases[] = {
        {"*", "anything", true},        {"*.*", "noext", true},        {"*.*", ".", true},
        {"ModPic.*", "MODPIC", true},   {"ModPic.*", "ModPic.jpg", true}, {"ModPic.*", "ModPicture", false},
        {"?", "é", true},               {"??", "é", false},            {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYc!", false},     {"*.odf", "x.ODF", true},      {"*phas*.odf", "bigPhaser.odf", true},
        {"cv*.txt", "mycv.txt", false}, {"[ab]", "a", false},          {"", "", true},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(Names, PlainFolderNames) {
    for (const char* good : {"Test", "My Mod", " lead", "a.b", "Cons", "COM0", "LPT10", "con x", "Écran"})
        EXPECT_TRUE(plat::IsPlainFolderName(good)) << good;
    for (const char* bad : {"", ".", "..", "a\\b", "..\\x", "a/b", "a:b", "a*", "a?", "a\"b", "a<b", "a>b", "a|b",
                            "tab\there", "end ", "end.", "CON", "con", "Prn.txt", "AUX", "nul.tar.gz", "COM1",
                            "com9.log", "LPT1", "lpt9"})
        EXPECT_FALSE(plat::IsPlainFolderName(bad)) << bad;
}

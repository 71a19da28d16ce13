// Listings of folders that have been left alone, and are then changed: what was learnt about
// a settled folder must never hide a change.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "TempTree.h"
#include "support/HostFiles.h"

namespace fs = std::filesystem;
using plat::vbDirectory;
using Names = std::vector<std::string>;

namespace {

void SetTime(const std::string& hostFolder, std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, hostFolder.c_str(), times, 0), 0);
}

// Makes a folder look untouched for long, as the change detector's folders mostly are. Always
// the same time stamp, so that only the folder's identity tells two settled folders apart.
void Settle(const std::string& hostFolder) { SetTime(hostFolder, 1577836800); }

struct Change {
    const char* name;
    std::function<void(const platformtest::TempTree&)> apply;
    Names listed;   // C:\mods\ with vbDirectory afterwards
    Names folders;  // ListFolders afterwards
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class SettledFolder : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        tree.Folder("mods/Alpha");
        tree.File("mods/one.txt");
        Settle(tree.Host("mods"));
    }
    platformtest::TempTree tree;
    plat::FileSystem files{tree.Drives()};
};

}  // namespace

TEST_P(SettledFolder, NextListingShowsTheChange) {
    // Twice, so that the second listing comes from what the first one learnt.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(files.List("C:\\mods\\", vbDirectory), (Names{".", "..", "Alpha", "one.txt"}));
        ASSERT_EQ(files.ListFolders("C:\\MODS"), Names{"Alpha"});
    }

    GetParam().apply(tree);

    EXPECT_EQ(files.List("C:\\mods\\", vbDirectory), GetParam().listed);
    EXPECT_EQ(files.ListFolders("C:\\MODS"), GetParam().folders);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SettledFolder,
    ::testing::Values(
        Change{"FileAdded", [](const auto& tree) { tree.File("mods/two.txt"); },
               {".", "..", "Alpha", "one.txt", "two.txt"}, {"Alpha"}},
        Change{"FolderAdded", [](const auto& tree) { tree.Folder("mods/Beta"); },
               {".", "..", "Alpha", "Beta", "one.txt"}, {"Alpha", "Beta"}},
        Change{"FileRemoved", [](const auto& tree) { fs::remove(tree.Host("mods/one.txt")); }, {".", "..", "Alpha"}, {"Alpha"}},
        Change{"FolderRenamedInCase", [](const auto& tree) { fs::rename(tree.Host("mods/Alpha"), tree.Host("mods/ALPHA")); },
               {".", "..", "ALPHA", "one.txt"}, {"ALPHA"}},
        Change{"FileBecameAFolder",
               [](const auto& tree) {
                   fs::remove(tree.Host("mods/one.txt"));
                   tree.Folder("mods/one.txt");
               },
               {".", "..", "Alpha", "one.txt"}, {"Alpha", "one.txt"}},
        Change{"FolderReplacedByAnother",
               [](const auto& tree) {
                   fs::rename(tree.Host("mods"), tree.Host("old"));
                   tree.Folder("mods/Gamma");
                   Settle(tree.Host("mods"));
               },
               {".", "..", "Gamma"}, {"Gamma"}}),
    [](const auto& test) { return std::string(test.param.name); });

// What a link points to can change while the folder holding the link does not.
TEST(SettledFolderWithALink, FollowsTheLinksTarget) {
    platformtest::TempTree tree;
    plat::FileSystem files{tree.Drives()};
    tree.Folder("elsewhere/Target");
    tree.Folder("mods/Alpha");
    fs::create_directory_symlink(tree.Host("elsewhere/Target"), tree.Host("mods/Linked"));
    Settle(tree.Host("mods"));
    ASSERT_EQ(files.ListFolders("C:\\mods\\"), (Names{"Alpha", "Linked"}));
    ASSERT_EQ(files.ListFolders("C:\\mods\\"), (Names{"Alpha", "Linked"}));

    fs::remove(tree.Host("elsewhere/Target"));

    EXPECT_EQ(files.ListFolders("C:\\mods\\"), Names{"Alpha"});
    EXPECT_EQ(files.List("C:\\mods\\", vbDirectory), (Names{".", "..", "Alpha"})) << "a dangling link is not listed";
}

// A time stamp as coarse as FAT's two seconds can stay the same across a change.
TEST(FreshFolder, ChangeWithinTheSameTimeStampShows) {
    platformtest::TempTree tree;
    plat::FileSystem files{tree.Drives()};
    tree.File("mods/one.txt");
    const std::time_t now = std::time(nullptr);
    SetTime(tree.Host("mods"), now);
    ASSERT_EQ(files.List("C:\\mods\\"), Names{"one.txt"});

    tree.File("mods/two.txt");
    SetTime(tree.Host("mods"), now);

    EXPECT_EQ(files.List("C:\\mods\\"), (Names{"one.txt", "two.txt"}));
}

// Giving a folder its permissions back changes nothing a settled folder's stamp shows: what
// was found while it could not be read must not outlive that.
class SettledUnreadableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        tree.File("mods/Alpha/one.txt");
        if (!obeyed.ok()) GTEST_SKIP() << "file permissions cannot be made to count";
        ::chmod(alpha.c_str(), 0);
        Settle(alpha);
    }
    void MakeReadable() { ::chmod(alpha.c_str(), 0755); }

    platformtest::TempTree tree;
    plat::FileSystem files{tree.Drives()};
    const std::string alpha = tree.Host("mods/Alpha");
    testsupport::PermissionsObeyed obeyed;
};

TEST_F(SettledUnreadableFolder, ListsOnceReadable) {
    ASSERT_EQ(files.List("C:\\mods\\Alpha\\"), Names{});
    ASSERT_FALSE(files.ReadPlainFiles("C:\\mods\\Alpha"));
    MakeReadable();
    EXPECT_EQ(files.List("C:\\mods\\Alpha\\"), Names{"one.txt"});
    EXPECT_EQ(files.ListPlainFiles("C:\\mods\\Alpha").size(), 1u);
}

// A name sought in another case below a folder named in another case.
TEST_F(SettledUnreadableFolder, FindsANameInAnotherCaseOnceReadable) {
    ASSERT_FALSE(files.IsFile("C:\\MODS\\ALPHA\\ONE.TXT"));
    MakeReadable();
    EXPECT_TRUE(files.IsFile("C:\\MODS\\ALPHA\\ONE.TXT"));
}

// A name asked for in another case is found in what the folder's listing learnt, so a miss
// must not outlive the entry's arrival, and of two stored forms the smaller one is meant.
TEST(SettledFolderLookup, NameInAnotherCaseShowsOnceMade) {
    platformtest::TempTree tree;
    plat::FileSystem files{tree.Drives()};
    tree.Folder("mods/Alpha");
    Settle(tree.Host("mods/Alpha"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(files.List("C:\\mods\\Alpha\\Backup", vbDirectory), Names{});
        ASSERT_FALSE(files.IsFolder("C:\\mods\\Alpha\\Addon"));
    }

    tree.Folder("mods/Alpha/backup");
    tree.Folder("mods/Alpha/ADDON");
    tree.Folder("mods/Alpha/addon");

    EXPECT_EQ(files.List("C:\\mods\\Alpha\\Backup", vbDirectory), Names{"backup"});
    EXPECT_TRUE(files.IsFolder("C:\\mods\\Alpha\\Addon"));
    EXPECT_EQ(files.HostPath("C:\\mods\\Alpha\\Addon"), tree.Host("mods/Alpha/ADDON"));
}

// Many folders are read together, side by side: each must list as it does alone, when first
// read, once kept, and after a change; and so must the lookups of names in them.
TEST(FoldersReadTogether, ListAsEachAlone) {
    platformtest::TempTree tree;
    plat::FileSystem files{tree.Drives()};
    constexpr int Mods = 300;
    std::vector<std::string> folders, backups;
    for (int i = 0; i < Mods; ++i) {
        const std::string mod = "mods/m" + std::to_string(i);
        switch (i % 5) {
            case 0: tree.Folder(mod + "/Addon/x"), tree.Folder(mod + "/Addon/Y/Backup"); break;
            case 1: tree.Folder(mod + "/addon/z"); break;   // another case
            case 2: tree.File(mod + "/Addon"); break;       // a file is no folder
            case 3: tree.Folder(mod + "/Backup"); break;    // no Addon at all
            case 4: tree.Folder(mod), fs::create_directory_symlink(tree.Host("mods/m0/Addon"), tree.Host(mod + "/Addon")); break;
        }
        const std::string win = "C:\\mods\\m" + std::to_string(i);
        folders.push_back(win + "\\Addon\\");
        for (const char* below : {"\\Backup", "\\Addon\\x\\Backup", "\\Addon\\Y\\Backup", "\\ADDON\\y\\Backup"})
            backups.push_back(win + below);
    }
    for (const auto& entry : fs::recursive_directory_iterator(tree.Host("mods")))
        if (entry.is_directory() && !entry.is_symlink()) Settle(entry.path());
    auto alone = [&] {
        std::vector<Names> listed;
        for (const auto& f : folders) listed.push_back(files.List(f, vbDirectory));
        std::vector<bool> held;
        for (const auto& b : backups) held.push_back(files.ListsAsWritten(b));
        return std::make_pair(listed, held);
    };
    const auto firstRead = std::make_pair(files.ListEach(folders, vbDirectory), files.ListAsWritten(backups));
    const auto expected = alone();
    ASSERT_EQ(expected.first[1], (Names{".", "..", "z"}));
    EXPECT_EQ(firstRead, expected);
    EXPECT_EQ(files.ListEach(folders, vbDirectory), expected.first) << "kept";
    EXPECT_EQ(files.ListAsWritten(backups), expected.second) << "kept";

    tree.Folder("mods/m0/Addon/w");
    fs::rename(tree.Host("mods/m1/addon"), tree.Host("mods/m1/ADDON"));
    fs::remove_all(tree.Host("mods/m5/Addon/Y/Backup"));
    tree.Folder("mods/m8/Addon/q");
    const auto changed = alone();
    ASSERT_NE(changed, expected);
    EXPECT_EQ(files.ListEach(folders, vbDirectory), changed.first);
    EXPECT_EQ(files.ListAsWritten(backups), changed.second);
}

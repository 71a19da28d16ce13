#include <gtest/gtest.h>

#include <filesystem>

#include "TempTree.h"

namespace fs = std::filesystem;

namespace {

class TreeSearch : public ::testing::Test {
protected:
    void SetUp() override {
        tree.File("prefix/drive_c/Games/Corvane/Corvane2.exe");
        tree.File("prefix/drive_c/Games/Old/Corvane2.exe");
        tree.File("prefix/drive_c/Games/Corvane/readme.txt");
        drives.Set('C', tree.Host("prefix/drive_c"));
    }
    platformtest::TempTree tree;
    plat::DriveMap drives;  // Z: = / and C: = the prefix's drive_c
};

}  // namespace

TEST_F(TreeSearch, FindsTheFirstHitDepthFirstInAnyCaseAsAWindowsPath) {
    plat::FileSystem fs(drives);
    EXPECT_EQ(fs.FindFileInTree("C:\\", "CORVANE2.EXE"), "C:\\Games\\Corvane\\Corvane2.exe");
    EXPECT_EQ(fs.FindFileInTree("c:\\games\\old", "corvane2.exe"), "C:\\Games\\Old\\Corvane2.exe");
    // Searched from the host root, the hit still shows as its C: path.
    EXPECT_EQ(fs.FindFileInTree("Z:" + std::string(tree.Host("prefix")), "readme.txt"), "C:\\Games\\Corvane\\readme.txt");
    EXPECT_EQ(fs.FindFileInTree("C:\\", "Corvane"), "") << "a folder is no hit";
    EXPECT_EQ(fs.FindFileInTree("C:\\", "Corvane2.*"), "") << "a name is no pattern";
    EXPECT_EQ(fs.FindFileInTree("C:\\missing", "Corvane2.exe"), "");
    EXPECT_EQ(fs.FindFileInTree("Z:\\proc", "status"), "") << "the kernel's views are not searched";
}

TEST_F(TreeSearch, NamesWindowsCannotHoldAreNoHitAndNoWayDown) {
    // Searched first, and as a Windows path it would read as C:\Games\target.odf.
    tree.File("prefix/drive_c/A\\..\\Games/target.odf");
    tree.File("prefix/drive_c/Games/Corvane/target.odf");
    tree.File("prefix/drive_c/Games/Old/line\nbreak.odf");
    plat::FileSystem fs(drives);
    EXPECT_EQ(fs.FindFileInTree("C:\\", "target.odf"), "C:\\Games\\Corvane\\target.odf");
    EXPECT_EQ(fs.FindFileInTree("C:\\", "line\nbreak.odf"), "");
}

TEST_F(TreeSearch, FollowsNoLinkToAFolder) {
    tree.File("other/hidden/target.dat");
    tree.File("other/plain.dat");
    fs::create_directory_symlink(tree.Host("other"), tree.Host("prefix/drive_c/link"));
    fs::create_directory_symlink(tree.Host("prefix/drive_c"), tree.Host("prefix/drive_c/Games/loop"));
    fs::create_symlink(tree.Host("other/plain.dat"), tree.Host("prefix/drive_c/file-link.dat"));
    plat::FileSystem fs(drives);
    EXPECT_EQ(fs.FindFileInTree("C:\\", "target.dat"), "");
    EXPECT_EQ(fs.FindFileInTree("C:\\", "file-link.dat"), "C:\\file-link.dat") << "a link to a file is a file";
}

TEST_F(TreeSearch, SkipsAFolderItCannotRead) {
    tree.File("prefix/drive_c/A-locked/Corvane2.exe");
    fs::permissions(tree.root, fs::perms::all);
    for (auto& e : fs::recursive_directory_iterator(tree.root))
        fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(tree.Host("prefix/drive_c/A-locked"), fs::perms::none);
    plat::FileSystem fs(drives);
    auto found = platformtest::WithoutRoot([&] { return fs.FindFileInTree("C:\\", "Corvane2.exe") == "C:\\Games\\Corvane\\Corvane2.exe"; });
    if (!found) GTEST_SKIP() << "cannot give up root here";
    EXPECT_TRUE(*found);
}

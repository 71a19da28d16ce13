// Symbolic links as the file operations see them: found on the way down, deleted as links.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempTree.h"
#include "support/HostFiles.h"

namespace fs = std::filesystem;
using testsupport::Exists;

namespace {

class LinksTest : public ::testing::Test {
protected:
    LinksTest() {
        tree.File("target/odf/a.odf");
        tree.File("file.txt");
        tree.Folder("mod/plain/deeper");
        fs::create_directory_symlink(tree.Host("target"), tree.Host("mod/linked"));
        fs::create_symlink(tree.Host("file.txt"), tree.Host("mod/file.lnk"));
        fs::create_symlink(tree.Host("nowhere"), tree.Host("mod/dangling"));
        fs::create_directory_symlink(tree.Host("mod"), tree.Host("modlink"));
    }
    platformtest::TempTree tree;
    plat::FileSystem fs{tree.Drives()};
};

}  // namespace

TEST_F(LinksTest, IsLinkLooksAtTheEntryItself) {
    for (const char* link : {"C:\\mod\\linked", "C:\\MOD\\LINKED\\", "C:\\mod\\file.lnk", "C:\\mod\\dangling", "C:\\modlink"})
        EXPECT_TRUE(fs.IsLink(link)) << link;
    for (const char* other : {"C:\\mod", "C:\\mod\\plain", "C:\\file.txt", "C:\\mod\\linked\\odf", "C:\\missing"})
        EXPECT_FALSE(fs.IsLink(other)) << other;
}

TEST_F(LinksTest, LinkOnTheWayFromABase) {
    const struct { const char* base; const char* path; bool link; } cases[] = {
        {"C:\\mod", "C:\\mod\\plain\\deeper\\", false},
        {"C:\\mod", "C:\\mod\\missing\\odf\\", false},
        {"C:\\mod", "C:\\mod", false},
        {"C:\\mod", "C:\\mod\\linked\\", true},
        {"C:\\mod", "C:\\Mod\\LINKED\\odf\\", true},
        {"C:\\mod", "C:\\mod\\file.lnk", true},
        {"C:\\modlink", "C:\\modlink\\plain\\deeper", false},  // the base itself is not looked at
        {"C:\\", "C:\\modlink\\plain", true},
        {"C:\\mod", "C:\\target\\odf", true},                  // not below the base
        {"C:\\mod", "C:\\mod\\..\\target", true},
        {"C:\\mod", "C:\\module", true},
    };
    for (const auto& c : cases) EXPECT_EQ(fs.LinkOnTheWay(c.base, c.path), c.link) << c.base << " / " << c.path;
}

TEST_F(LinksTest, DeleteLinkLeavesWhatItPointsTo) {
    EXPECT_TRUE(fs.DeleteLink("C:\\mod\\LINKED\\"));
    EXPECT_TRUE(fs.DeleteLink("C:\\mod\\file.lnk"));
    EXPECT_TRUE(fs.DeleteLink("C:\\mod\\dangling"));
    for (const char* gone : {"mod/linked", "mod/file.lnk", "mod/dangling"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(tree.Host(gone)))) << gone;
    EXPECT_TRUE(Exists(tree.Host("target/odf/a.odf")));
    EXPECT_TRUE(Exists(tree.Host("file.txt")));

    EXPECT_FALSE(fs.DeleteLink("C:\\mod\\plain"));
    EXPECT_FALSE(fs.DeleteLink("C:\\file.txt"));
    EXPECT_FALSE(fs.DeleteLink("C:\\missing"));
    EXPECT_TRUE(Exists(tree.Host("mod/plain")));
    EXPECT_TRUE(Exists(tree.Host("file.txt")));
}

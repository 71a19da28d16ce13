#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TempTree.h"
#include "platform/Drives.h"
#include "support/PlatformSandbox.h"

namespace fs = std::filesystem;
using platformtest::TempTree;

TEST(DriveMap, WithoutPrefixOnlyZIsTheHostRoot) {
    TempTree tree;
    const auto drives = plat::DriveMap::FromWinePrefix(tree.Host("no-prefix"));
    ASSERT_EQ(drives.Roots().size(), 1u);
    EXPECT_EQ(drives.HostRoot('z'), "/");
    EXPECT_EQ(drives.ToWindows("/"), "Z:\\");
    EXPECT_EQ(drives.ToWindows("/home/me/tool/"), "Z:\\home\\me\\tool");
}

TEST(DriveMap, ReadsDosdevicesLinksAndSkipsDeviceEntries) {
    TempTree tree;
    tree.Folder("prefix/drive_c");
    tree.Folder("prefix/dosdevices");
    tree.Folder("elsewhere/d");
    fs::create_directory_symlink("../drive_c", tree.Host("prefix/dosdevices/c:"));
    fs::create_directory_symlink(tree.Host("elsewhere/d"), tree.Host("prefix/dosdevices/D:"));
    fs::create_directory_symlink("/", tree.Host("prefix/dosdevices/z:"));
    fs::create_symlink("/dev/null", tree.Host("prefix/dosdevices/c::"));
    fs::create_symlink("/dev/null", tree.Host("prefix/dosdevices/com1"));

    const auto drives = plat::DriveMap::FromWinePrefix(tree.Host("prefix"));
    EXPECT_EQ(drives.Roots().size(), 3u);
    EXPECT_EQ(drives.HostRoot('C'), tree.Host("prefix/drive_c"));
    EXPECT_EQ(drives.HostRoot('d'), tree.Host("elsewhere/d"));
    EXPECT_EQ(drives.HostRoot('Z'), "/");
    EXPECT_FALSE(drives.HostRoot('E'));
}

TEST(DriveMap, PrefixWithoutZStillMapsTheHostRootAsZ) {
    TempTree tree;
    tree.Folder("prefix/drive_c");
    tree.Folder("prefix/dosdevices");
    fs::create_directory_symlink("../drive_c", tree.Host("prefix/dosdevices/c:"));
    const auto drives = plat::DriveMap::FromWinePrefix(tree.Host("prefix"));
    EXPECT_EQ(drives.HostRoot('Z'), "/");
    EXPECT_EQ(drives.ToWindows(tree.Host("tool")), "Z:" + [&] {
        std::string win = tree.Host("tool");
        std::replace(win.begin(), win.end(), '/', '\\');
        return win;
    }());
}

TEST(DriveMap, ReverseMapTakesTheLongestRoot) {
    plat::DriveMap drives;
    drives.Set('c', "/p/drive_c");
    drives.Set('D', "/p/drive_cd");  // shares a prefix with C:'s root, but not a folder
    const struct { const char* host; const char* win; } cases[] = {
        {"/p/drive_c", "C:\\"},
        {"/p/drive_c/", "C:\\"},
        {"/p/drive_c/Games/Corvane", "C:\\Games\\Corvane"},
        {"/p/drive_cd/Tarvelle", "D:\\Tarvelle"},
        {"/p/other", "Z:\\p\\other"},
        {"/p/drive_c/a/../b", "C:\\b"},
        {"/p/drive_c/a\\..\\..\\b", ""},   // read back it would name another folder
        {"relative/path", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(drives.ToWindows(c.host), c.win) << c.host;

    drives.Clear();
    drives.Set('C', "/p/drive_c");
    EXPECT_EQ(drives.ToWindows("/p/other"), "") << "no drive covers it";
}

TEST(DriveMap, ExecutableAtADriveRootGivesThreeCharacters) {
    testsupport::PlatformSandbox box;
    box.exeFolderHost = box.root + "/d";
    box.RebuildPlatform();
    EXPECT_EQ(box.platform().ExeFolder(), "D:\\");
    box.exeFolderHost = box.programHost;
    box.RebuildPlatform();
    EXPECT_EQ(box.platform().ExeFolder(), "D:\\Tarvelle");
}

// File operations that fail where Windows fails them, and copies that never half-write.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "TempTree.h"
#include "support/HostFiles.h"

namespace fs = std::filesystem;
using testsupport::Exists;
using testsupport::ReadFile;

namespace {

class Operations : public ::testing::Test {
protected:
    void ReadOnly(const std::string& rel) { fs::permissions(tree.Host(rel), fs::perms::owner_read | fs::perms::group_read); }
    // Every entry of a folder, hidden ones included: a left-over temporary file shows here.
    std::vector<std::string> Entries(const std::string& rel) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(tree.Host(rel))) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    platformtest::TempTree tree;
    plat::FileSystem fs{tree.Drives()};
};

}  // namespace

TEST_F(Operations, MkDirMakesOneLevelOnly) {
    EXPECT_FALSE(fs.MkDir("C:\\a\\b"));
    EXPECT_FALSE(Exists(tree.Host("a")));
    EXPECT_TRUE(fs.MkDir("C:\\a"));
    EXPECT_FALSE(fs.MkDir("C:\\A")) << "exists in another case";
    EXPECT_TRUE(fs.MkDir("C:\\A\\New\\"));
    EXPECT_TRUE(fs::is_directory(tree.Host("a/New")));
}

TEST_F(Operations, RmDirRemovesOnlyAnEmptyFolder) {
    tree.File("full/f.txt");
    tree.Folder("empty");
    EXPECT_FALSE(fs.RmDir("C:\\full"));
    EXPECT_FALSE(fs.RmDir("C:\\full\\f.txt"));
    EXPECT_TRUE(fs.RmDir("C:\\EMPTY\\"));
    EXPECT_FALSE(Exists(tree.Host("empty")));
    EXPECT_FALSE(fs.RmDir("C:\\empty"));
}

TEST_F(Operations, KillDeletesWritableFilesOnly) {
    tree.File("f.txt");
    tree.File("ro.txt");
    tree.Folder("dir");
    ReadOnly("ro.txt");
    EXPECT_FALSE(fs.Kill("C:\\ro.txt"));
    EXPECT_TRUE(Exists(tree.Host("ro.txt")));
    EXPECT_FALSE(fs.Kill("C:\\dir"));
    EXPECT_FALSE(fs.Kill("C:\\missing.txt"));
    EXPECT_TRUE(fs.Kill("C:\\F.TXT"));
    EXPECT_FALSE(Exists(tree.Host("f.txt")));

    EXPECT_TRUE(fs.IsReadOnly("C:\\ro.txt"));
    EXPECT_TRUE(fs.SetAttrNormal("C:\\ro.txt"));
    EXPECT_FALSE(fs.IsReadOnly("C:\\ro.txt"));
    EXPECT_TRUE(fs.Kill("C:\\ro.txt"));
}

TEST_F(Operations, CopyReplacesAtomicallyAndKeepsTimeAndAttributes) {
    tree.File("src/Data.odf", "new content");
    tree.File("dst/data.ODF", "old");
    fs.SetFileDateTime("C:\\src\\Data.odf", 1000000000);
    ASSERT_TRUE(fs.FileCopy("C:\\src\\Data.odf", "C:\\dst\\DATA.odf"));
    EXPECT_EQ(Entries("dst"), std::vector<std::string>{"data.ODF"}) << "stored name kept, no temporary file left";
    EXPECT_EQ(ReadFile(tree.Host("dst/data.ODF")), "new content");
    EXPECT_EQ(fs.FileDateTime("C:\\dst\\data.odf"), 1000000000);
    EXPECT_FALSE(fs.IsReadOnly("C:\\dst\\data.odf"));

    ReadOnly("src/Data.odf");
    ASSERT_TRUE(fs.FileCopy("C:\\src\\Data.odf", "C:\\dst\\Copy.odf"));
    EXPECT_TRUE(fs.IsReadOnly("C:\\dst\\Copy.odf")) << "the read-only attribute travels with the copy";
    EXPECT_EQ(fs.FileLen("C:\\dst\\copy.odf"), 11);
}

TEST_F(Operations, CopyFailsWhereWindowsFails) {
    tree.File("src.txt", "source");
    tree.File("ro.txt", "keep");
    tree.Folder("dir");
    ReadOnly("ro.txt");
    EXPECT_FALSE(fs.FileCopy("C:\\src.txt", "C:\\ro.txt"));
    EXPECT_EQ(ReadFile(tree.Host("ro.txt")), "keep");
    EXPECT_FALSE(fs.FileCopy("C:\\missing.txt", "C:\\new.txt"));
    EXPECT_FALSE(fs.FileCopy("C:\\dir", "C:\\new.txt"));
    EXPECT_FALSE(fs.FileCopy("C:\\src.txt", "C:\\dir"));
    EXPECT_FALSE(fs.FileCopy("C:\\src.txt", "C:\\nofolder\\new.txt"));
    EXPECT_EQ(Entries(""), (std::vector<std::string>{"dir", "ro.txt", "src.txt"}));
}

TEST_F(Operations, CopyAsksTheHookFirst) {
    tree.File("src.txt", "source");
    tree.File("dst.txt", "old");
    std::vector<std::pair<std::string, std::string>> asked;
    fs.beforeCopy = [&](const std::string& s, const std::string& d) {
        asked.emplace_back(s, d);
        return false;
    };
    EXPECT_FALSE(fs.FileCopy("C:\\src.txt", "C:\\dst.txt"));
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"C:\\src.txt", "C:\\dst.txt"}}));
    EXPECT_EQ(ReadFile(tree.Host("dst.txt")), "old");

    fs.beforeCopy = [](const std::string&, const std::string&) -> bool { throw std::runtime_error("killed"); };
    EXPECT_THROW(fs.FileCopy("C:\\src.txt", "C:\\dst.txt"), std::runtime_error);
    EXPECT_EQ(ReadFile(tree.Host("dst.txt")), "old");
    EXPECT_EQ(Entries(""), (std::vector<std::string>{"dst.txt", "src.txt"}));
}

TEST_F(Operations, CopyNoReplaceMakesOnlyNewFilesKeepingTimeAndAttributes) {
    tree.File("src/Unit.odf", "unit");
    tree.File("dst/unit.ODF", "theirs");
    fs.SetFileDateTime("C:\\src\\Unit.odf", 1000000000);
    ReadOnly("src/Unit.odf");
    EXPECT_FALSE(fs.CopyNoReplace("C:\\src\\Unit.odf", "C:\\dst\\Unit.odf")) << "there in another case";
    EXPECT_FALSE(fs.CopyNoReplace("C:\\src\\missing.odf", "C:\\dst\\New.odf"));
    EXPECT_FALSE(fs.CopyNoReplace("C:\\src\\Unit.odf", "C:\\nofolder\\Unit.odf"));
    EXPECT_EQ(Entries("dst"), std::vector<std::string>{"unit.ODF"});
    EXPECT_EQ(ReadFile(tree.Host("dst/unit.ODF")), "theirs");

    ASSERT_TRUE(fs.CopyNoReplace("C:\\src\\Unit.odf", "C:\\dst\\Copy.odf"));
    EXPECT_EQ(Entries("dst"), (std::vector<std::string>{"Copy.odf", "unit.ODF"})) << "no temporary file left";
    EXPECT_EQ(ReadFile(tree.Host("dst/Copy.odf")), "unit");
    EXPECT_EQ(fs.FileDateTime("C:\\dst\\Copy.odf"), 1000000000);
    EXPECT_TRUE(fs.IsReadOnly("C:\\dst\\Copy.odf"));
}

TEST_F(Operations, CopyNoReplaceLeavesAFileThatAppearsMeanwhile) {
    tree.File("src.txt", "source");
    fs.beforeCopy = [&](const std::string&, const std::string&) {
        tree.File("dst.txt", "appeared");
        return true;
    };
    EXPECT_FALSE(fs.CopyNoReplace("C:\\src.txt", "C:\\dst.txt"));
    EXPECT_EQ(ReadFile(tree.Host("dst.txt")), "appeared");
    EXPECT_EQ(Entries(""), (std::vector<std::string>{"dst.txt", "src.txt"}));
}

TEST_F(Operations, MoveReplaceRenamesOverTheTargetKeepingTimeAndAttributes) {
    tree.File("src/Data.odf", "new content");
    tree.File("src/Other.odf", "other");
    tree.File("dst/data.ODF", "old");
    fs.SetFileDateTime("C:\\src\\Data.odf", 1000000000);
    ReadOnly("src/Data.odf");  // a read-only file can be moved; the attribute goes with it
    ASSERT_TRUE(fs.MoveReplace("C:\\src\\Data.odf", "C:\\dst\\DATA.odf"));
    EXPECT_EQ(Entries("dst"), std::vector<std::string>{"data.ODF"}) << "stored name kept, no temporary file left";
    EXPECT_EQ(Entries("src"), std::vector<std::string>{"Other.odf"});
    EXPECT_EQ(ReadFile(tree.Host("dst/data.ODF")), "new content");
    EXPECT_EQ(fs.FileDateTime("C:\\dst\\data.odf"), 1000000000);
    EXPECT_TRUE(fs.IsReadOnly("C:\\dst\\data.odf"));

    ASSERT_TRUE(fs.MoveReplace("C:\\src\\other.odf", "C:\\dst\\New.odf"));
    EXPECT_EQ(Entries("dst"), (std::vector<std::string>{"New.odf", "data.ODF"}));
    EXPECT_TRUE(Entries("src").empty());
}

TEST_F(Operations, MoveReplaceFailsChangingNothing) {
    tree.File("src.txt", "source");
    tree.File("ro.txt", "keep");
    tree.Folder("dir");
    ReadOnly("ro.txt");
    std::vector<std::pair<std::string, std::string>> asked;
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"C:\\src.txt", "C:\\ro.txt"},
             {"C:\\src.txt", "C:\\dir"},
             {"C:\\src.txt", "C:\\nofolder\\new.txt"},
             {"C:\\missing.txt", "C:\\new.txt"},
             {"C:\\dir", "C:\\new"},
         })
        EXPECT_FALSE(fs.MoveReplace(from, to)) << from << " -> " << to;
    fs.beforeMove = [&](const std::string& s, const std::string& d) {
        asked.emplace_back(s, d);
        return false;
    };
    EXPECT_FALSE(fs.MoveReplace("C:\\src.txt", "C:\\new.txt"));
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"C:\\src.txt", "C:\\new.txt"}}));
    EXPECT_EQ(Entries(""), (std::vector<std::string>{"dir", "ro.txt", "src.txt"}));
    EXPECT_EQ(ReadFile(tree.Host("ro.txt")), "keep");
    EXPECT_TRUE(Entries("dir").empty());
}

// Only a copy crosses devices: the move leaves both files as they were.
TEST_F(Operations, MoveReplaceFailsBetweenDevices) {
    std::string other = "/dev/shm/tarvelle-plat-XXXXXX";
    struct stat shm{}, here{};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(tree.root.c_str(), &here) != 0 || shm.st_dev == here.st_dev ||
        !::mkdtemp(other.data()))
        GTEST_SKIP() << "no second device to move across";
    testsupport::WriteFile(other + "/old.txt", "old");
    tree.File("src.txt", "source");
    plat::DriveMap drives = tree.Drives();
    drives.Set('D', other);
    plat::FileSystem two(drives);

    EXPECT_FALSE(two.MoveReplace("C:\\src.txt", "D:\\old.txt"));
    EXPECT_EQ(ReadFile(other + "/old.txt"), "old");
    EXPECT_EQ(ReadFile(tree.Host("src.txt")), "source");
    EXPECT_TRUE(two.FileCopy("C:\\src.txt", "D:\\old.txt"));
    fs::remove_all(other);
}

TEST_F(Operations, NameRenamesIncludingCaseOnly) {
    tree.Folder("MODS/a");
    tree.File("one.txt");
    tree.File("two.txt");
    tree.File("ro.txt");
    ReadOnly("ro.txt");
    EXPECT_TRUE(fs.Name("C:\\MODS", "C:\\mods"));
    EXPECT_EQ(Entries(""), (std::vector<std::string>{"mods", "one.txt", "ro.txt", "two.txt"}));
    EXPECT_TRUE(Exists(tree.Host("mods/a")));
    EXPECT_FALSE(fs.Name("C:\\mods", "C:\\mods")) << "same name: nothing to rename";
    EXPECT_FALSE(fs.Name("C:\\one.txt", "C:\\TWO.TXT")) << "another entry in the way";
    EXPECT_EQ(ReadFile(tree.Host("two.txt")), "x");
    EXPECT_FALSE(fs.Name("C:\\missing", "C:\\new"));
    EXPECT_FALSE(fs.Name("C:\\", "C:\\mods\\root")) << "a drive root stays where it is";
    EXPECT_FALSE(fs.Name("C:\\one.txt", "Q:\\one.txt")) << "no drive to rename into";
    EXPECT_TRUE(Exists(tree.Host("one.txt")));
    EXPECT_TRUE(fs.Name("C:\\ro.txt", "C:\\mods\\Moved.txt")) << "a read-only file can be renamed and moved";
    EXPECT_TRUE(Exists(tree.Host("mods/Moved.txt")));
}

TEST_F(Operations, FolderTreeServices) {
    tree.File("mod/a.txt", "12345");
    tree.File("mod/sub/deeper/b.txt", "123");
    tree.File("mod/sub/c.txt", "");
    ReadOnly("mod/sub/c.txt");
    fs::permissions(tree.Host("mod/sub/deeper"), fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory_symlink(tree.root, tree.Host("mod/sub/loop"));

    EXPECT_EQ(fs.FolderSize("C:\\MOD"), 8u);
    EXPECT_EQ(fs.FolderSize("C:\\missing"), std::nullopt);
    EXPECT_FALSE(fs.DeleteFolder("C:\\"));
    EXPECT_FALSE(fs.DeleteFolder("C:\\missing"));
    EXPECT_TRUE(fs.DeleteFolder("C:\\mod\\"));
    EXPECT_FALSE(Exists(tree.Host("mod")));
    EXPECT_TRUE(Exists(tree.root)) << "the link inside was not followed";
}

TEST_F(Operations, SmallFileServices) {
    tree.File("f.txt", "abc");
    EXPECT_EQ(fs.DriveOf("C:\\games\\x"), "C:");
    EXPECT_EQ(fs.DriveOf("d:"), "d:");
    EXPECT_EQ(fs.DriveOf("relative"), "");
    EXPECT_TRUE(fs.IsFile("C:\\F.txt"));
    EXPECT_FALSE(fs.IsFolder("C:\\f.txt"));
    EXPECT_EQ(fs.FileLen("C:\\f.txt"), 3);
    EXPECT_EQ(fs.FileLen("C:\\"), std::nullopt);
    EXPECT_TRUE(fs.CreateEmpty("C:\\F.TXT"));
    EXPECT_EQ(fs.FileLen("C:\\f.txt"), 0);
    EXPECT_TRUE(fs.CreateEmpty("C:\\new.txt"));
    EXPECT_TRUE(fs.SetReadOnly("C:\\new.txt", true));
    EXPECT_FALSE(fs.CreateEmpty("C:\\new.txt"));
    EXPECT_TRUE(fs.SetReadOnly("C:\\new.txt", false));
    EXPECT_FALSE(fs.IsReadOnly("C:\\new.txt"));
}

// Commands over many files copy between open folders; each case must end as the copy of paths
// ends: the same result, the same files, the same time and attribute, nothing left over.
TEST_F(Operations, CopyBetweenOpenFoldersEndsAsTheCopyOfPaths) {
    struct Case {
        const char* what;
        std::function<void(const platformtest::TempTree&)> setUp;
        std::string name, newName;
    };
    const auto source = [](const platformtest::TempTree& t) {
        t.File("src/Unit.odf", "unit");
        t.Folder("dst");
        const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        ::utimensat(AT_FDCWD, t.Host("src/Unit.odf").c_str(), times, 0);
    };
    const std::vector<Case> cases = {
        {"a new file", source, "Unit.odf", "Unit.odf"},
        {"a read-only source", [&](auto& t) { source(t); fs::permissions(t.Host("src/Unit.odf"), fs::perms::owner_read); },
         "Unit.odf", "Unit.odf"},
        {"a file there in another case", [&](auto& t) { source(t); t.File("dst/unit.ODF", "old"); }, "Unit.odf", "UNIT.odf"},
        {"a read-only target", [&](auto& t) { source(t); t.File("dst/Unit.odf", "keep"); fs::permissions(t.Host("dst/Unit.odf"), fs::perms::owner_read); },
         "Unit.odf", "Unit.odf"},
        {"a folder in the way", [&](auto& t) { source(t); t.Folder("dst/Unit.odf"); }, "Unit.odf", "Unit.odf"},
        {"a dangling link in the way", [&](auto& t) { source(t); fs::create_symlink("nowhere", t.Host("dst/Unit.odf")); },
         "Unit.odf", "Unit.odf"},
        {"a missing source", source, "Gone.odf", "Gone.odf"},
        {"a folder as the source", [&](auto& t) { source(t); t.Folder("src/Sub"); }, "Sub", "Sub"},
        {"a link to a file as the source", [&](auto& t) { source(t); fs::create_symlink("Unit.odf", t.Host("src/Link.odf")); },
         "Link.odf", "Link.odf"},
    };
    struct Outcome {
        bool copied;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> entries;   // hidden ones too
        std::optional<std::time_t> time;
        bool readOnly;
    };
    const auto run = [](const Case& c, bool openFolders) {
        platformtest::TempTree t;
        plat::FileSystem files{t.Drives()};
        c.setUp(t);
        Outcome out{};
        if (openFolders) {
            const plat::Folder from = plat::Folder::Open(files, "C:\\src");
            plat::Folder to = plat::Folder::Open(files, "C:\\dst");
            out.copied = files.FileCopy(from, c.name, to, c.newName);
            EXPECT_TRUE(!out.copied || to.HasFile(c.newName)) << c.what << ": the index knows the copy";
        } else {
            out.copied = files.FileCopy("C:\\src\\" + c.name, "C:\\dst\\" + c.newName);
        }
        out.files = testsupport::Snapshot(t.Host("dst"));
        for (auto& e : fs::directory_iterator(t.Host("dst"))) out.entries.push_back(e.path().filename().string());
        std::sort(out.entries.begin(), out.entries.end());
        out.time = files.FileDateTime("C:\\dst\\" + c.newName);
        out.readOnly = files.IsReadOnly("C:\\dst\\" + c.newName);
        return out;
    };
    for (const Case& c : cases) {
        const Outcome folders = run(c, true), paths = run(c, false);
        EXPECT_EQ(folders.copied, paths.copied) << c.what;
        EXPECT_EQ(folders.files, paths.files) << c.what;
        EXPECT_EQ(folders.entries, paths.entries) << c.what << ": nothing left over";
        EXPECT_EQ(folders.time, paths.time) << c.what;
        EXPECT_EQ(folders.readOnly, paths.readOnly) << c.what;
    }
}

// The loose files of a mod root: which types each belongs to, and how the ticked ones move.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/modMisc.h"
#include "installer/LooseFiles.h"
#include "support/Sandbox.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const std::string ShipInclude = "#include \"const.odf\"\r\n";

class LooseFilesTest : public ::testing::Test {
protected:
    LooseFilesTest() { modMisc::FillFolderNames(); }

    void Loose(const std::string& name, const std::string& content = "") { WriteFile(Host(name), content); }
    std::string Host(const std::string& rel) const { return sb.Mods("Loose/" + rel); }
    // A plain file whose reading fails part way, for root too (file modes do not stop root).
    void Unreadable(const std::string& name) {
        MakeDirs(Host(""));
        fs::create_symlink("/proc/self/mem", Host(name));
    }

    installer::LooseScan Scan() const { return installer::ClassifyLooseFiles(root); }
    // Each listed file with its types and shown names.
    using Types = std::vector<std::pair<int, std::string>>;
    static std::map<std::string, Types> ByFile(const installer::LooseScan& scan) {
        std::map<std::string, Types> out;
        for (const auto& name : scan.ModFiles) out[name];
        for (int t = 1; t <= installer::LastType; ++t)
            for (const auto& f : scan.TypeFiles[t]) out[scan.ModFiles[f.file]].emplace_back(t, f.shown);
        return out;
    }
    // Installs with every file ticked except those named.
    installer::MoveCount InstallAllBut(const installer::LooseScan& scan, std::vector<std::pair<int, std::string>> unticked = {}) {
        return installer::InstallLooseFiles(root, scan, [&](int t, std::size_t k) {
            return std::find(unticked.begin(), unticked.end(), std::pair(t, scan.TypeFiles[t][k].shown)) == unticked.end();
        });
    }
    // Every file below the mod folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& [rel, content] : Snapshot(Host("")))
            if (!rel.ends_with('/')) out.push_back(rel);
        return out;
    }

    Sandbox sb;
    const std::string root = sb.programWin + "\\mods\\Loose\\";
};

TEST_F(LooseFilesTest, EveryRuleOnOneRoot) {
    Loose("a.bzn");
    Loose("t.TGA");
    Loose("map.tt");
    Loose("s.spr");
    Loose("MNEBULA3.SOD");
    Loose("mnebula6.sod");
    Loose("ab");
    Loose("Const.odf", "   #INCLUDE \"CONST.ODF\"  \r\n");
    Loose("Commented.odf", "#include \"const.odf\" // a ship\r\n");
    Loose("Tabbed.odf", "\t#include \"const.odf\"\r\n");
    Loose("TwoBlanks.odf", "#include  \"const.odf\"\r\n");
    Loose("LineFeeds.odf", "a = 1\n#include \"const.odf\"\n");
    Loose("Station.odf", "a = 1\r#include \"turret.odf\"\r\nb = 2");
    Loose("Trade.odf", "#include \"trade.odf\"");
    Loose("Every.odf", "#include \"lifesupportupgradepod2.odf\"\r\n#include \"cargo.odf\"\r\n#include \"alert.odf\"\r\n");
    Loose("Phaser1.odf", ShipInclude);
    Loose("HeavyPlasma.odf");
    Loose("pulsephot.odf");
    Loose("Artillery.ODF");
    Loose("Intro.bik");
    Loose("intro.bik");
    Loose("CV_intro.bik");
    Loose("PyrethSoftware.bik");
    Loose("Strategic_AI_Config.TXT");
    Loose("cvmission.txt");
    Loose("notes.txt");
    Loose("m.drl");
    Loose("m.DSL");
    Loose("x.aip");
    Loose("picture.BMP");
    Loose("PICTURE.odf");
    Loose("lonely.bmp");
    Loose(".hidden.bzn");
    MakeDirs(Host("folder.bzn"));
    // Binary, with no line end for a megabyte: costs reading, not memory.
    Loose("Huge.odf", std::string(1 << 20, '\0') + "\r" + std::string(70000, 'x') + "\r\n  #include \"super.odf\"\r\n");
    Unreadable("Locked.odf");

    const std::map<std::string, Types> expected = {
        {"a.bzn", {{1, "a.bzn"}}},
        {"t.TGA", {{2, "t.TGA"}}},
        {"map.tt", {{3, "map.tt"}}},
        {"s.spr", {{4, "s.spr"}}},
        {"MNEBULA3.SOD", {{6, "MNEBULA3.SOD"}}},
        {"mnebula6.sod", {{7, "mnebula6.sod"}}},
        {"ab", {}},
        {"Const.odf", {{8, "Const.odf"}}},
        {"Commented.odf", {}},
        {"Tabbed.odf", {}},
        {"TwoBlanks.odf", {}},
        {"LineFeeds.odf", {}},   // a lone line feed does not end a line
        {"Station.odf", {{9, "Station.odf"}}},
        {"Trade.odf", {{10, "Trade.odf"}}},
        {"Every.odf", {{8, "Every.odf"}, {9, "Every.odf"}, {10, "Every.odf"}}},
        {"Phaser1.odf", {{8, "Phaser1.odf"}, {11, "phaser1.odf"}}},
        {"HeavyPlasma.odf", {{12, "heavyplasma.odf"}}},
        {"pulsephot.odf", {{12, "pulsephot.odf"}, {13, "pulsephot.odf"}}},
        {"Artillery.ODF", {{12, "artillery.odf"}}},
        {"Intro.bik", {}},
        {"intro.bik", {{18, "intro.bik"}}},
        {"CV_intro.bik", {{18, "CV_intro.bik"}}},
        {"PyrethSoftware.bik", {{18, "PyrethSoftware.bik"}}},
        {"Strategic_AI_Config.TXT", {{17, "Strategic_AI_Config.TXT"}}},
        {"cvmission.txt", {{14, "cvmission.txt"}}},
        {"notes.txt", {}},
        {"m.drl", {{15, "m.drl"}}},
        {"m.DSL", {{15, "m.DSL"}}},
        {"x.aip", {{16, "x.aip"}}},
        {"picture.BMP", {{19, "picture.BMP"}}},
        {"PICTURE.odf", {}},
        {"lonely.bmp", {}},
        {"Huge.odf", {{8, "Huge.odf"}}},
        {"Locked.odf", {}},
    };
    const auto scan = Scan();
    EXPECT_EQ(ByFile(scan), expected);
    EXPECT_EQ(scan.TypeFiles[19].front().movedName, "PICTURE.bmp") << "the picture is named after its ODF file";
    EXPECT_EQ(scan.TypeFiles[11].front().movedName, "phaser1.odf");
}

TEST_F(LooseFilesTest, IncludeTestByKind) {
    Loose("Every.odf", "x\r\n#include \"pod.odf\"\r\n#include \"formation.odf\"\r\n");
    const std::string path = root + "Every.odf";
    EXPECT_TRUE(modMisc::OdfHasIncludeOfKind(path, 1));
    EXPECT_FALSE(modMisc::OdfHasIncludeOfKind(path, 2));
    EXPECT_TRUE(modMisc::OdfHasIncludeOfKind(path, 3));
    EXPECT_FALSE(modMisc::OdfHasIncludeOfKind(root + "missing.odf", 1));
}

TEST_F(LooseFilesTest, TickedFilesMoveIntoTheirFoldersAndEmptyFoldersGo) {
    Loose("a.bzn", "a");
    Loose("b.bzn", "b");
    Loose("Phaser1.odf", ShipInclude);
    Loose("B_phas.odf");
    Loose("Ship.odf");
    Loose("SHIP.BMP", "picture");
    Loose("notes.txt");
    Loose("bzn/a.bzn", "older");        // replaced
    MakeDirs(Host("Sod"));               // empty before: removed too
    Loose("Extras/keep.txt");

    // Phaser1.odf unticked as a ship, so it moves as a phaser, lower-cased.
    const auto count = InstallAllBut(Scan(), {{1, "b.bzn"}, {8, "Phaser1.odf"}});
    EXPECT_EQ(count.moved, 4);
    EXPECT_EQ(count.failed, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Extras/keep.txt", "Ship.odf", "b.bzn",
                                                 "bitmaps/AdmiralsLog/ShipImages/Ship.bmp", "bzn/a.bzn", "notes.txt",
                                                 "odf/weapons/Phasers/b_phas.odf", "odf/weapons/Phasers/phaser1.odf"}));
    EXPECT_EQ(ReadFile(Host("bzn/a.bzn")), "a");
    EXPECT_FALSE(Exists(Host("Sod")));
}

TEST_F(LooseFilesTest, FirstTickedOdfTypeWins) {
    Loose("Phaser1.odf", ShipInclude);
    EXPECT_EQ(InstallAllBut(Scan()).moved, 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"odf/ships/Phaser1.odf"});
}

TEST_F(LooseFilesTest, PicturesTickByTheNameTheScanListed) {
    for (const char* name : {"a.bmp", "a.odf", "a.c.bmp", "a.c.odf"}) Loose(name);
    const auto scan = Scan();
    ASSERT_EQ(scan.ModFiles, (std::vector<std::string>{"a.bmp", "a.c.bmp", "a.c.odf", "a.odf"}));
    EXPECT_EQ(InstallAllBut(scan, {{19, "a.bmp"}}).moved, 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "a.c.odf", "a.odf", "bitmaps/AdmiralsLog/ShipImages/a.c.bmp"}));
}

TEST_F(LooseFilesTest, FilesChangedSinceTheScan) {
    Loose("a.bzn");
    Loose("b.bzn");
    Loose("c.bzn");
    const auto scan = Scan();
    fs::remove(Host("a.bzn"));       // gone: passed over, not a failure
    Loose("A.bzn", "another");       // appeared: never listed, so it stays
    Loose("0.bzn");
    const auto count = InstallAllBut(scan, {{1, "b.bzn"}});
    EXPECT_EQ(count.moved, 1);
    EXPECT_EQ(count.failed, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"0.bzn", "A.bzn", "b.bzn", "bzn/c.bzn"}));
}

TEST_F(LooseFilesTest, FailedMoveKeepsBothFiles) {
    Loose("a.bzn", "new");
    Loose("bzn/A.BZN", "old");
    Loose("b.tga", "tga");
    Loose("Textures/Rgb/b.tga", "read-only");
    fs::permissions(Host("Textures/Rgb/b.tga"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    sb.platform().files.beforeMove = [](const std::string& from, const std::string&) { return !from.ends_with("a.bzn"); };
    const auto before = Snapshot(Host(""));
    const auto count = InstallAllBut(Scan());
    EXPECT_EQ(count.moved, 0);
    EXPECT_EQ(count.failed, 2);
    EXPECT_EQ(Snapshot(Host("")), before);

    sb.platform().files.beforeMove = nullptr;
    EXPECT_EQ(InstallAllBut(Scan()).moved, 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Textures/Rgb/b.tga", "b.tga", "bzn/a.bzn"})) << "one file, named as moved";
    EXPECT_EQ(ReadFile(Host("bzn/a.bzn")), "new");
}

TEST_F(LooseFilesTest, AFileWhereAFolderMustGoFailsOnlyTheMovesIntoIt) {
    Loose("a.bzn", "a");
    Loose("BZN", "a file");
    Loose("b.tga");
    const auto count = InstallAllBut(Scan());
    EXPECT_EQ(count.moved, 1);
    EXPECT_EQ(count.failed, 1);
    EXPECT_EQ(Snapshot(Host("")), (std::vector<std::pair<std::string, std::string>>{
        {"BZN", "a file"}, {"Textures/", ""}, {"Textures/Rgb/", ""}, {"Textures/Rgb/b.tga", ""}, {"a.bzn", "a"}}))
        << "no other folder made or left";
}

TEST_F(LooseFilesTest, NamesDifferingOnlyInCaseDoNotReplaceEachOther) {
    // Listed capitals first.
    Loose("A.bzn", "upper");
    Loose("a.bzn", "lower");
    Loose("Phaser.odf", "mixed");
    Loose("PHASER.odf", "capitals");
    const auto count = InstallAllBut(Scan());
    EXPECT_EQ(count.moved, 2);
    EXPECT_EQ(count.failed, 2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Phaser.odf", "a.bzn", "bzn/A.bzn", "odf/weapons/Phasers/phaser.odf"}));
    EXPECT_EQ(ReadFile(Host("bzn/A.bzn")), "upper");
    EXPECT_EQ(ReadFile(Host("odf/weapons/Phasers/phaser.odf")), "capitals");
}

TEST_F(LooseFilesTest, UnreadableOdfNeverMovesAsAnInclude) {
    Unreadable("Locked.odf");
    Loose("Ship.odf", ShipInclude);
    EXPECT_EQ(InstallAllBut(Scan()).moved, 1);
    EXPECT_TRUE(Exists(Host("odf/ships/Ship.odf")));
    EXPECT_FALSE(Exists(Host("odf/ships/Locked.odf")));
    EXPECT_TRUE(Exists(Host("Locked.odf")));
}

}  // namespace

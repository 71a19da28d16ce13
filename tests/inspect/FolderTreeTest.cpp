// The nodes of the analyzer's folder tree: keys, texts and parents.
#include <gtest/gtest.h>

#include <tuple>

#include "common/modMisc.h"
#include "inspect/FolderTree.h"
#include "support/Sandbox.h"

namespace {

using Node = std::tuple<std::string, std::string, std::string>;  // key, text, parent key

std::vector<Node> Nodes(const std::vector<std::string>& rows, const std::string& program) {
    std::vector<Node> out;
    for (const auto& n : inspect::FolderTreeNodes(rows, program)) out.emplace_back(n.key, n.text, n.parentKey);
    return out;
}

class FolderTreeTest : public ::testing::Test {
protected:
    FolderTreeTest() { modMisc::FillFolderNames(); }
    void Folder(const std::string& rel) { testsupport::MakeDirs(sb.Mods(rel)); }
    testsupport::Sandbox sb;
};

}  // namespace

TEST_F(FolderTreeTest, ModsAddonsAndTakenKeys) {
    // Row 0 "Ai0" holds "Ai": its key Ai0 is the mod's own, so the folder gets a variant,
    // and its child finds it by the key it was given. A mod "Mods" meets the root's key.
    Folder("Ai0/AI/formations");
    Folder("Alpha/bitmaps/AdmiralsLog/BUTTONS");
    Folder("Alpha/LOGS");
    Folder("Alpha/odf/ships");
    Folder("Alpha/Addon/Extra/odf");
    Folder("Alpha/NotKnown/odf");
    testsupport::WriteFile(sb.Mods("Alpha/sounds"), "a file, not the folder");
    Folder("Mods/odf");
    const std::vector<std::string> rows = {"Ai0", "Alpha", "    Extra", "Mods", "Gone"};
    EXPECT_EQ(Nodes(rows, sb.programWin), (std::vector<Node>{
        {"Mods", "mods", ""},
        {"Ai0", "Ai0", "Mods"},
        {"Alpha", "Alpha", "Mods"},
        {"Mods~2", "Mods", "Mods"},
        {"Gone", "Gone", "Mods"},
        {"Ai0~2", "Ai", "Ai0"},
        {"Ai\\formations0", "formations", "Ai0~2"},
        {"bitmaps1", "bitmaps", "Alpha"},
        {"bitmaps\\AdmiralsLog1", "AdmiralsLog", "bitmaps1"},
        {"bitmaps\\AdmiralsLog\\buttons1", "buttons", "bitmaps\\AdmiralsLog1"},
        {"logs1", "logs", "Alpha"},
        {"odf1", "odf", "Alpha"},
        {"odf\\ships1", "ships", "odf1"},
        {"odf3", "odf", "Mods~2"},
    }));
}

TEST_F(FolderTreeTest, NoModsGivesTheRootAlone) {
    EXPECT_EQ(Nodes({modMisc::NoModsRow}, sb.programWin), (std::vector<Node>{{"Mods", "mods", ""}}));
}

TEST_F(FolderTreeTest, SameKeyInAnotherCaseIsTaken) {
    // Two mod folders that differ only in case, as a Linux disk allows.
    Folder("ai/Ai");
    Folder("AI");
    EXPECT_EQ(Nodes({"ai", "AI"}, sb.programWin), (std::vector<Node>{
        {"Mods", "mods", ""}, {"ai", "ai", "Mods"}, {"AI~2", "AI", "Mods"}, {"Ai0", "Ai", "ai"}}));
}

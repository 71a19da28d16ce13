// The analyzer window, its folder tree and its viewer, as a user meets them.
#include <gtest/gtest.h>

#include "AnalyzerFixture.h"

using namespace testsupport;

namespace {

class AnalyzerWindowTest : public AnalyzerTest {};

}  // namespace

TEST_F(AnalyzerWindowTest, OpensFromTheModMenuWithItsTreeAndClosesWithTheTickGone) {
    MakeDirs(sb.Mods("Alpha/odf/ships"));
    MakeDirs(sb.Mods("Alpha/Addon/Extra/odf"));
    MakeDirs(sb.Mods("Beta"));
    StartAndOpen();
    auto& tree = an().TreeViewer;
    EXPECT_TRUE(an().Visible());
    EXPECT_TRUE(main().menuModAnalyzeMod.Checked());
    EXPECT_EQ(an().Caption(), "Analyze Mod Files");
    EXPECT_EQ(an().ScaleWidth(), 8535);
    EXPECT_EQ(an().ScaleHeight(), 5505);
    for (forms::Menu* menu : an().MenuBar()) EXPECT_FALSE(menu->Visible()) << "popup menus only, no menu bar";
    ASSERT_EQ(tree.NodeCount(), 5);   // mods, Alpha, Beta, odf, ships: the addon has none
    EXPECT_EQ(tree.FullPath(tree.IndexOf("odf\\ships0")), "mods\\Alpha\\odf\\ships");
    EXPECT_EQ(tree.SelectedIndex(), -1);
    EXPECT_EQ(an().lstFiles.Height(), 5130);
    EXPECT_EQ(an().lblOdfMaxHealth.ToolTipText(), "The maximum shield hit points");
    EXPECT_EQ(an().lblOdfBuildTime.Caption(), "BuildTime =");

    an().Unload();
    EXPECT_FALSE(main().menuModAnalyzeMod.Checked());
}

TEST_F(AnalyzerWindowTest, RefreshRebuildsTheTreeOnlyWhileTheWindowIsVisible) {
    MakeDirs(sb.Mods("Alpha"));
    StartAndOpen();
    ClickNode("Alpha");
    ASSERT_EQ(Files(), std::vector<std::string>{inspect::NoFilesRow});

    MakeDirs(sb.Mods("Gamma/Ai"));
    main().cmdRefreshClick("True", "True", "True");
    EXPECT_GE(an().TreeViewer.IndexOf("Ai1"), 0);
    EXPECT_EQ(an().TreeViewer.SelectedIndex(), -1) << "a rebuild selects no node";
    EXPECT_TRUE(Files().empty()) << "and empties the file list";
    EXPECT_EQ(an().CurrentFolderPath, "mods\\Alpha") << "the last clicked folder stays current";

    an().Unload();
    MakeDirs(sb.Mods("Delta"));
    main().cmdRefreshClick("True", "True", "True");
    EXPECT_TRUE(an().IsLoaded()) << "asking whether it is visible loads it";
    EXPECT_EQ(an().TreeViewer.NodeCount(), 0);
}

TEST_F(AnalyzerWindowTest, NodeClickListsPlainFilesAndDoubleClickOpensTheFolder) {
    WriteFile(sb.Mods("Alpha/ModInfo.txt"), "Author: me");
    WriteFile(sb.Mods("Alpha/.hidden"), "x");
    WriteFile(sb.Mods("Alpha/odf/ships/b.odf"), "x");
    StartAndOpen();
    an().TreeViewer.DblClick();
    EXPECT_TRUE(sb.shell().opened.empty()) << "no folder was clicked yet";

    ClickNode("Alpha");
    EXPECT_EQ(Files(), std::vector<std::string>{"ModInfo.txt"});
    EXPECT_EQ(an().CurrentFolderPath, "mods\\Alpha");
    ClickNode("Mods");
    EXPECT_EQ(Files(), std::vector<std::string>{inspect::NoFilesRow});
    ClickNode("odf\\ships0");
    an().TreeViewer.DblClick();
    EXPECT_EQ(sb.shell().opened, std::vector<std::string>{sb.programWin + "\\mods\\Alpha\\odf\\ships"});

    EXPECT_FALSE(an().TreeViewer.BeginLabelEdit()) << "node texts cannot be edited";
    EXPECT_EQ(an().TreeViewer.Text(an().TreeViewer.SelectedIndex()), "ships");
}

// ---- The viewer ---------------------------------------------------------------------------

namespace {

struct ViewerCase {
    const char* name;
    const char* node;       // key of the clicked node
    const char* file;       // the row selected
    bool statistics;
    forms::Twips listHeight;   // afterwards, from the short height
    friend void PrintTo(const ViewerCase& c, std::ostream* os) { *os << c.name; }
};

class ViewerKinds : public AnalyzerTest, public ::testing::WithParamInterface<ViewerCase> {};

}  // namespace

TEST_P(ViewerKinds, DecidesByExtensionAndFolderName) {
    const auto& c = GetParam();
    for (const char* rel : {"M/odf/ships/u.odf", "M/odf/ships/U.ODF", "M/odf/ships/notes.txt", "M/odf/stations/s.odf",
                            "M/odf/stations/notes.txt", "M/odf/o.odf", "M/readme.txt"})
        WriteFile(sb.Mods(rel), "unitName = \"X\"\r\n");
    StartAndOpen();
    ClickNode(c.node);
    an().lstFiles.SetHeight(2595);   // a panel uncovered before
    an().lblOdfRace.SetCaption("before");
    SelectFile(c.file);
    EXPECT_EQ(an().lblOdfUnitName.Caption(), c.statistics ? "unitName = \"X\"" : "");
    EXPECT_EQ(an().lblOdfRace.Caption(), c.statistics ? "race = (File does not contain 'race')" : "");
    EXPECT_EQ(an().lstFiles.Height(), c.listHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerKinds,
    ::testing::Values(ViewerCase{"OdfInShips", "odf\\ships0", "u.odf", true, 2595},
                      ViewerCase{"OdfInStations", "odf\\stations0", "s.odf", true, 2595},
                      ViewerCase{"CapitalOdfInShipsLeavesThePanel", "odf\\ships0", "U.ODF", false, 2595},
                      ViewerCase{"OdfInTheOdfNodeLeavesThePanel", "odf0", "o.odf", false, 2595},
                      ViewerCase{"OtherFileInStationsLeavesThePanel", "odf\\stations0", "notes.txt", false, 2595},
                      ViewerCase{"OtherFileElsewhereCoversTheArea", "M", "readme.txt", false, 5130}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnalyzerWindowTest, NoFilesRowChangesNothing) {
    MakeDirs(sb.Mods("M/odf/ships"));
    StartAndOpen();
    ClickNode("odf\\ships0");
    an().lblOdfRace.SetCaption("kept");
    SelectFile(inspect::NoFilesRow);
    EXPECT_EQ(an().lblOdfRace.Caption(), "kept");
}

TEST_F(AnalyzerWindowTest, PicturePreviewThenADamagedOne) {
    WriteFile(sb.Mods("M/bitmaps/big.bmp"), Bitmap(400, 300));
    WriteFile(sb.Mods("M/bitmaps/bad.bmp"), "BM not really");
    WriteFile(sb.Mods("M/bitmaps/cut.bmp"), Bitmap(400, 300).substr(0, 54 + 1200 * 150));   // half its rows
    WriteFile(sb.Mods("M/bitmaps/PHOTO.JPG"), Bitmap(2, 2));   // the content decides the format
    StartAndOpen();
    ClickNode("bitmaps0");
    SelectFile("big.bmp");
    EXPECT_TRUE(an().picImages.Visible());
    ASSERT_TRUE(an().picImages.Picture());
    EXPECT_EQ(an().picImages.Picture()->WidthPx(), 400);
    EXPECT_EQ(an().picImages.Width(), 4155) << "cut off, not sized to the picture";
    EXPECT_FALSE(an().lblInvalidPic.Visible());
    EXPECT_EQ(an().lstFiles.Height(), 2595);

    SelectFile("cut.bmp");
    EXPECT_FALSE(an().picImages.Visible());
    EXPECT_TRUE(an().lblInvalidPic.Visible()) << "a picture cut short is damaged";
    SelectFile("big.bmp");

    SelectFile("bad.bmp");
    EXPECT_FALSE(an().picImages.Visible());
    EXPECT_TRUE(an().lblInvalidPic.Visible());
    EXPECT_EQ(an().lblInvalidPic.Caption(), "File is not a valid bitmap or it is corrupted.");
    EXPECT_FALSE(an().picImages.Picture()) << "the picture before is not kept";

    SelectFile("PHOTO.JPG");
    EXPECT_TRUE(an().picImages.Visible());
    EXPECT_FALSE(an().lblInvalidPic.Visible());

    ClickNode("M");
    EXPECT_FALSE(an().picImages.Visible());
    EXPECT_EQ(an().lstFiles.Height(), 5130);
}

TEST_F(AnalyzerWindowTest, OnlyAnAllLowerCaseWaveThatIsThereIsPlayed) {
    for (const char* name : {"boom.wav", "Boom2.wav", "boom3.WAV", "gone.wav"}) WriteFile(sb.Mods(std::string("M/sounds/") + name), "RIFF");
    StartAndOpen();
    ClickNode("sounds0");
    for (const char* name : {"boom.wav", "Boom2.wav", "boom3.WAV", "gone.wav"}) {
        if (std::string(name) == "gone.wav") std::remove(sb.Mods("M/sounds/gone.wav").c_str());
        SelectFile(name);
        Key(13);
    }
    EXPECT_EQ(sb.sound().played, std::vector<std::string>{ModPath("M/sounds/boom.wav")});
    EXPECT_EQ(sb.shell().opened, (std::vector<std::string>{ModPath("M/sounds/Boom2.wav"), ModPath("M/sounds/boom3.WAV"),
                                                            ModPath("M/sounds/gone.wav")}));
}

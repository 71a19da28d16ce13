// The analyzer's picture in the whole window: the switch, panning, centring, the clipboard.
#include <gtest/gtest.h>

#include <cmath>

#include "AnalyzerFixture.h"

using namespace testsupport;

namespace {

constexpr int Left = forms::vbLeftButton, Right = forms::vbRightButton;

class AnalyzerPictureTest : public AnalyzerTest {
protected:
    void SetUp() override {
        WriteFile(sb.Mods("M/bitmaps/big.bmp"), Bitmap(400, 300));   // 6000 x 4500 twips
        StartAndOpen();
        ClickNode("bitmaps0");
        SelectFile("big.bmp");
    }
    forms::PictureBox& pic() { return an().picImages; }
    void Click() {
        pic().PressMouse(Left, 0, 10, 10);
        pic().ReleaseMouse(Left, 0, 10, 10);
    }
    // A press at (x, y) of the box, moves to each point (box coordinates at that moment), release.
    void Drag(float x, float y, const std::vector<std::pair<float, float>>& moves) {
        pic().PressMouse(Left, 0, x, y);
        for (auto [mx, my] : moves) pic().MoveMouse(Left, 0, mx, my);
        const auto [ux, uy] = moves.empty() ? std::pair{x, y} : moves.back();
        pic().ReleaseMouse(Left, 0, ux, uy);
    }
    std::vector<forms::Twips> Box() { return {pic().Left(), pic().Top(), pic().Width(), pic().Height()}; }
};

}  // namespace

TEST_F(AnalyzerPictureTest, AClickSwitchesToTheWholeWindowAndBack) {
    Click();
    EXPECT_TRUE(an().FullWindow);
    const forms::Twips outerW = an().Width(), outerH = an().Height();
    // Centred on the outer size; halves round to even.
    EXPECT_EQ(Box(), (std::vector<forms::Twips>{static_cast<forms::Twips>(std::lrint(outerW / 2.0 - 3000)),
                                                static_cast<forms::Twips>(std::lrint(outerH / 2.0 - 2250)), 6000, 4500}));
    EXPECT_FALSE(an().TreeViewer.Visible());
    EXPECT_FALSE(an().lstFiles.Visible());
    EXPECT_FALSE(an().lblSelectFolder.Visible());
    EXPECT_EQ(an().lblOdfRace.ToolTipText(), "");
    EXPECT_EQ(an().menuPicRightFullWindow.Caption(), "Normal &window");
    EXPECT_TRUE(an().menuPicRightCenter.Enabled());

    Click();
    EXPECT_FALSE(an().FullWindow);
    EXPECT_EQ(Box(), (std::vector<forms::Twips>{4320, 3000, 4155, 2415}));
    EXPECT_TRUE(an().TreeViewer.Visible());
    EXPECT_TRUE(an().lstFiles.Visible());
    EXPECT_TRUE(an().lblSelectFolder.Visible());
    EXPECT_EQ(an().lstFiles.Height(), 2595);
    EXPECT_EQ(an().lblOdfRace.ToolTipText(), "Race unit is in");
    EXPECT_EQ(an().menuPicRightFullWindow.Caption(), "Full &window");
    EXPECT_FALSE(an().menuPicRightCenter.Enabled());
}

TEST_F(AnalyzerPictureTest, TheMenuSwitchesCentresAndRightButtonPopsItUp) {
    pic().PressMouse(Right, 0, 5, 5);
    pic().ReleaseMouse(Right, 0, 5, 5);
    ASSERT_EQ(ui().popups.size(), 1u);
    EXPECT_EQ(ui().popups[0].menu, &an().menuPicRight);
    EXPECT_EQ(ui().popups[0].defaultItem, nullptr);
    EXPECT_FALSE(an().FullWindow) << "the right button is no click";

    an().menuPicRightFullWindow.Click();
    ASSERT_TRUE(an().FullWindow);
    const auto centred = Box();
    Drag(100, 100, {{400, 300}});
    ASSERT_NE(Box(), centred);
    an().menuPicRightCenter.Click();
    EXPECT_EQ(Box(), centred);
}

TEST_F(AnalyzerPictureTest, DraggingMovesWithoutSwitchingAndTheNextClickSwitches) {
    Click();   // into the whole window
    const auto start = Box();
    Drag(100, 100, {{150, 130}});
    EXPECT_EQ(Box(), (std::vector<forms::Twips>{start[0] + 50, start[1] + 30, 6000, 4500}));
    EXPECT_TRUE(an().FullWindow) << "the click that ends a drag is swallowed";
    Click();
    EXPECT_FALSE(an().FullWindow);
}

namespace {

struct PanCase {
    const char* name;
    forms::Twips left, top;          // where the box is when the drag starts
    float dx, dy;                    // one move from a press at (100, 100)
    forms::Twips endLeft, endTop;    // after the release
    friend void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }
};

class Panning : public AnalyzerPictureTest, public ::testing::WithParamInterface<PanCase> {};

}  // namespace

// The box is 6000 x 4500 twips: its right edge is left + 6000, its bottom top + 4500.
TEST_P(Panning, StopsAtTheLeftAndTopAndClampsOnRelease) {
    const auto& c = GetParam();
    Click();
    pic().Move(c.left, c.top, pic().Width(), pic().Height());
    Drag(100, 100, {{100 + c.dx, 100 + c.dy}});
    EXPECT_EQ(pic().Left(), c.endLeft);
    EXPECT_EQ(pic().Top(), c.endTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Panning,
    ::testing::Values(PanCase{"FreeMove", 0, 0, -200, 100, -200, 100},
                      PanCase{"LeftStopsVerticalGoesOn", -5960, 0, -11, 50, -5960, 50},
                      PanCase{"RightEdgeJustPast30Moves", -5960, 0, -9, 0, -5969, 0},
                      PanCase{"TopStopsHorizontalGoesOn", 0, -4460, 40, -10, 40, -4460},
                      PanCase{"FarRightSnapsBack", 8000, 0, 900, 0, 8512, 0},
                      PanCase{"FarDownSnapsBack", 0, 5000, 0, 600, 0, 5482},
                      PanCase{"JustInsideStays", 8511, 5481, 0, 0, 8511, 5481}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnalyzerPictureTest, DraggingInNormalModeMovesNothing) {
    const auto before = Box();
    pic().PressMouse(Left, 0, 100, 100);
    pic().MoveMouse(Left, 0, 300, 300);
    EXPECT_EQ(Box(), before);
    EXPECT_FALSE(an().PicDragged);
    EXPECT_FALSE(an().PicMoved);
    pic().ReleaseMouse(Left, 0, 300, 300);
    EXPECT_TRUE(an().FullWindow) << "with no pan step, the release is a plain click";
}

TEST_F(AnalyzerPictureTest, CopyPutsThePictureOnTheClipboard) {
    an().menuPicRightCopy.Click();
    ASSERT_TRUE(sb.clipboard().picture);
    EXPECT_EQ(sb.clipboard().picture, pic().Picture());
    EXPECT_EQ(sb.clipboard().picture->WidthPx(), 400);
}

TEST_F(AnalyzerPictureTest, ClosingInTheWholeWindowOpensNormallyAgain) {
    Click();
    an().Unload();
    EXPECT_FALSE(an().FullWindow);
    Open();
    EXPECT_EQ(Box(), (std::vector<forms::Twips>{4320, 3000, 4155, 2415}));
    EXPECT_FALSE(pic().Visible());
    EXPECT_TRUE(an().TreeViewer.Visible());
}

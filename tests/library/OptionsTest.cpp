// The options window: auto refresh, the smooth-closing choices, the fade sliders, the test
// button and the re-fading of the other windows on closing.

#include "support/LibraryTest.h"
#include "library/frmOptions.h"

using namespace testsupport;

namespace {

class OptionsTest : public LibraryTest {
protected:
    library::FrmOptions& options() { return library::frmOptions(); }
    std::string Stored(const std::string& section, const std::string& key) {
        return sb.platform().settings.Get("CV Tarvelle", section, key, "(none)");
    }
    void Store(const std::string& section, const std::string& key, const std::string& value) {
        sb.platform().settings.Save("CV Tarvelle", section, key, value);
    }
    void Open() { main().menuManagerOptions.Click(); }
};

TEST_F(OptionsTest, AutoRefreshIsSwitchedForThisRunOnly) {
    ASSERT_TRUE(Start());
    Open();
    EXPECT_EQ(options().chkAutoRefresh.Value(), 0);
    EXPECT_FALSE(main().menuManagerOptions.Checked()) << "the options item is never ticked";

    options().chkAutoRefresh.SetValue(1);
    EXPECT_FALSE(main().timRefreshModList.Enabled());
    EXPECT_FALSE(TickRefreshes());
    options().Unload();
    Open();
    EXPECT_EQ(options().chkAutoRefresh.Value(), 1) << "the window shows the timer as it is";

    ASSERT_TRUE(Start());
    EXPECT_TRUE(main().timRefreshModList.Enabled());
    EXPECT_EQ(Stored("Options", "Auto Refresh"), "(none)");
}

TEST_F(OptionsTest, OpeningShowsTheMarksAndSavesTheTickedOnesAgain) {
    Store("Smooth Closing", "YAxis", "False");
    Store("Smooth Closing", "Simultaneous", "True");
    ASSERT_TRUE(Start());   // X and Main Window Only missing: ticked by default
    Open();
    EXPECT_EQ(options().chkXAxis.Value(), 1);
    EXPECT_EQ(options().chkYAxis.Value(), 0);
    EXPECT_EQ(options().chkSimultaneous.Value(), 1);
    EXPECT_EQ(options().chkMainWindowOnly.Value(), 1);
    EXPECT_EQ(Stored("Smooth Closing", "XAxis"), "True");
    EXPECT_EQ(Stored("Smooth Closing", "YAxis"), "False");
    EXPECT_EQ(Stored("Smooth Closing", "Main Window Only"), "True");
}

TEST_F(OptionsTest, EachBoxSetsItsMenuMarkAndItsSetting) {
    ASSERT_TRUE(Start());
    Open();
    struct Box {
        forms::CheckBox& box;
        forms::Menu& item;
        const char* key;
    };
    for (const Box& b : {Box{options().chkXAxis, main().menuManagerSmoothClosingXAxis, "XAxis"},
                         Box{options().chkYAxis, main().menuManagerSmoothClosingYAxis, "YAxis"},
                         Box{options().chkSimultaneous, main().menuManagerSmoothClosingSimultaneous, "Simultaneous"},
                         Box{options().chkMainWindowOnly, main().menuManagerSmoothClosingMainWindowOnly,
                             "Main Window Only"}}) {
        for (int value : {1, 0}) {
            b.box.SetValue(value);
            EXPECT_EQ(b.item.Checked(), value == 1) << b.key;
            EXPECT_EQ(Stored("Smooth Closing", b.key), value == 1 ? "True" : "False") << b.key;
        }
    }
    options().chkSimultaneous.SetValue(1);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(main().menuManagerSmoothClosingSimultaneous.Checked()) << "the next start reads it";
}

TEST_F(OptionsTest, IntensityFadesThisWindowAtOnceAndTheOthersOnClosing) {
    ui().layered = true;
    ASSERT_TRUE(Start());
    ASSERT_EQ(main().StoppedAt, 237);
    Open();
    EXPECT_EQ(options().sldFadeIntensity.Value(), 237);
    EXPECT_EQ(options().StartIntensity, 237);

    ui().opacityLog.clear();
    options().sldFadeIntensity.SetValue(200);
    std::vector<int> down;
    for (int level = 237; level >= 200; --level) down.push_back(level);
    EXPECT_EQ(ui().opacityLog, down);
    EXPECT_EQ(Stored("Fade", "Intensity"), " 200");
    EXPECT_EQ(main().StoppedAt, 200);

    ui().opacityLog.clear();
    options().Unload();
    const std::vector<int> others{237, 230, 223, 216, 209, 202};
    ASSERT_GE(ui().opacityLog.size(), others.size());
    EXPECT_EQ(std::vector<int>(ui().opacityLog.end() - others.size(), ui().opacityLog.end()), others);
    EXPECT_EQ(ui().opacityLog.front(), 200) << "the options window fades out from the new intensity";
}

TEST_F(OptionsTest, SpeedIsSavedAndUsed) {
    ASSERT_TRUE(Start());
    Open();
    options().sldFadeSpeed.SetValue(5);
    EXPECT_EQ(Stored("Fade", "Speed"), " 5");
    EXPECT_EQ(main().StepSpeed, 5);
}

TEST_F(OptionsTest, TestButtonFadesOutAndBackIn) {
    ui().layered = true;
    ASSERT_TRUE(Start());
    Open();
    ui().opacityLog.clear();
    options().cmdTest.Click();
    const auto& log = ui().opacityLog;
    const auto lowest = std::min_element(log.begin(), log.end());
    ASSERT_NE(lowest, log.end());
    EXPECT_EQ(log.front(), 237);
    EXPECT_EQ(*lowest, 1);
    EXPECT_TRUE(std::is_sorted(lowest, log.end())) << "back in after the fade out";
    EXPECT_GT(log.back(), 230);
}

struct StoredFade {
    const char* name;
    const char* intensity;
    const char* speed;
    int shownIntensity, shownSpeed;
    const char* savedIntensity;   // "(none)": nothing written
    const char* savedSpeed;
    friend void PrintTo(const StoredFade& c, std::ostream* os) { *os << c.name; }
};

class OptionsStoredFade : public OptionsTest, public ::testing::WithParamInterface<StoredFade> {};

TEST_P(OptionsStoredFade, OutsideTheRangeGivesTheDefaultShownAndSaved) {
    const auto& c = GetParam();
    Store("Fade", "Intensity", c.intensity);
    Store("Fade", "Speed", c.speed);
    ASSERT_TRUE(Start());
    Open();
    EXPECT_EQ(options().sldFadeIntensity.Value(), c.shownIntensity);
    EXPECT_EQ(options().sldFadeSpeed.Value(), c.shownSpeed);
    EXPECT_EQ(Stored("Fade", "Intensity"), c.savedIntensity);
    EXPECT_EQ(Stored("Fade", "Speed"), c.savedSpeed);
    EXPECT_EQ(main().StoppedAt, c.shownIntensity);
    EXPECT_EQ(main().StepSpeed, c.shownSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, OptionsStoredFade,
    ::testing::Values(StoredFade{"InRange", " 120", " 7", 120, 7, " 120", " 7"},
                      // The slider starts at its lowest value, so a stored lowest value changes nothing.
                      StoredFade{"AtTheLowestValues", " 50", " 1", 50, 1, " 50", " 1"},
                      StoredFade{"NoNumbers", "abc", "abc", 237, 1, " 237", " 1"},
                      StoredFade{"TooSmall", "10", "0", 237, 1, " 237", " 1"},
                      StoredFade{"TooLarge", "300", "45", 237, 1, " 237", " 1"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

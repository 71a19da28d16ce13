// The settings of the effects, read into the main window.

#include "Fixture.h"

namespace commontest {
namespace {

using modMisc::SaveSetting;

class SettingsTest : public CommonTest {};

TEST(ValTest, TakesTheLeadingNumber) {
    struct Case { std::string text; double value; };
    const Case cases[] = {
        {" 237", 237}, {"237", 237}, {"\t 12.5kg", 12.5}, {"-3", -3}, {"+4", 4}, {".5", 0.5},
        {"7.", 7}, {"abc", 0}, {"", 0}, {"-", 0}, {"--5", 0}, {"inf", 0}, {"1.2.3", 1.2},
        {"1 024 bytes", 1024}, {" - 1 2.5", -12.5}, {"16 428;x", 16428},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(modMisc::Val(c.text), c.value);
    }
}

TEST_F(SettingsTest, ByteSettingIsRoundedAndKeptInRange) {
    struct Case { std::string stored; int member; };
    const Case cases[] = {
        {" 237", 237}, {"254.5", 254}, {"253.5", 254}, {"255.4", 255}, {"-0.4", 0},
        {"255.5", 99}, {"256", 99}, {"-1", 99}, {"abc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveSetting("Fade", "Intensity", c.stored);
        std::uint8_t member = 99;
        modMisc::ReadByteSetting("Fade", "Intensity", "237", member);
        EXPECT_EQ(member, c.member);
    }
}

TEST_F(SettingsTest, MissingSettingsGiveTheDefaults) {
    main.smoothX.SetChecked(false);
    main.smoothSim.SetChecked(true);
    modMisc::ReadEffectSettings();
    EXPECT_TRUE(main.smoothX.Checked());
    EXPECT_TRUE(main.smoothY.Checked());
    EXPECT_FALSE(main.smoothSim.Checked());
    EXPECT_TRUE(main.smoothMainOnly.Checked());
    EXPECT_EQ(main.StoppedAt, 237);
    EXPECT_EQ(main.StepSpeed, 1);
}

TEST_F(SettingsTest, CheckMarksNeedExactlyTrue) {
    SaveSetting("Smooth Closing", "XAxis", "False");
    SaveSetting("Smooth Closing", "YAxis", "true");
    SaveSetting("Smooth Closing", "Simultaneous", "True");
    SaveSetting("Smooth Closing", "Main Window Only", " True");
    SaveSetting("Fade", "Intensity", " 120");
    SaveSetting("Fade", "Speed", " 30");
    modMisc::ReadEffectSettings();
    EXPECT_FALSE(main.smoothX.Checked());
    EXPECT_FALSE(main.smoothY.Checked());
    EXPECT_TRUE(main.smoothSim.Checked());
    EXPECT_FALSE(main.smoothMainOnly.Checked());
    EXPECT_EQ(main.StoppedAt, 120);
    EXPECT_EQ(main.StepSpeed, 30);
}

TEST_F(SettingsTest, UnreadableIntensityMakesTheMainWindowFadeToFull) {
    ui().layered = true;
    SaveSetting("Fade", "Intensity", "abc");
    SaveSetting("Fade", "Speed", "0");
    modMisc::ReadEffectSettings();
    ASSERT_EQ(main.StoppedAt, 0);
    ASSERT_EQ(main.StepSpeed, 0);

    modMisc::FadeIn(main, main.StoppedAt);
    EXPECT_EQ(main.StoppedAt, 255);
    EXPECT_EQ(ui().opacityLog.size(), 255u);   // steps of 1 up to 255
    EXPECT_EQ(main.Opacity(), 255);
}

}  // namespace
}  // namespace commontest

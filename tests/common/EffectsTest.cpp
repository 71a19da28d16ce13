// Window effects: the opacity levels of each fade, and the shrink on close.

#include <memory>

#include "Fixture.h"

namespace commontest {
namespace {

using modMisc::FadeIn;
using modMisc::FadeOut;

// first, first + step, ... while it has not passed last.
std::vector<int> Levels(int first, int last, int step) {
    std::vector<int> out;
    for (int l = first; step > 0 ? l <= last : l >= last; l += step) out.push_back(l);
    return out;
}

class EffectsTest : public CommonTest {
protected:
    EffectsTest() { ui().layered = true; }

    // A tool window of this outer size (no frame).
    std::unique_ptr<forms::Form> Tool(forms::Twips width, forms::Twips height) {
        return std::make_unique<forms::Form>("frmTool", Design().Caption("Tool").At(0, 0, width, height), 0, 0);
    }
    template <class F>
    std::vector<int> OpacitiesOf(F fade) {
        ui().opacityLog.clear();
        fade();
        return ui().opacityLog;
    }
};

TEST_F(EffectsTest, FadeStepsFollowAreaAndSpeed) {
    struct Case {
        const char* name;
        forms::Twips width, height;   // 0: the main window itself (6000 x 4000)
        std::uint8_t speed;
        std::vector<int> in, out;
    };
    const Case cases[] = {
        {"main, speed 1", 0, 0, 1, Levels(1, 237, 1), Levels(237, 1, -1)},
        {"main, speed 3", 0, 0, 3, Levels(1, 235, 3), Levels(237, 3, -3)},
        {"quarter area, speed 3", 3000, 2000, 3, Levels(1, 237, 1), Levels(237, 1, -1)},
        {"double area, speed 3", 12000, 4000, 3, Levels(1, 235, 6), Levels(237, 3, -6)},
        {"main, speed 0", 0, 0, 0, Levels(1, 237, 1), Levels(237, 1, -1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main.StoppedAt = 237;
        main.StepSpeed = c.speed;
        auto tool = Tool(c.width, c.height);
        forms::Form& window = c.width ? static_cast<forms::Form&>(*tool) : main;
        std::uint8_t target = main.StoppedAt;
        EXPECT_EQ(OpacitiesOf([&] { FadeIn(window, target); }), c.in);
        EXPECT_EQ(OpacitiesOf([&] { FadeOut(window); }), c.out);
        EXPECT_EQ(window.Opacity(), c.out.back());
        EXPECT_TRUE(window.Layered());
    }
}

TEST_F(EffectsTest, ZeroLevelsAreReplacedInTheCallersVariables) {
    main.StoppedAt = 0;
    main.StepSpeed = 1;
    EXPECT_EQ(OpacitiesOf([&] { FadeIn(main, main.StoppedAt); }), Levels(1, 255, 1));
    EXPECT_EQ(main.StoppedAt, 255);

    std::uint8_t start = 0, end = 0;
    EXPECT_EQ(OpacitiesOf([&] { FadeOut(main, start, end); }), Levels(255, 1, -1));
    EXPECT_EQ(start, 255);
    EXPECT_EQ(end, 1);

    // With no intensity yet the start stays 0 and there is nothing to fade.
    main.StoppedAt = 0;
    start = end = 0;
    EXPECT_TRUE(OpacitiesOf([&] { FadeOut(main, start, end); }).empty());
    EXPECT_EQ(start, 0);
}

TEST_F(EffectsTest, FadeBetweenGoesEitherWayBySpeed) {
    struct Case { int from, to, speed; std::vector<int> levels; int speedAfter; };
    const Case cases[] = {
        {50, 200, 0, Levels(50, 200, 10), 10},
        {200, 50, 25, Levels(200, 50, -25), 25},
        {50, 55, 10, {50}, 10},
        {100, 100, 5, {100}, 5},
    };
    auto tool = Tool(3000, 2000);
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(OpacitiesOf([&] { modMisc::FadeBetween(*tool, c.from, c.to, c.speed); }), c.levels);
        EXPECT_EQ(c.speed, c.speedAfter);
    }
}

TEST_F(EffectsTest, ShowFadedLoadsShowsAndFadesToACopyOfTheIntensity) {
    main.StoppedAt = 0;
    main.StepSpeed = 1;
    auto tool = Tool(6000, 4000);
    std::vector<int> expected = {1};
    for (int l : Levels(1, 255, 1)) expected.push_back(l);

    EXPECT_EQ(OpacitiesOf([&] { modMisc::ShowFaded(*tool); }), expected);
    EXPECT_TRUE(tool->IsLoaded());
    EXPECT_TRUE(tool->Visible());
    EXPECT_EQ(main.StoppedAt, 0);
}

TEST_F(EffectsTest, WithoutLayeredWindowsAFadeOnlyLetsEventsRun) {
    ui().layered = false;
    main.StoppedAt = 237;
    main.StepSpeed = 1;
    auto tool = Tool(6000, 4000);
    EXPECT_FALSE(modMisc::CheckIfApiExists("SetLayeredWindowAttributes", "user32"));

    modMisc::SetTransparency(*tool, 1);
    EXPECT_FALSE(tool->IsLoaded());

    const int before = ui().doEventsCalls;
    std::uint8_t target = main.StoppedAt;
    EXPECT_TRUE(OpacitiesOf([&] { FadeIn(main, target); }).empty());
    EXPECT_EQ(ui().doEventsCalls - before, 237);
    EXPECT_FALSE(main.Layered());
}

TEST_F(EffectsTest, LayeredWindowTestAsksForTheOneProcedure) {
    EXPECT_TRUE(modMisc::CheckIfApiExists("SetLayeredWindowAttributes", "user32"));
    EXPECT_TRUE(modMisc::CheckIfApiExists("SetLayeredWindowAttributes", "USER32.DLL"));
    EXPECT_FALSE(modMisc::CheckIfApiExists("SetLayeredWindowAttributes", "kernel32"));
    EXPECT_FALSE(modMisc::CheckIfApiExists("UpdateLayeredWindow", "user32"));
}

// ---- Shrink on close ----------------------------------------------------------------------

class SmoothCloseTest : public CommonTest {
protected:
    struct Step { forms::Twips width, height; std::string caption; };

    // A tool window of 2400 x 1800 twips outside, with the default frame (its smallest size).
    forms::Form tool{"frmTool", Design().Caption("Tool").At(0, 0, 2280, 1350)};

    std::vector<Step> Close() {
        std::vector<Step> steps;
        ui().onDoEvents = [&] { steps.push_back({tool.Width(), tool.Height(), tool.Caption()}); };
        modMisc::SmoothClose(tool);
        ui().onDoEvents = nullptr;
        return steps;
    }
    void Choose(bool x, bool y, bool simultaneous) {
        main.smoothX.SetChecked(x);
        main.smoothY.SetChecked(y);
        main.smoothSim.SetChecked(simultaneous);
    }
};

TEST_F(SmoothCloseTest, ShrinksHeightFirstThenWidthWithClosingInTheCaption) {
    tool.SetLayered(true);
    const auto steps = Close();

    ASSERT_EQ(steps.size(), 1800u + 2400u);   // full counts, though the frame stops the shrink
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(steps[i].caption, "Tool - Closing") << i;
        if (i < 1800) ASSERT_EQ(steps[i].width, 2400) << i;
        else ASSERT_EQ(steps[i].height, 450) << i;
    }
    EXPECT_EQ(steps[0].height, 1799);
    EXPECT_EQ(steps[1800].width, 2399);
    EXPECT_EQ(tool.Width(), 120);
    EXPECT_EQ(tool.Height(), 450);
    EXPECT_EQ(tool.Caption(), "Tool");
    EXPECT_FALSE(tool.Layered());
}

TEST_F(SmoothCloseTest, ChosenAxesDecideWhatShrinks) {
    struct Case {
        bool x, y, simultaneous;
        std::size_t steps;
        Step first;                     // after the first step
        forms::Twips width, height;     // at the end
    };
    const Case cases[] = {
        {false, true, false, 1800, {2400, 1799, ""}, 2400, 450},
        {true, false, false, 2400, {2399, 1800, ""}, 120, 1800},
        {true, true, true, 2400, {2399, 1799, ""}, 120, 450},
        {false, true, true, 2400, {2400, 1799, ""}, 2400, 450},
        {false, false, false, 0, {}, 2400, 1800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " simultaneous " << c.simultaneous);
        tool.Unload();   // back to the design size
        Choose(c.x, c.y, c.simultaneous);
        const auto steps = Close();
        ASSERT_EQ(steps.size(), c.steps);
        if (!steps.empty()) {
            EXPECT_EQ(steps[0].width, c.first.width);
            EXPECT_EQ(steps[0].height, c.first.height);
        }
        EXPECT_EQ(tool.Width(), c.width);
        EXPECT_EQ(tool.Height(), c.height);
        EXPECT_EQ(tool.Caption(), "Tool");
    }
}

TEST_F(SmoothCloseTest, MaximisedOrLayeredWindowsAreNotShrunk) {
    tool.SetState(forms::WindowState::Maximized);
    EXPECT_TRUE(Close().empty());
    EXPECT_EQ(tool.Caption(), "Tool");

    // With layered windows nothing at all changes, not even for a moment.
    struct Spy : forms::HeadlessBackend {
        std::vector<forms::Prop> changes;
        void FormChanged(forms::Form& f, forms::Prop p) override { changes.push_back(p); }
    } spy;
    spy.layered = true;
    tool.SetState(forms::WindowState::Normal);
    tool.SetLayered(true);
    forms::App().SetBackend(&spy);
    modMisc::SmoothClose(tool);
    forms::App().SetBackend(&ui());
    EXPECT_TRUE(spy.changes.empty());
    EXPECT_EQ(spy.doEventsCalls, 0);
    EXPECT_TRUE(tool.Layered());
}

}  // namespace
}  // namespace commontest

// Changes made from code: events only on a real change, what reaches the backend, and the
// rules of progress bars, sliders, timers, buttons and menus.

#include <cmath>
#include <functional>

#include "TestForm.h"

namespace formstest {
namespace {

TEST_F(FormsTest, CodeChangesRaiseTheirEventOnlyWhenTheValueChanges) {
    struct Case {
        const char* name;
        std::function<void(TestForm&, std::function<void()>)> hook;
        std::function<void(TestForm&)> setSame, setNew;
    };
    const Case cases[] = {
        {"text box", [](TestForm& f, auto h) { f.txtName.onChange = h; },
         [](TestForm& f) { f.txtName.SetText("design text"); }, [](TestForm& f) { f.txtName.SetText("new"); }},
        {"check box", [](TestForm& f, auto h) { f.chkOption.onClick = h; },
         [](TestForm& f) { f.chkOption.SetValue(1); }, [](TestForm& f) { f.chkOption.SetValue(0); }},
        {"slider", [](TestForm& f, auto h) { f.sldSpeed.onChange = h; },
         [](TestForm& f) { f.sldSpeed.SetValue(5); }, [](TestForm& f) { f.sldSpeed.SetValue(6); }},
        {"combo box", [](TestForm& f, auto h) { f.cboMod.onChange = h; },
         [](TestForm& f) { f.cboMod.SetText(""); }, [](TestForm& f) { f.cboMod.SetText("typed"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm f;
        int events = 0;
        c.hook(f, [&] { ++events; });
        c.setSame(f);
        EXPECT_EQ(events, 0);
        c.setNew(f);
        EXPECT_EQ(events, 1);
        c.setNew(f);
        EXPECT_EQ(events, 1);
    }
}

TEST_F(FormsTest, EventHandlersSeeTheNewValue) {
    std::string seen;
    form.txtName.onChange = [&] { seen = form.txtName.Text(); };
    form.txtName.SetText("abc");
    EXPECT_EQ(seen, "abc");
}

TEST_F(FormsTest, SliderClampsToItsRange) {
    int changes = 0;
    form.sldSpeed.onChange = [&] { ++changes; };
    form.sldSpeed.SetValue(99);
    EXPECT_EQ(form.sldSpeed.Value(), 30);
    form.sldSpeed.SetValue(31);
    EXPECT_EQ(changes, 1);
    form.sldSpeed.SetValue(-4);
    EXPECT_EQ(form.sldSpeed.Value(), 1);
}

TEST_F(FormsTest, BackendHearsOnlyRealChangesOfALoadedForm) {
    form.txtName.Text();   // load
    ui.log.clear();
    form.txtName.SetText("design text");
    form.txtName.SetEnabled(true);
    form.txtName.Move(60, 60, 2000, 285);
    EXPECT_TRUE(ui.log.empty());
    form.txtName.SetEnabled(false);
    form.lstPlain.AddItem("a");
    EXPECT_EQ(ui.log, (std::vector<std::string>{"txtName:" + std::to_string(int(forms::Prop::Enabled)), "lstPlain:rows"}));

    form.Unload();
    ui.log.clear();
    form.timTick.Tick();
    EXPECT_TRUE(ui.log.empty());
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(FormsTest, ProgressBarRefusesValuesOutsideItsRange) {
    EXPECT_TRUE(form.pgbPercent.SetValue(40));
    for (double bad : {-1.0, 100.5, std::nan("")}) {
        EXPECT_FALSE(form.pgbPercent.SetValue(bad)) << bad;
        EXPECT_EQ(form.pgbPercent.Value(), 40);
    }
    EXPECT_TRUE(form.pgbPercent.SetValue(100));
    EXPECT_TRUE(form.pgbPercent.SetValue(0));
    EXPECT_EQ(form.pgbPercent.Value(), 0);
}

TEST_F(FormsTest, TimerTicksOnlyWhileEnabledWithAnInterval) {
    int ticks = 0;
    form.timTick.onTimer = [&] { ++ticks; };
    form.timTick.Tick();
    EXPECT_EQ(ticks, 0);   // the form is not loaded: its timers do not run
    EXPECT_FALSE(form.IsLoaded());
    form.Load();
    form.timTick.Tick();
    EXPECT_EQ(ticks, 1);
    form.timTick.SetEnabled(false);
    form.timTick.Tick();
    form.timTick.SetEnabled(true);
    form.timTick.SetInterval(0);
    form.timTick.Tick();
    EXPECT_EQ(ticks, 1);
    form.timTick.SetInterval(250);
    form.timTick.Tick();
    EXPECT_EQ(ticks, 2);
}

TEST_F(FormsTest, ButtonPressRunsOnlyWhenEnabled) {
    int clicks = 0;
    form.cmdOK.onClick = [&] { ++clicks; };
    form.cmdOK.Click();
    form.cmdOK.SetEnabled(false);
    form.cmdOK.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.DefaultButton(), &form.cmdOK);
    form.cmdCancel.SetDefault(true);
    EXPECT_EQ(form.DefaultButton(), &form.cmdCancel);
    EXPECT_FALSE(form.cmdOK.IsDefault());
    form.Unload();
    form.Load();
    EXPECT_EQ(form.DefaultButton(), &form.cmdOK);   // the design's again
}

TEST_F(FormsTest, LabelClickRunsOnlyWhenEnabled) {
    forms::LinkLabel link{form, "lblLink", forms::Design().Caption("mail@example.org")};
    int clicks = 0;
    link.onClick = [&] { ++clicks; };
    link.Click();
    link.SetEnabled(false);
    link.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormsTest, MenusKeepDeclarationOrderAndParents) {
    EXPECT_EQ(form.MenuBar(), (std::vector<forms::Menu*>{&form.mnuFile, &form.mnuHelp}));
    EXPECT_EQ(form.mnuFile.Items(), (std::vector<forms::Menu*>{&form.mnuOpen, &form.mnuSep, &form.mnuRecent}));
    EXPECT_EQ(form.mnuRecent.Items(), (std::vector<forms::Menu*>{&form.mnuRecent1}));
    EXPECT_TRUE(form.mnuAbout.Items().empty());
    EXPECT_EQ(form.mnuRecent1.Parent(), &form.mnuRecent);
    EXPECT_TRUE(form.mnuSep.IsSeparator());
    EXPECT_EQ(form.mnuOpen.Shortcut(), "Ctrl+O");
}

TEST_F(FormsTest, MenuItemRunsOnlyWhenItAndEveryMenuAboveAreEnabled) {
    int clicks = 0, drops = 0;
    form.mnuRecent1.onClick = [&] { ++clicks; };
    form.mnuFile.onClick = [&] { ++drops; };
    form.mnuRecent1.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drops, 0);   // choosing an item does not drop its menu down again
    form.mnuFile.SetEnabled(false);
    form.mnuRecent1.Click();
    form.mnuFile.Click();
    form.mnuFile.SetEnabled(true);
    form.mnuRecent1.SetEnabled(false);
    form.mnuRecent1.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drops, 0);
    form.mnuFile.Click();
    EXPECT_EQ(drops, 1);
}

TEST_F(FormsTest, MenuCheckMarks) {
    EXPECT_TRUE(form.mnuRecent1.Checked());
    form.mnuOpen.SetChecked(true);
    EXPECT_TRUE(form.mnuOpen.Checked());
    form.Unload();
    EXPECT_FALSE(form.mnuOpen.Checked());
}

}  // namespace
}  // namespace formstest

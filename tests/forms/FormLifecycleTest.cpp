// Loading by touch, unloading, showing (also modally), activation and window geometry.

#include "TestForm.h"

namespace formstest {
namespace {

using forms::App;

TEST_F(FormsTest, TouchingAControlLoadsTheFormHiddenOnce) {
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.chkOption.Value(), 1);
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.textSeenInLoad, "design text");
    EXPECT_EQ(form.activates, 0);
    form.txtName.Text();
    form.Load();
    EXPECT_EQ(form.loads, 1);
    ASSERT_EQ(App().LoadedForms().size(), 1u);
    EXPECT_EQ(App().FormOf(form.hWnd()), &form);
}

TEST_F(FormsTest, VisibleAndHandleLoadTheForm) {
    TestForm other;
    EXPECT_FALSE(other.Visible());
    EXPECT_NE(form.hWnd(), 0);
    EXPECT_NE(form.hWnd(), other.hWnd());
    EXPECT_EQ(App().LoadedForms(), (std::vector<forms::Form*>{&other, &form}));
}

TEST_F(FormsTest, UnloadKeepsMembersAndResetsControlsToDesign) {
    form.Show();
    form.kept = 42;
    form.txtName.SetText("typed");
    form.chkOption.SetValue(0);
    form.lstPlain.AddItem("row");
    form.lstPlain.SetListIndex(0);
    form.pgbPercent.SetVisible(true);
    form.mnuRecent1.SetChecked(false);
    long oldHandle = form.hWnd();

    ASSERT_TRUE(form.Unload());
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_TRUE(App().LoadedForms().empty());
    EXPECT_EQ(App().FormOf(oldHandle), nullptr);
    EXPECT_EQ(form.kept, 42);

    EXPECT_EQ(form.txtName.Text(), "design text");   // loads again
    EXPECT_EQ(form.loads, 2);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.chkOption.Value(), 1);
    EXPECT_EQ(form.lstPlain.ListCount(), 0);
    EXPECT_EQ(form.lstPlain.ListIndex(), -1);
    EXPECT_FALSE(form.pgbPercent.Visible());
    EXPECT_TRUE(form.mnuRecent1.Checked());
    EXPECT_EQ(ui.log.back(), "frmTest:loaded");
}

TEST_F(FormsTest, QueryUnloadAndUnloadMayRefuse) {
    struct Case { bool refuseInQuery, refuseInUnload; int unloadsRun; bool closed; };
    for (Case c : {Case{false, false, 1, true}, Case{true, false, 0, false}, Case{false, true, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.refuseInQuery << c.refuseInUnload);
        form.Show();
        form.refuseInQuery = c.refuseInQuery;
        form.refuseInUnload = c.refuseInUnload;
        form.unloads = 0;
        EXPECT_EQ(form.Unload(), c.closed);
        EXPECT_EQ(form.unloads, c.unloadsRun);
        EXPECT_EQ(form.IsLoaded(), !c.closed);
        if (!c.closed) {
            EXPECT_TRUE(form.Visible());
        }
        form.refuseInQuery = form.refuseInUnload = false;
        form.Unload();
    }
}

TEST_F(FormsTest, UnloadModeTellsTheCloseBoxFromCode) {
    form.Show();
    form.refuseInQuery = true;
    form.UserClose();
    EXPECT_EQ(form.lastUnloadMode, 0);
    form.Unload();
    EXPECT_EQ(form.lastUnloadMode, 1);
    form.refuseInQuery = false;
    form.UserClose();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(ui.log.back(), "frmTest:unloaded");
}

TEST_F(FormsTest, UnloadingAFormThatIsNotLoadedRunsNoHandler) {
    EXPECT_TRUE(form.Unload());
    EXPECT_EQ(form.queryUnloads, 0);
    EXPECT_EQ(form.loads, 0);
}

TEST_F(FormsTest, ShowActivatesOnceAndHideKeepsTheFormLoaded) {
    form.Show();
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.activates, 1);
    EXPECT_EQ(App().ActiveForm(), &form);
    form.Hide();
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(App().ActiveForm(), nullptr);
    form.Show();
    EXPECT_EQ(form.activates, 2);
}

TEST_F(FormsTest, ModalShowReturnsWhenTheTestClosesTheForm) {
    bool sawModal = false;
    ui.onModal = [&](forms::Form& f) {
        sawModal = f.IsModal() && f.Visible();
        form.txtName.SetText("answered");
        f.Hide();
    };
    form.Show(forms::ShowMode::Modal);
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(form.IsModal());
    EXPECT_EQ(form.txtName.Text(), "answered");

    ui.onModal = [](forms::Form& f) { f.Unload(); };
    form.Show(forms::ShowMode::Modal);
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(FormsTest, ModalFormLeftOpenFails) {
    try {
        form.Show(forms::ShowMode::Modal);
        FAIL() << "a modal form left open must fail the test";
    } catch (const forms::UnexpectedBox& e) {
        EXPECT_NE(std::string(e.what()).find("frmTest"), std::string::npos);
    }
    EXPECT_FALSE(form.IsModal());
}

TEST_F(FormsTest, OuterSizeIsClientAreaPlusFrame) {
    EXPECT_EQ(form.Caption(), "Test form");
    EXPECT_EQ(form.Left(), 300);
    EXPECT_EQ(form.Top(), 200);
    EXPECT_EQ(form.Width(), 4000 + form.FrameWidth());
    EXPECT_EQ(form.Height(), 3000 + form.FrameHeight());
    form.SetHeight(form.Height() + 600);
    EXPECT_EQ(form.ScaleHeight(), 3600);
    EXPECT_EQ(form.ScaleWidth(), 4000);
}

TEST_F(FormsTest, WindowNeverShrinksBelowItsFrame) {
    form.Move(0, 0, 10, 10);
    EXPECT_EQ(form.Width(), form.FrameWidth());
    EXPECT_EQ(form.Height(), form.FrameHeight());
    EXPECT_EQ(form.ScaleHeight(), 0);
    form.SetHeight(form.Height() - 1);
    EXPECT_EQ(form.Height(), form.FrameHeight());
}

TEST_F(FormsTest, MinimisedOrMaximisedWindowRefusesMovesAndSizes) {
    for (auto state : {forms::WindowState::Minimized, forms::WindowState::Maximized}) {
        form.SetState(state);
        int height = form.Height(), left = form.Left();
        form.SetHeight(height - 15);
        form.SetLeft(left + 15);
        form.Move(0, 0, 100, 100);
        EXPECT_EQ(form.Height(), height);
        EXPECT_EQ(form.Left(), left);
    }
    form.SetState(forms::WindowState::Normal);
    form.SetHeight(2000);
    EXPECT_EQ(form.Height(), 2000);
}

TEST_F(FormsTest, GeometryOfTheLastLoadDoesNotLeakIntoTheNext) {
    form.Move(1, 2, 3000, 2000);
    form.Unload();
    form.SetWidth(5000);   // loads afresh, then sizes
    EXPECT_EQ(form.Left(), 300);
    EXPECT_EQ(form.Height(), 3000 + form.FrameHeight());
    EXPECT_EQ(form.Width(), 5000);
}

TEST_F(FormsTest, ResetForgetsEveryForm) {
    form.Show();
    ASSERT_TRUE(App().LockWindowUpdate(form.hWnd()));
    App().Reset();
    EXPECT_TRUE(App().LoadedForms().empty());
    EXPECT_EQ(App().ActiveForm(), nullptr);
    EXPECT_EQ(App().LockedWindow(), 0);
    EXPECT_FALSE(form.IsLoaded());
}

}  // namespace
}  // namespace formstest

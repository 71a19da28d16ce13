// The modal services through the headless backend: scripted boxes, the update lock, the end.

#include <functional>

#include "TestForm.h"

namespace formstest {
namespace {

using forms::App;
using forms::UnexpectedBox;

TEST_F(FormsTest, MessageBoxTakesTheScriptedAnswerAndTheApplicationTitle) {
    ui.Answer(forms::vbNo, "Install");
    ui.Answer(forms::vbOK);
    EXPECT_EQ(forms::MsgBox("Install this mod?", forms::vbYesNo + forms::vbQuestion), forms::vbNo);
    EXPECT_EQ(forms::MsgBox("Done.", forms::vbOKOnly, "Own title"), forms::vbOK);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "Install this mod?");
    EXPECT_EQ(ui.shown[0].title, "Corvane Tarvelle");
    EXPECT_EQ(ui.shown[0].style, forms::vbYesNo + forms::vbQuestion);
    EXPECT_EQ(ui.shown[1].title, "Own title");
    EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(FormsTest, BoxTheScriptDidNotExpectFailsNamingItsText) {
    using Script = std::function<void(forms::HeadlessBackend&)>;
    const std::pair<const char*, Script> cases[] = {
        {"nothing scripted", [](auto&) {}},
        {"other text", [](auto& b) { b.Answer(forms::vbOK, "Something else"); }},
        {"input box scripted", [](auto& b) { b.AnswerInput("x"); }},
    };
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        forms::HeadlessBackend box;
        App().SetBackend(&box);
        script(box);
        try {
            forms::MsgBox("The mod folder is missing.");
            ADD_FAILURE() << "no failure";
        } catch (const UnexpectedBox& e) {
            EXPECT_NE(std::string(e.what()).find("The mod folder is missing."), std::string::npos) << e.what();
        }
        EXPECT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.ScriptDone(), std::string(name) == "nothing scripted");
    }
    App().SetBackend(&ui);
}

TEST_F(FormsTest, InputBoxGivesTheTypedTextOrEmptyOnCancel) {
    ui.AnswerInput("New name", "name");
    ui.AnswerInput(std::nullopt);
    EXPECT_EQ(App().InputBox("Type a name:", "", "old"), "New name");
    EXPECT_EQ(App().InputBox("Again:", "Rename"), "");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(ui.shown[0].input);
    EXPECT_EQ(ui.shown[0].title, "Corvane Tarvelle");
    EXPECT_EQ(ui.shown[1].title, "Rename");
    EXPECT_THROW(App().InputBox("Unscripted"), UnexpectedBox);
}

TEST_F(FormsTest, OpenFileDialogReturnsTheScriptedPath) {
    ui.AnswerOpenFile(R"(C:\Games\Corvane\FileList.txt)");
    EXPECT_EQ(App().OpenFileDialog("Browse", "Text files|*.txt"), R"(C:\Games\Corvane\FileList.txt)");
    EXPECT_TRUE(ui.shown.back().fileDialog);
    EXPECT_THROW(App().OpenFileDialog("Browse", "*.*"), UnexpectedBox);
}

TEST_F(FormsTest, UpdateLockIsHeldByOneWindowAtATime) {
    TestForm other;
    long a = form.hWnd(), b = other.hWnd();
    EXPECT_TRUE(App().LockWindowUpdate(a));
    EXPECT_EQ(ui.lockedForm, &form);
    EXPECT_FALSE(App().LockWindowUpdate(b));
    EXPECT_EQ(App().LockedWindow(), a);
    EXPECT_TRUE(App().LockWindowUpdate(0));
    EXPECT_EQ(ui.lockedForm, nullptr);
    EXPECT_TRUE(App().LockWindowUpdate(b));
    other.Unload();   // an unloaded window lets go of the lock
    EXPECT_EQ(App().LockedWindow(), 0);
    EXPECT_EQ(ui.lockedForm, nullptr);
    EXPECT_FALSE(App().LockWindowUpdate(123456));   // no such window
}

TEST_F(FormsTest, EndStopsTheProgram) {
    EXPECT_THROW(App().End(), forms::ProgramEnded);
}

TEST_F(FormsTest, DoEventsLetsTheTestAct) {
    ui.onDoEvents = [&] { form.timTick.Tick(); };
    int ticks = 0;
    form.timTick.onTimer = [&] { ++ticks; };
    form.Load();
    forms::DoEvents();
    forms::DoEvents();
    EXPECT_EQ(ui.doEventsCalls, 2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(FormsTest, EveryOpacitySetIsLogged) {
    form.SetLayered(true);
    for (int level : {0, 100, 100, 300}) form.SetOpacity(level);
    EXPECT_EQ(ui.opacityLog, (std::vector<int>{0, 100, 100, 255}));
    EXPECT_TRUE(form.Layered());
    form.Unload();
    form.Load();
    EXPECT_FALSE(form.Layered());
    EXPECT_EQ(form.Opacity(), 255);
}

TEST_F(FormsTest, PopupMenuIsRecorded) {
    forms::Menu* seen = nullptr;
    ui.onPopup = [&](forms::Menu& m, forms::Menu*) { seen = &m; };
    App().PopupMenu(form.mnuFile, &form.mnuOpen);
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(ui.popups[0].defaultItem, &form.mnuOpen);
    EXPECT_EQ(seen, &form.mnuFile);
}

}  // namespace
}  // namespace formstest

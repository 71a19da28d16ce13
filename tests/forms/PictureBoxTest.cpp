// The picture box: the pointer in its own twips, Click after the left release, AutoSize.
#include <gtest/gtest.h>

#include <memory>

#include "forms/Headless.h"
#include "platform/Picture.h"
#include "support/PlatformSandbox.h"

namespace {

using forms::Design;

class PictureForm : public forms::Form {
public:
    PictureForm() : Form("frmPicture", Design().Caption("Picture").At(0, 0, 6000, 4000)) {}
    forms::PictureBox picView{*this, "picView", Design().At(3000, 0, 1500, 1500)};
};

class PictureBoxTest : public ::testing::Test {
protected:
    PictureBoxTest() { forms::App().SetBackend(&ui); }
    ~PictureBoxTest() override {
        form.Unload();
        forms::App().Reset();
        forms::App().SetBackend(nullptr);
    }
    forms::HeadlessBackend ui;
    PictureForm form;
    forms::PictureBox& pic() { return form.picView; }
};

}  // namespace

TEST_F(PictureBoxTest, MouseEventsAndClickAfterTheLeftRelease) {
    std::vector<std::string> events;
    auto& pic = form.picView;
    auto record = [&](const char* what) {
        return [&events, what](int button, int, float x, float y) {
            events.push_back(std::string(what) + " " + std::to_string(button) + " " + std::to_string(int(x)) + "," +
                             std::to_string(int(y)));
        };
    };
    pic.onMouseDown = record("down");
    pic.onMouseMove = record("move");
    pic.onMouseUp = record("up");
    pic.onClick = [&] { events.push_back("click"); };

    pic.PressMouse(forms::vbLeftButton, 0, 10, 20);
    pic.MoveMouse(forms::vbLeftButton, 0, 2000, -5);   // held: outside the box too
    pic.ReleaseMouse(forms::vbLeftButton, 0, 30, 40);
    pic.PressMouse(forms::vbRightButton, 0, 1, 1);
    pic.ReleaseMouse(forms::vbRightButton, 0, 1, 1);
    pic.PressMouse(forms::vbLeftButton, 0, 1, 1);
    pic.ReleaseMouse(forms::vbLeftButton, 0, 1600, 1);   // released outside: no click
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 10,20", "move 1 2000,-5", "up 1 30,40", "click", "down 2 1,1",
                                                "up 2 1,1", "down 1 1,1", "up 1 1600,1"}));
}

TEST_F(PictureBoxTest, AutoSizeTakesThePicturesSizeNowAndLater) {
    std::shared_ptr<plat::Picture> a, b;
    {
        testsupport::PlatformSandbox box;
        testsupport::WriteFile(box.programHost + "/a.bmp", testsupport::Bitmap(20, 10));
        testsupport::WriteFile(box.programHost + "/b.bmp", testsupport::Bitmap(7, 30));
        a = plat::Picture::Load(box.programWin + "\\a.bmp");
        b = plat::Picture::Load(box.programWin + "\\b.bmp");
    }
    ASSERT_TRUE(a && b);
    pic().SetPicture(a);
    EXPECT_EQ(pic().Width(), 1500) << "cut off while AutoSize is off";
    pic().SetAutoSize(true);
    EXPECT_EQ(pic().Width(), 300);
    EXPECT_EQ(pic().Height(), 150);
    pic().SetPicture(b);
    EXPECT_EQ(pic().Width(), 105);
    EXPECT_EQ(pic().Height(), 450);
    EXPECT_EQ(pic().Left(), 3000) << "the box keeps its place";
    pic().SetAutoSize(false);
    pic().SetPicture(a);
    EXPECT_EQ(pic().Width(), 105);
    form.Unload();
    EXPECT_FALSE(pic().AutoSize()) << "the next load starts from the design";
}

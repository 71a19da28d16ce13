// Text box selection and locking: positions in characters with CR LF counting two, clamped to
// the text, and a text kept exactly as given.

#include "TestForm.h"

namespace formstest {
namespace {

TEST_F(FormsTest, TextBoxSelectionCountsCharactersAndIsClampedToTheText) {
    TestForm f;
    forms::TextBox& t = f.txtName;
    t.SetText("\xC3\xA9" "b\r\ncd\rx\ny");   // é b CR LF c d CR x LF y: 10 characters
    EXPECT_EQ(t.Text(), "\xC3\xA9" "b\r\ncd\rx\ny");
    struct Case {
        long start, length;
        long gotStart, gotLength;
        const char* selected;
    };
    for (const Case& c : {Case{4, 2, 4, 2, "cd"}, Case{1, 3, 1, 3, "b\r\n"}, Case{0, 1, 0, 1, "\xC3\xA9"},
                          Case{8, 99, 8, 2, "\ny"}, Case{99, 5, 10, 0, ""}, Case{-3, -1, 0, 0, ""}}) {
        t.SetSelStart(c.start);
        t.SetSelLength(c.length);
        EXPECT_EQ(t.SelStart(), c.gotStart) << c.start;
        EXPECT_EQ(t.SelLength(), c.gotLength) << c.start;
        EXPECT_EQ(t.SelText(), c.selected) << c.start;
    }

    t.SetSelLength(2);
    t.SetSelStart(5);   // a new start empties the selection
    EXPECT_EQ(t.SelLength(), 0);
    t.SetSelLength(1);
    t.SetText("other");
    EXPECT_EQ(t.SelStart(), 0);
    EXPECT_EQ(t.SelLength(), 0);
}

TEST_F(FormsTest, TheUsersEditKeepsTheCaretAndALockedBoxStaysLocked) {
    TestForm f;
    int changes = 0;
    f.txtName.onChange = [&] { ++changes; };
    f.txtName.UserEdited("design texts", 12, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.txtName.SelStart(), 12);
    f.txtName.UserSelected(2, 4);
    EXPECT_EQ(f.txtName.SelText(), "sign");
    EXPECT_EQ(changes, 1);

    EXPECT_TRUE(f.txtView.Locked());
    EXPECT_FALSE(f.txtName.Locked());
    f.txtView.SetLocked(false);
    f.Unload();
    EXPECT_TRUE(f.txtView.Locked());   // back to its design at the next load
}

}  // namespace
}  // namespace formstest

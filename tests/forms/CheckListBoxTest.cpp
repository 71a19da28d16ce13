// The check-box list's event order and the drop-down list style of the combo box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Headless.h"

namespace {

using forms::Design;

class ListsForm : public forms::Form {
public:
    ListsForm() : Form("frmLists", Design().Caption("Lists").At(0, 0, 4000, 3000)) {
        lstTicks.onClick = [this] { log.push_back("click " + std::to_string(lstTicks.ListIndex())); };
        lstTicks.onItemCheck = [this](int row) {
            log.push_back("check " + std::to_string(row) + (lstTicks.Checked(row) ? " on" : " off"));
        };
        cboPick.onClick = [this] { log.push_back("pick " + cboPick.Text()); };
        cboPick.onChange = [this] { log.push_back("change"); };
    }
    forms::CheckListBox lstTicks{*this, "lstTicks", Design().At(0, 0, 2000, 1500)};
    forms::ComboBox cboPick{*this, "cboPick", Design().At(0, 1600, 2000, 315).DropDownList()};
    std::vector<std::string> log;
};

class CheckListBoxTest : public ::testing::Test {
protected:
    CheckListBoxTest() {
        forms::App().Reset();
        forms::App().SetBackend(&ui);
        for (const char* row : {"a", "b", "c"}) form.lstTicks.AddItem(row);
    }
    ~CheckListBoxTest() override {
        forms::App().Reset();
        forms::App().SetBackend(nullptr);
    }
    std::vector<bool> Ticks() {
        std::vector<bool> out;
        for (int r = 0; r < form.lstTicks.ListCount(); ++r) out.push_back(form.lstTicks.Checked(r));
        return out;
    }
    forms::HeadlessBackend ui;
    ListsForm form;
};

TEST_F(CheckListBoxTest, ATickMakesItsRowCurrentThenRaisesItemCheckSeeingTheNewTick) {
    form.lstTicks.SetChecked(2, true);
    form.lstTicks.SetChecked(2, true);     // the tick it has: nothing
    form.lstTicks.SetChecked(2, false);
    form.lstTicks.SetChecked(5, true);     // no such row: nothing
    EXPECT_EQ(form.log, (std::vector<std::string>{"click 2", "check 2 on", "click 2", "check 2 off"}));
    EXPECT_EQ(form.lstTicks.ListIndex(), 2);
}

TEST_F(CheckListBoxTest, TicksStayWithTheirRows) {
    form.lstTicks.SetChecked(1, true);
    form.lstTicks.AddItem("first", 0);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, false}));
    form.lstTicks.RemoveItem(0);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
    form.lstTicks.InsertRows({{1, "x"}, {3, "y"}});
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, false, false}));
    form.lstTicks.RemoveItem(3);
    form.lstTicks.RemoveItem(1);
    form.lstTicks.Clear();
    form.lstTicks.AddItem("new");
    EXPECT_EQ(Ticks(), std::vector<bool>{false});
    form.Unload();
    EXPECT_EQ(form.lstTicks.ListCount(), 0) << "unloading throws rows and ticks away";
}

TEST_F(CheckListBoxTest, AClickHandlerThatEmptiesTheListStopsTheTick) {
    form.lstTicks.onClick = [this] { form.lstTicks.Clear(); };
    form.lstTicks.SetChecked(1, true);
    EXPECT_EQ(form.lstTicks.ListCount(), 0);
    EXPECT_TRUE(form.log.empty());
}

TEST_F(CheckListBoxTest, DropDownListPicksTheFirstRowOfTheTextInAnyCase) {
    for (const char* row : {"Bzn", "Sod", "SOD"}) form.cboPick.AddItem(row);
    form.cboPick.SetText("sod");
    EXPECT_EQ(form.cboPick.Text(), "Sod");
    EXPECT_EQ(form.cboPick.ListIndex(), 1);
    form.cboPick.SetText("typed");         // no such row: the pick stays
    EXPECT_EQ(form.cboPick.Text(), "Sod");
    form.cboPick.SetListIndex(0);
    EXPECT_EQ(form.cboPick.Text(), "Bzn");
    EXPECT_EQ(form.log, (std::vector<std::string>{"pick Sod", "pick Bzn"}));
}

}  // namespace

// List and combo box rows: sorting, explicit positions, selection and its click.

#include "TestForm.h"

namespace formstest {
namespace {

using Rows_t = std::vector<std::string>;

TEST_F(FormsTest, SortedListOrdersRowsIgnoringCase) {
    struct Case { const char* name; Rows_t added, expected; };
    const Case cases[] = {
        {"case ignored", {"beta", "Alpha", "gamma", "ALPHA2"}, {"Alpha", "ALPHA2", "beta", "gamma"}},
        {"equal texts keep their order", {"mod", "MOD", "Mod"}, {"mod", "MOD", "Mod"}},
        {"digits and brackets first", {"Zed", "(Corvane Directory)", "2nd", "abc"}, {"(Corvane Directory)", "2nd", "abc", "Zed"}},
        {"underscore before letters", {"AB", "A_B"}, {"A_B", "AB"}},
        {"blank-led rows first", {"b", "    addon"}, {"    addon", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.lstMods.Clear();
        for (const auto& r : c.added) form.lstMods.AddItem(r);
        EXPECT_EQ(Rows(form.lstMods), c.expected);
    }
}

TEST_F(FormsTest, UnsortedListAppends) {
    for (const char* r : {"b", "a", "c"}) form.lstPlain.AddItem(r);
    EXPECT_EQ(Rows(form.lstPlain), (Rows_t{"b", "a", "c"}));
}

TEST_F(FormsTest, InsertAtIndexGoesThereEvenInASortedList) {
    for (const char* r : {"alpha", "beta", "gamma"}) form.lstMods.AddItem(r);
    form.lstMods.AddItem("    zz addon", 1);
    form.lstMods.AddItem("zzz", 0);
    form.lstMods.AddItem("end", form.lstMods.ListCount());
    EXPECT_EQ(Rows(form.lstMods), (Rows_t{"zzz", "alpha", "    zz addon", "beta", "gamma", "end"}));
}

TEST_F(FormsTest, RowsInsertedTogetherLandAsOneAtATimeWithTheSelection) {
    using Inserts = std::vector<std::pair<int, std::string>>;
    struct Case { const char* name; Rows_t rows; int selected; Inserts inserts; };
    const Case cases[] = {
        {"below each of several rows", {"a", "b", "c"}, 1, {{1, "a1"}, {2, "a2"}, {4, "b1"}, {6, "c1"}}},
        {"at the selected row's place", {"a", "b"}, 1, {{1, "x"}}},
        {"first and past the end", {"a", "b"}, 0, {{0, "x"}, {3, "y"}, {9, "z"}}},
        {"into an empty list", {}, -1, {{0, "x"}, {1, "y"}}},
        {"no selection", {"a", "b"}, -1, {{1, "x"}}},
    };
    int clicks = 0;
    form.lstMods.onClick = [&] { ++clicks; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.lstPlain.Clear();
        form.lstMods.Clear();
        for (const auto& r : c.rows) {
            form.lstPlain.AddItem(r);
            form.lstMods.AddItem(r, form.lstMods.ListCount());
        }
        form.lstPlain.SetListIndex(c.selected);
        form.lstMods.SetListIndex(c.selected);
        clicks = 0;
        for (const auto& [index, text] : c.inserts) form.lstPlain.AddItem(text, index);
        form.lstMods.InsertRows(c.inserts);
        EXPECT_EQ(Rows(form.lstMods), Rows(form.lstPlain));
        EXPECT_EQ(form.lstMods.ListIndex(), form.lstPlain.ListIndex());
        EXPECT_EQ(clicks, 0);
    }
    form.lstMods.onClick = nullptr;
}

TEST_F(FormsTest, RowsAddedTogetherLandAsOneAtATimeWithTheSelection) {
    using Inserts = std::vector<std::pair<int, std::string>>;
    struct Case { const char* name; bool sorted; Rows_t rows; Inserts placed; int selected; Rows_t added; };
    const Case cases[] = {
        {"into an empty sorted list", true, {}, {}, -1, {"beta", "Alpha", "mod", "MOD", "A_B", "AB", "mod"}},
        {"after rows of an equal key", true, {"alpha", "gamma"}, {}, 1, {"Gamma", "beta", "ALPHA", "zeta"}},
        {"a row placed out of order", true, {"a", "c"}, {{0, "zz"}}, 2, {"b", "d", "zzz"}},
        {"an unsorted list appends", false, {"b", "a"}, {}, 0, {"c", "a"}},
    };
    int clicks = 0;
    for (auto* list : {&form.lstMods, &form.lstPlain}) list->onClick = [&] { ++clicks; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::ListBox& list = c.sorted ? form.lstMods : form.lstPlain;
        auto start = [&] {
            list.Clear();
            for (const auto& r : c.rows) list.AddItem(r);
            list.InsertRows(c.placed);
            list.SetListIndex(c.selected);
            clicks = 0;
        };
        start();
        for (const auto& text : c.added) list.AddItem(text);
        const Rows_t oneAtATime = Rows(list);
        const std::string selected = list.Text();
        start();
        list.AddItems(c.added);
        EXPECT_EQ(Rows(list), oneAtATime);
        EXPECT_EQ(list.Text(), selected);
        EXPECT_EQ(clicks, 0);
    }
    for (auto* list : {&form.lstMods, &form.lstPlain}) list->onClick = nullptr;
}

TEST_F(FormsTest, SelectionFollowsItsRowWhenRowsComeAndGoAbove) {
    for (const char* r : {"a", "b", "c"}) form.lstPlain.AddItem(r);
    int clicks = 0;
    form.lstPlain.onClick = [&] { ++clicks; };
    form.lstPlain.SetListIndex(1);
    form.lstPlain.AddItem("first", 0);
    EXPECT_EQ(form.lstPlain.Text(), "b");
    form.lstPlain.AddItem("after", 3);
    form.lstPlain.RemoveItem(0);
    EXPECT_EQ(form.lstPlain.ListIndex(), 1);
    EXPECT_EQ(form.lstPlain.Text(), "b");
    EXPECT_EQ(clicks, 1);
    form.lstPlain.RemoveItem(1);   // the selected row itself
    EXPECT_EQ(form.lstPlain.ListIndex(), -1);
    EXPECT_EQ(form.lstPlain.Text(), "");
}

TEST_F(FormsTest, SelectingARowAlwaysClicksAndDeselectingNever) {
    for (const char* r : {"a", "b"}) form.lstPlain.AddItem(r);
    std::vector<int> clicked;
    form.lstPlain.onClick = [&] { clicked.push_back(form.lstPlain.ListIndex()); };
    form.lstPlain.SetListIndex(1);
    form.lstPlain.SetListIndex(1);
    form.lstPlain.SetListIndex(-1);
    form.lstPlain.SetListIndex(2);    // past the end: ignored
    form.lstPlain.SetListIndex(-5);
    EXPECT_EQ(clicked, (std::vector<int>{1, 1}));
    EXPECT_EQ(form.lstPlain.ListIndex(), -1);
}

TEST_F(FormsTest, SettingTheTextSelectsTheFirstRowOfExactlyThatText) {
    for (const char* r : {"x", "dup", "Dup", "dup"}) form.lstPlain.AddItem(r);
    int clicks = 0;
    form.lstPlain.onClick = [&] { ++clicks; };
    form.lstPlain.SetText("dup");
    EXPECT_EQ(form.lstPlain.ListIndex(), 1);
    form.lstPlain.SetText("Dup");
    EXPECT_EQ(form.lstPlain.ListIndex(), 2);
    form.lstPlain.SetText("DUP");       // no such row: the selection stays, no click
    form.lstPlain.SetText("");
    EXPECT_EQ(form.lstPlain.ListIndex(), 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(FormsTest, RowTextOutsideTheListIsEmpty) {
    form.lstPlain.AddItem("only");
    EXPECT_EQ(form.lstPlain.List(0), "only");
    for (int i : {-1, 1, 100}) EXPECT_EQ(form.lstPlain.List(i), "") << i;
    EXPECT_EQ(form.lstPlain.Text(), "");   // nothing selected
    form.lstPlain.RemoveItem(5);           // ignored
    EXPECT_EQ(form.lstPlain.ListCount(), 1);
}

TEST_F(FormsTest, ClearEmptiesRowsSelectionAndScroll) {
    for (int i = 0; i < 30; ++i) form.lstPlain.AddItem("row" + std::to_string(i));
    form.lstPlain.SetListIndex(20);
    form.lstPlain.SetTopIndex(15);
    form.lstPlain.Clear();
    EXPECT_EQ(form.lstPlain.ListCount(), 0);
    EXPECT_EQ(form.lstPlain.ListIndex(), -1);
    EXPECT_EQ(form.lstPlain.TopIndex(), 0);
}

TEST_F(FormsTest, ComboBoxTextFollowsTheChosenRow) {
    for (const char* r : {"b", "a"}) form.cboMod.AddItem(r);
    int clicks = 0, changes = 0;
    form.cboMod.onClick = [&] { ++clicks; };
    form.cboMod.onChange = [&] { ++changes; };
    form.cboMod.SetListIndex(1);
    EXPECT_EQ(form.cboMod.Text(), "b");
    form.cboMod.SetText("a");
    EXPECT_EQ(form.cboMod.ListIndex(), 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(changes, 1);
    form.cboMod.SetText("typed");       // no such row: the edit text only
    EXPECT_EQ(form.cboMod.Text(), "typed");
    EXPECT_EQ(form.cboMod.ListIndex(), 0);
    form.cboMod.Clear();
    EXPECT_EQ(form.cboMod.Text(), "");
}

TEST_F(FormsTest, DropDownListTextIsOnlyEverTheChosenRow) {
    for (const char* r : {"Alpha", "    Extra"}) form.cboList.AddItem(r);
    int clicks = 0, changes = 0;
    form.cboList.onClick = [&] { ++clicks; };
    form.cboList.onChange = [&] { ++changes; };
    form.cboList.SetText("typed");
    EXPECT_EQ(form.cboList.Text(), "");
    EXPECT_EQ(form.cboList.ListIndex(), -1);
    form.cboList.SetText("    Extra");
    EXPECT_EQ(form.cboList.ListIndex(), 1);
    form.cboList.SetText("Alph");
    EXPECT_EQ(form.cboList.Text(), "    Extra");
    EXPECT_EQ(form.cboList.ListIndex(), 1);
    form.cboList.SetText("");
    EXPECT_EQ(form.cboList.Text(), "");
    EXPECT_EQ(form.cboList.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace formstest

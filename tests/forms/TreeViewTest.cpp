// The tree view, and tool tips, on the headless backend.
#include <gtest/gtest.h>

#include "forms/Headless.h"
#include "forms/TreeView.h"

namespace {

using forms::Design;

class TreeForm : public forms::Form {
public:
    TreeForm() : Form("frmTree", Design().Caption("Tree").At(0, 0, 6000, 4000)) {}
    forms::TreeView tvwFolders{*this, "tvwFolders", Design().At(0, 0, 3000, 4000).ToolTip("Folders")};
};

class TreeViewTest : public ::testing::Test {
protected:
    TreeViewTest() { forms::App().SetBackend(&ui); }
    ~TreeViewTest() override {
        form.Unload();
        forms::App().Reset();
        forms::App().SetBackend(nullptr);
    }
    forms::HeadlessBackend ui;
    TreeForm form;
    forms::TreeView& tree() { return form.tvwFolders; }
};

}  // namespace

TEST_F(TreeViewTest, AddRefusesTakenKeysAndMissingParents) {
    struct Step {
        const char* parent;
        const char* key;
        bool added;
    };
    const Step steps[] = {
        {"", "Root", true},       {"Root", "a", true},  {"ROOT", "b", true},   // parents by key in any case
        {"Root", "A", false},     {"", "root", false},  {"nobody", "c", false},
        {"Root", "", false},      {"b", "b1", true},
    };
    for (const auto& s : steps) EXPECT_EQ(tree().Add(s.parent, s.key, std::string("text ") + s.key), s.added) << s.key;
    ASSERT_EQ(tree().NodeCount(), 4);
    EXPECT_EQ(tree().Parent(tree().IndexOf("B1")), tree().IndexOf("b"));
    EXPECT_EQ(tree().FullPath(tree().IndexOf("b1")), "text Root\\text b\\text b1");
    EXPECT_EQ(tree().FullPath(-1), "");

    tree().Clear();
    EXPECT_EQ(tree().NodeCount(), 0);
    EXPECT_TRUE(tree().Add("", "a", "again"));
}

TEST_F(TreeViewTest, ClicksSelectAndRaiseAlsoOnTheSelectedNode) {
    tree().Add("", "r", "r");
    tree().Add("r", "c", "c");
    std::vector<int> clicked;
    int doubles = 0;
    tree().onNodeClick = [&](int node) { clicked.push_back(node); };
    tree().onDblClick = [&] { ++doubles; };
    tree().ClickNode(1);
    tree().ClickNode(1);
    tree().DblClick();
    EXPECT_EQ(clicked, (std::vector<int>{1, 1}));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(tree().SelectedIndex(), 1);

    EXPECT_TRUE(tree().BeginLabelEdit()) << "allowed when nobody refuses";
    tree().onBeforeLabelEdit = [](bool& cancel) { cancel = true; };
    EXPECT_FALSE(tree().BeginLabelEdit());

    tree().SetExpanded(0, true);
    EXPECT_TRUE(tree().Expanded(0));
    tree().SetExpanded(0, false);
    EXPECT_FALSE(tree().Expanded(0));
    tree().Clear();
    EXPECT_EQ(tree().SelectedIndex(), -1);
}

TEST_F(TreeViewTest, ToolTipsTakeTheirDesignValueAtEachLoad) {
    EXPECT_EQ(tree().ToolTipText(), "Folders");
    tree().SetToolTipText("");
    EXPECT_EQ(tree().ToolTipText(), "");
    form.Unload();
    EXPECT_EQ(tree().ToolTipText(), "Folders");
}


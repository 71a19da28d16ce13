// The Qt backend on Qt's offscreen platform: a form of the test's own drawn as real widgets,
// real input events fed back to the model, model changes shown without echoing back.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "forms/Forms.h"
#include "gui/Controls.h"
#include "gui/Convert.h"
#include "gui/FormWindow.h"
#include "gui/Handle.h"
#include "gui/QtBackend.h"
#include "inspect/frmAnalyzer.h"
#include "library/Program.h"
#include "library/frmAbout.h"
#include "library/frmChanges.h"
#include "library/frmEditModInfo.h"
#include "library/frmInstalledMods.h"
#include "library/frmOptions.h"
#include "library/frmReadme.h"
#include "library/frmSelector.h"
#include "support/HostFiles.h"
#include "support/Sandbox.h"

// Qt's own hook for test key presses (QtTest's key clicks use it): the focused widget may
// claim the key, else the menu shortcuts of the active window get it, as with a real key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace {

using namespace forms;

// One QApplication for the whole run, gone before the program's statics are (Qt's own
// globals must outlive it).
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { backend = std::make_unique<gui::QtBackend>(argc, argv); }
    void TearDown() override { backend.reset(); }
    static inline std::unique_ptr<gui::QtBackend> backend;

private:
    int argc = 1;
    char name[9] = "test_gui";
    char* argv[2] = {name, nullptr};
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class TestForm : public Form {
public:
    TestForm() : Form("frmTest", Design().Caption("Test window").At(1500, 1200, 4500, 3000)) {
        lstItems.onClick = [this] { clicks.push_back(lstItems.ListIndex()); };
        lstItems.onKeyPress = [this](int& key) { keys.push_back(key); };
        lstItems.onMouseDown = [this](int button, int shift, Twips x, Twips y) {
            mouseDowns.emplace_back(button, shift, x, y);
        };
        cmdGo.onClick = [this] { ++goClicks; };
        lblHint.onClick = [this] { ++labelClicks; };
        txtName.onChange = [this] { ++textChanges; };
        chkOn.onClick = [this] { ++checkClicks; };
        sldLevel.onChange = [this] { ++sliderChanges; };
        dirFolders.onChange = [this] { ++folderChanges; };
        menuFile.onClick = [this] { ++dropDowns; };
        menuOpen.onClick = [this] { ++opens; };
        menuChange.onClick = [this] { ++changes; };
    }

    ListBox lstItems{*this, "lstItems", Design().At(150, 300, 2400, 1500)};
    CommandButton cmdGo{*this, "cmdGo", Design().Caption("&Go").At(2700, 300, 1200, 375).Default()};
    CommandButton cmdStop{*this, "cmdStop", Design().Caption("&Stop").At(2700, 2550, 1200, 375)};
    Label lblHint{*this, "lblHint", Design().Caption("Click me").At(150, 1800, 1500, 150)};
    TextBox txtName{*this, "txtName", Design().At(150, 1950, 2400, 285)};
    CheckBox chkOn{*this, "chkOn", Design().Caption("On").At(2700, 900, 1200, 255)};
    Slider sldLevel{*this, "sldLevel", Design().At(2700, 1350, 1500, 450).Range(0, 100)};
    DirListBox dirFolders{*this, "dirFolders", Design().At(150, 2400, 2400, 600)};
    ComboBox cboKind{*this, "cboKind", Design().At(2700, 2100, 1500, 315).Sorted()};
    ListBox lstSorted{*this, "lstSorted", Design().At(0, 0, 1215, 255).Hidden().Sorted()};
    Menu menuFile{*this, "menuFile", Design().Caption("&File")};
    Menu menuOpen{*this, "menuOpen", Design().Caption("&Open").Shortcut("Ctrl+O").In(menuFile)};
    Menu menuSep{*this, "menuSep", Design().Caption("-").In(menuFile)};
    Menu menuTicked{*this, "menuTicked", Design().Caption("&Ticked").Checked().In(menuFile)};
    Menu menuSecret{*this, "menuSecret", Design().Caption("&Secret").Hidden().In(menuFile)};
    Menu menuChange{*this, "menuChange", Design().Caption("C&hange folder").Shortcut("Ctrl+H").In(menuFile)};

    std::vector<int> clicks, keys;
    std::vector<std::tuple<int, int, Twips, Twips>> mouseDowns;
    int goClicks = 0, labelClicks = 0, textChanges = 0, checkClicks = 0, sliderChanges = 0, folderChanges = 0;
    int dropDowns = 0, opens = 0, changes = 0;

protected:
    void Form_Load() override {
        for (const char* row : {"Alpha", "Beta", "Gamma"}) lstItems.AddItem(row);
    }
};

// A second window over the test window.
class ToolForm : public Form {
public:
    ToolForm() : Form("frmTool", Design().Caption("Tool window").At(3000, 2400, 3000, 1500)) {}
    CommandButton cmdClose{*this, "cmdClose", Design().Caption("Close").At(150, 150, 1200, 375)};
};

template <class W>
W* WidgetOf(const Control& c) {
    return qobject_cast<W*>(gui::ObjectOf(c));
}

QStringList ModelRows(const ListControl& c) {
    QStringList rows;
    for (int i = 0; i < c.ListCount(); ++i) rows << QString::fromStdString(c.List(i));
    return rows;
}

QStringList WidgetRows(const QListWidget* view) {
    QStringList rows;
    for (int i = 0; i < view->count(); ++i) rows << view->item(i)->text();
    return rows;
}

QStringList WidgetRows(const QComboBox* box) {
    QStringList rows;
    for (int i = 0; i < box->count(); ++i) rows << box->itemText(i);
    return rows;
}

// As the change detector fills its list every second: the mods (in reverse, so that a sorted
// list sorts them), then each mod's addons inserted under it.
void FillLikeTheDetector(ListControl& list, int mods) {
    list.Clear();
    for (int m = mods; m >= 1; --m) list.AddItem("Mod " + std::to_string(m));
    for (int i = 0; i < list.ListCount(); ++i) {
        if (!list.List(i).starts_with("Mod")) continue;
        for (const char* addon : {"Addon C", "Addon B", "Addon A"}) list.AddItem(std::string("   ") + addon, i + 1);
    }
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent e(type, at, target->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void Click(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(target, QEvent::MouseButtonPress, at, button);
    Mouse(target, QEvent::MouseButtonRelease, at, button);
}

void Key(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

// A key press as the windowing system delivers it: menu shortcuts see it before the focused
// widget does, and only in the active window. X gives Ctrl+H the text of Backspace.
void SystemKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (qt_sendShortcutOverrideEvent(target, 0, key, modifiers, text)) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
}

class QtBackendTest : public ::testing::Test {
protected:
    QtBackendTest() {
        App().SetBackend(QtEnvironment::backend.get());
        form.Show();
        QCoreApplication::processEvents();
        window = gui::QtBackend::WindowOf(form);
        list = WidgetOf<QListWidget>(form.lstItems);
    }
    ~QtBackendTest() override {
        form.Unload();
        QCoreApplication::processEvents();   // the unloaded window is deleted
    }

    testsupport::Sandbox sandbox;
    TestForm form;
    gui::FormWindow* window = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(QtBackendTest, DrawsTheFormAndItsControlsAtFifteenTwipsAPixel) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window->windowTitle(), "Test window");
    EXPECT_EQ(window->client()->size(), QSize(300, 200));
    EXPECT_GT(window->height(), 200) << "the menu bar lies above the client area";
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(100, 80));
    EXPECT_EQ(list->geometry(), QRect(10, 20, 160, 100));
    auto* go = WidgetOf<QPushButton>(form.cmdGo);
    EXPECT_EQ(go->geometry(), QRect(180, 20, 80, 25));
    EXPECT_EQ(go->text(), "&Go");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "Gamma");

    // A shrink step of one twip moves nothing; a whole pixel does.
    const int height = window->height();
    form.SetHeight(form.Height() - 1);
    EXPECT_EQ(window->height(), height);
    form.SetHeight(form.Height() - 14);
    EXPECT_EQ(window->height(), height - 1);
    form.lstItems.Move(300, 450, 1500, 750);
    EXPECT_EQ(list->geometry(), QRect(20, 30, 100, 50));
    form.cmdGo.SetVisible(false);
    EXPECT_TRUE(go->isHidden());
}

TEST_F(QtBackendTest, ModelChangesShowInTheWidgetsWithoutRaisingModelEvents) {
    form.lstItems.AddItem("Delta");
    form.lstItems.AddItem("First", 0);
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(0)->text(), "First");
    EXPECT_EQ(list->item(4)->text(), "Delta");
    EXPECT_TRUE(form.clicks.empty());

    form.lstItems.SetListIndex(2);   // the model raises its click once; the widget adds none
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(form.clicks, std::vector<int>{2});
    form.lstItems.RemoveItem(0);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentRow(), form.lstItems.ListIndex());
    form.lstItems.SetListIndex(-1);
    EXPECT_TRUE(list->selectedItems().isEmpty());

    form.cmdGo.SetCaption("&Run");
    EXPECT_EQ(WidgetOf<QPushButton>(form.cmdGo)->text(), "&Run");
    form.cmdStop.SetDefault(true);
    EXPECT_TRUE(WidgetOf<QPushButton>(form.cmdStop)->isDefault());
    EXPECT_FALSE(WidgetOf<QPushButton>(form.cmdGo)->isDefault());
    form.txtName.SetText("abc");
    EXPECT_EQ(WidgetOf<QLineEdit>(form.txtName)->text(), "abc");
    form.chkOn.SetValue(1);
    EXPECT_TRUE(WidgetOf<QCheckBox>(form.chkOn)->isChecked());
    form.sldLevel.SetValue(40);
    EXPECT_EQ(WidgetOf<QSlider>(form.sldLevel)->value(), 40);
    EXPECT_EQ(std::tie(form.textChanges, form.checkClicks, form.sliderChanges, form.goClicks),
              std::make_tuple(1, 1, 1, 0));
    EXPECT_EQ(form.clicks.size(), 1u);

    form.lstItems.Clear();
    EXPECT_EQ(list->count(), 0);

    form.SetLayered(true);
    form.SetOpacity(51);
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 0.2);
    form.SetLayered(false);
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    EXPECT_FALSE(App().LayeredWindowsAvailable()) << "offscreen shows no opacity";
}

TEST_F(QtBackendTest, ListKeysScrollingAndRightPressesReachTheListsHandlers) {
    list->setFocus();
    Key(list, Qt::Key_Return, "\r");
    Key(list, Qt::Key_Backspace, "\b");
    Key(list, Qt::Key_G, "g");
    EXPECT_EQ(form.keys, (std::vector<int>{13, 8, 'g'}));
    EXPECT_EQ(form.goClicks, 0) << "Enter on the list does not also press the default button";

    Key(WidgetOf<QLineEdit>(form.txtName), Qt::Key_Return, "\r");
    EXPECT_EQ(form.goClicks, 1) << "Enter elsewhere presses the default button";

    const int before = form.lstItems.ListIndex();
    const size_t clicksBefore = form.clicks.size();
    Click(list->viewport(), QPoint(5, 30), Qt::RightButton);
    ASSERT_EQ(form.mouseDowns.size(), 1u);
    EXPECT_EQ(form.mouseDowns[0], std::make_tuple(int(vbRightButton), 0, 75, 450));
    EXPECT_EQ(form.lstItems.ListIndex(), before) << "a right press does not select";
    EXPECT_EQ(form.clicks.size(), clicksBefore);

    // The model's top row (a right press counts rows from it) follows the real one.
    for (int i = 0; i < 30; ++i) form.lstItems.AddItem("Row " + std::to_string(i));
    QCoreApplication::processEvents();   // the list lays its rows out
    list->verticalScrollBar()->setValue(5);
    EXPECT_EQ(form.lstItems.TopIndex(), 5);
    form.lstItems.SetTopIndex(10);
    EXPECT_EQ(list->verticalScrollBar()->value(), 10);
    EXPECT_EQ(form.clicks.size(), clicksBefore);
}

TEST_F(QtBackendTest, KeysWithAShortcutGoToTheMenusAndOtherKeysToTheFocusedList) {
    ASSERT_EQ(QApplication::activeWindow(), window);
    list->setFocus();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } keys[] = {
        {Qt::Key_H, Qt::ControlModifier, "\b"},   // the menu item's shortcut
        {Qt::Key_J, Qt::ControlModifier, "\n"},   // no shortcut: its control character
        {Qt::Key_1, Qt::ControlModifier, "1"},    // no letter: nothing
        {Qt::Key_G, Qt::AltModifier, "g"},
        {Qt::Key_Return, Qt::NoModifier, "\r"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b"},
        {Qt::Key_G, Qt::ShiftModifier, "G"},
    };
    for (const auto& k : keys) SystemKey(list, k.key, k.modifiers, k.text);
    EXPECT_EQ(form.changes, 1);
    EXPECT_EQ(form.keys, (std::vector<int>{10, 13, 8, 'G'}));
    EXPECT_EQ(form.goClicks, 0);
}

TEST_F(QtBackendTest, TheWindowUnderAToolWindowGetsTheKeyboardWhenItCloses) {
    ToolForm tool;
    gui::FormWindow* toolWindow = nullptr;
    QWidget* activeOverTool = nullptr;
    tool.cmdClose.onClick = [&] { tool.Hide(); };
    QTimer::singleShot(0, [&] {
        toolWindow = gui::QtBackend::WindowOf(tool);
        QCoreApplication::processEvents();
        activeOverTool = QApplication::activeWindow();
        WidgetOf<QPushButton>(tool.cmdClose)->click();
    });
    tool.Show(ShowMode::Modal);
    EXPECT_EQ(activeOverTool, toolWindow);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window);

    tool.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), gui::QtBackend::WindowOf(tool));
    tool.Unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window);
    list->setFocus();
    SystemKey(list, Qt::Key_H, Qt::ControlModifier, "\b");
    EXPECT_EQ(form.changes, 1);
    EXPECT_TRUE(form.keys.empty());
}

TEST_F(QtBackendTest, UserInputOnTheRealWidgetsReachesTheModel) {
    Click(list->viewport(), list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(form.lstItems.ListIndex(), 1);
    EXPECT_EQ(form.clicks, std::vector<int>{1});

    auto* text = WidgetOf<QLineEdit>(form.txtName);
    text->setFocus();
    Key(text, Qt::Key_X, "x");
    EXPECT_EQ(form.txtName.Text(), "x");
    EXPECT_EQ(form.textChanges, 1);

    Click(WidgetOf<QCheckBox>(form.chkOn), QPoint(5, 8));
    EXPECT_EQ(form.chkOn.Value(), 1);
    EXPECT_EQ(form.checkClicks, 1);

    Click(WidgetOf<QPushButton>(form.cmdGo), QPoint(10, 10));
    EXPECT_EQ(form.goClicks, 1);

    Click(WidgetOf<QLabel>(form.lblHint), QPoint(5, 5));
    EXPECT_EQ(form.labelClicks, 1);
}

TEST_F(QtBackendTest, MenusShowTheModelsItemsAndRaiseTheirClicks) {
    QMenu* file = gui::MenuOf(form.menuFile);
    ASSERT_NE(file, nullptr);
    QAction* open = gui::ActionOf(form.menuOpen);
    EXPECT_EQ(open->text(), "&Open");
    EXPECT_EQ(open->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_TRUE(gui::ActionOf(form.menuSep)->isSeparator());
    EXPECT_FALSE(gui::ActionOf(form.menuSecret)->isVisible());
    QAction* ticked = gui::ActionOf(form.menuTicked);
    EXPECT_TRUE(ticked->isChecked());

    file->popup(QPoint(0, 0));
    EXPECT_EQ(form.dropDowns, 1) << "a menu raises its click as it drops down";
    file->hide();
    open->trigger();
    EXPECT_EQ(form.opens, 1);
    ticked->trigger();   // its handler leaves the tick as it is: the model decides
    EXPECT_TRUE(ticked->isChecked());
    form.menuTicked.SetChecked(false);
    EXPECT_FALSE(ticked->isChecked());
}

TEST_F(QtBackendTest, MessageBoxesOfferTheStylesButtonsAndAnswerWithThePressedOne) {
    struct Case {
        int style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton byDefault;
        QMessageBox::StandardButton pressed;   // NoButton: Enter, the default button
        MsgBoxResult answer;
    };
    const Case cases[] = {
        {vbAbortRetryIgnore | vbExclamation, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Abort, QMessageBox::Retry, vbRetry},
        {vbAbortRetryIgnore, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort,
         QMessageBox::Ignore, vbIgnore},
        {vbAbortRetryIgnore, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort,
         QMessageBox::NoButton, vbAbort},
        {vbYesNo | vbExclamation | vbDefaultButton2, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         QMessageBox::NoButton, vbNo},
    };
    for (const Case& c : cases) {
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->standardButtons();
            shownDefault = box->standardButton(box->defaultButton());
            (c.pressed == QMessageBox::NoButton ? box->defaultButton() : box->button(c.pressed))->click();
        });
        EXPECT_EQ(App().MsgBox("Something went wrong.", c.style, "Error!"), c.answer) << c.style;
        EXPECT_EQ(shown, c.buttons) << c.style;
        EXPECT_EQ(shownDefault, c.byDefault) << c.style;
    }
}

TEST_F(QtBackendTest, ADropDownListCannotBeTypedInto) {
    ToolForm tool;
    ComboBox cboList{tool, "cboList", Design().At(150, 600, 1500, 315).DropDownList()};
    tool.Show();
    QCoreApplication::processEvents();
    for (const char* row : {"Alpha", "Beta"}) cboList.AddItem(row);
    auto* box = WidgetOf<QComboBox>(cboList);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    int clicks = 0;
    cboList.onClick = [&] { ++clicks; };
    box->setCurrentIndex(1);
    emit box->activated(1);
    EXPECT_EQ(cboList.Text(), "Beta");
    EXPECT_EQ(clicks, 1);
    cboList.SetText("");
    EXPECT_EQ(box->currentIndex(), -1);
    tool.Unload();
}

TEST_F(QtBackendTest, AModalShowReturnsWhenTheFormIsHidden) {
    Qt::WindowModality whileShown = Qt::NonModal;
    QTimer::singleShot(0, [&] {
        whileShown = window->windowModality();
        form.Hide();
    });
    form.Show(ShowMode::Modal);
    EXPECT_EQ(whileShown, Qt::ApplicationModal);
    EXPECT_FALSE(form.Visible());
}

TEST_F(QtBackendTest, TheOpenFileDialogStartsInItsFolderAndTakesANameThatIsNotThere) {
    QString startedIn;
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        startedIn = dialog->directory().canonicalPath();
        mode = dialog->fileMode();
        dialog->selectFile("not there.txt");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start(10);
    const std::string chosen =
        App().OpenFileDialog("Select directory", "Folders|", {sandbox.gameWin + "\\", false});
    EXPECT_EQ(startedIn, QDir(QString::fromStdString(sandbox.gameHost)).canonicalPath());
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_EQ(chosen, sandbox.gameWin + "\\not there.txt");
}

TEST_F(QtBackendTest, AFormClosedFromItsOwnButtonIsThrownAwayAfterTheHandler) {
    QPointer<QWidget> drawn = window;
    form.cmdGo.onClick = [this] {
        form.Unload();
        QCoreApplication::processEvents();   // a fade would let events run here
    };
    Click(WidgetOf<QPushButton>(form.cmdGo), QPoint(10, 10));
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_TRUE(drawn && drawn->isHidden()) << "still on the stack while the handler ran";
    QCoreApplication::processEvents();
    EXPECT_FALSE(drawn);
}

TEST_F(QtBackendTest, FolderListShowsTheAncestorsAndSubFoldersAndOpensOnDoubleClick) {
    testsupport::MakeDirs(sandbox.Game("odf"));
    testsupport::MakeDirs(sandbox.Game("Maps"));
    testsupport::WriteFile(sandbox.Game("readme.txt"), "not a folder");
    ASSERT_TRUE(form.dirFolders.SetPath(R"(C:\Games\Corvane)"));
    auto* view = WidgetOf<QListWidget>(form.dirFolders);
    QStringList rows;
    for (int i = 0; i < view->count(); ++i) rows << view->item(i)->text().trimmed();
    EXPECT_EQ(rows, (QStringList{"C:\\", "Games", "Corvane", "Maps", "odf"}));
    EXPECT_EQ(view->currentRow(), 2);
    EXPECT_EQ(form.folderChanges, 1);

    const QPoint at = view->visualItemRect(view->item(4)).center();
    Click(view->viewport(), at);
    Mouse(view->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    Mouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(form.dirFolders.Path(), R"(C:\Games\Corvane\odf)");
    EXPECT_EQ(form.folderChanges, 2);
    EXPECT_EQ(view->item(view->currentRow())->text().trimmed(), "odf");
}

}  // namespace

namespace {

TEST_F(QtBackendTest, AListChangedWhileNotDrawnShowsTheModelsRowsOnceDrawn) {
    auto* sorted = WidgetOf<QListWidget>(form.lstSorted);
    auto* combo = WidgetOf<QComboBox>(form.cboKind);
    const struct {
        const char* what;
        ListControl& model;
        std::function<void(bool)> draw;
        std::function<QStringList()> rows;
        std::function<int()> selected;
    } cases[] = {
        {"a hidden list", form.lstSorted, [this](bool on) { form.lstSorted.SetVisible(on); },
         [sorted] { return WidgetRows(sorted); }, [sorted] { return sorted->currentRow(); }},
        {"a list of a hidden form", form.lstItems, [this](bool on) { on ? form.Show() : form.Hide(); },
         [this] { return WidgetRows(list); }, [this] { return list->currentRow(); }},
        {"a combo box of a hidden form", form.cboKind, [this](bool on) { on ? form.Show() : form.Hide(); },
         [combo] { return WidgetRows(combo); }, [combo] { return combo->currentIndex(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.draw(false);
        const QStringList before = c.rows();
        FillLikeTheDetector(c.model, 40);
        c.model.RemoveItem(5);
        c.model.SetListIndex(7);
        EXPECT_EQ(c.rows(), before) << "not drawn: the widget is left as it was";

        c.draw(true);
        EXPECT_EQ(c.rows(), ModelRows(c.model));
        EXPECT_EQ(c.selected(), 7);
        c.model.AddItem("Mod 0");
        EXPECT_EQ(c.rows(), ModelRows(c.model)) << "drawn: row changes show at once";
    }
    EXPECT_EQ(combo->currentText(), QString::fromStdString(form.cboKind.Text()));
    form.lstSorted.SetVisible(false);
}

TEST_F(QtBackendTest, RowChangesInADrawnListKeepItsRowsInStepWithoutRebuildingThem) {
    form.lstItems.SetListIndex(1);
    const QPersistentModelIndex gamma(list->model()->index(2, 0));
    const std::function<void()> changes[] = {
        [this] { form.lstItems.AddItem("First", 0); },
        [this] { form.lstItems.AddItem("Last"); },
        [this] { form.lstItems.AddItem("Middle", 3); },
        [this] { form.lstItems.RemoveItem(0); },
        [this] { form.lstItems.RemoveItem(form.lstItems.ListCount() - 1); },
        [this] { form.lstItems.AddItem("End", form.lstItems.ListCount()); },
    };
    for (const auto& change : changes) {
        change();
        ASSERT_EQ(WidgetRows(list), ModelRows(form.lstItems));
        EXPECT_EQ(list->currentRow(), form.lstItems.ListIndex()) << "the selection moves with its row";
    }
    ASSERT_TRUE(gamma.isValid()) << "single changes do not rebuild the rows";
    EXPECT_EQ(gamma.data().toString(), "Gamma");

    FillLikeTheDetector(form.lstItems, 25);
    EXPECT_EQ(WidgetRows(list), ModelRows(form.lstItems));
    FillLikeTheDetector(form.cboKind, 25);
    EXPECT_EQ(WidgetRows(WidgetOf<QComboBox>(form.cboKind)), ModelRows(form.cboKind));

    form.lstItems.SetListIndex(3);
    form.lstItems.InsertRows({{0, "Top"}, {2, "Between"}, {30, "Bottom"}});
    EXPECT_EQ(WidgetRows(list), ModelRows(form.lstItems)) << "rows inserted together";
    EXPECT_EQ(list->currentRow(), form.lstItems.ListIndex());
}

// Multi-line text boxes: a viewer with both scroll bars and a locked one.
class TextForm : public Form {
public:
    TextForm() : Form("frmText", Design().Caption("Text window").At(1500, 1200, 4500, 3000)) {}
    TextBox txtView{*this, "txtView", Design().At(60, 60, 4300, 2000).MultiLine().Scroll(ScrollBars::Both)};
    TextBox txtLocked{*this, "txtLocked", Design().At(60, 2100, 4300, 600).MultiLine().Locked()};
};

class QtTextBoxTest : public ::testing::Test {
protected:
    QtTextBoxTest() {
        App().SetBackend(QtEnvironment::backend.get());
        form.Show();
        QCoreApplication::processEvents();
        view = WidgetOf<QPlainTextEdit>(form.txtView);
        locked = WidgetOf<QPlainTextEdit>(form.txtLocked);
    }
    ~QtTextBoxTest() override { form.Unload(); }
    TextForm form;
    QPlainTextEdit* view = nullptr;
    QPlainTextEdit* locked = nullptr;
};

TEST_F(QtTextBoxTest, TwentyThousandLinesInOneAssignmentWithTheSelectionOnTheRightLine) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    std::string text;
    long start = 0;
    for (int i = 0; i < 20000; ++i) {
        if (i == 15000) start = static_cast<long>(text.size());   // ASCII: bytes are characters
        text += "line " + std::to_string(i) + " = \"value\"\r\n";
    }
    form.txtView.SetText(text);
    EXPECT_EQ(view->blockCount(), 20001);
    form.txtView.SetFocus();
    form.txtView.SetSelStart(start);
    form.txtView.SetSelLength(12);   // "line 15000 =": a CR LF counts two before it
    EXPECT_EQ(view->textCursor().selectedText(), "line 15000 =");
    EXPECT_EQ(view->textCursor().blockNumber(), 15000);
    EXPECT_EQ(form.txtView.Text(), text) << "the text is kept as given until edited";
}

TEST_F(QtTextBoxTest, TheUsersSelectionAndTypingReachTheModelAndALockedBoxRefusesKeys) {
    form.txtView.SetText("ab\r\ncd\rx");
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(4);   // after "c" in the widget, where the line break counts one
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    EXPECT_EQ(form.txtView.SelStart(), 5);
    EXPECT_EQ(form.txtView.SelText(), "d");
    EXPECT_EQ(form.txtView.Text(), "ab\r\ncd\rx") << "selecting is no edit";

    view->setFocus();
    Key(view, Qt::Key_Z, "z");
    EXPECT_EQ(form.txtView.Text(), "ab\r\ncz\r\nx") << "an edit gives every line a CR LF";
    EXPECT_EQ(form.txtView.SelStart(), 6);

    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->isReadOnly());
    form.txtLocked.SetText("fixed");
    locked->setFocus();
    Key(locked, Qt::Key_Q, "q");
    EXPECT_EQ(form.txtLocked.Text(), "fixed");
    form.txtLocked.SetLocked(false);
    EXPECT_FALSE(locked->isReadOnly());
}

TEST_F(QtBackendTest, ShowingAShownWindowBringsItToTheFront) {
    ToolForm tool;
    tool.Show();
    QCoreApplication::processEvents();
    form.SetFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), window);
    tool.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), gui::QtBackend::WindowOf(tool));
    tool.Unload();
}

class LinkForm : public Form {
public:
    LinkForm() : Form("frmLink", Design().Caption("Links").At(1500, 1200, 3000, 1500)) {
        lblLink.onClick = [this] { ++linkClicks; };
        lblPlain.onClick = [this] { ++plainClicks; };
    }
    LinkLabel lblLink{*this, "lblLink", Design().Caption("mail@example.org").At(150, 150, 1800, 195)};
    Label lblPlain{*this, "lblPlain", Design().Caption("plain").At(150, 450, 1800, 195)};
    Line linSeparator{*this, "linSeparator", Design().At(150, 900, 2700, 30)};
    Line linDark{*this, "linDark", Design().At(150, 1050, 2700, 15), Line::Shade::Shadow};
    int linkClicks = 0, plainClicks = 0;
};

TEST_F(QtBackendTest, LinkLabelsLookLikeLinksAndLabelsTakeClicks) {
    LinkForm links;
    links.Show();
    QCoreApplication::processEvents();
    auto* link = WidgetOf<QLabel>(links.lblLink);
    auto* plain = WidgetOf<QLabel>(links.lblPlain);
    ASSERT_TRUE(link && plain);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(plain->font().underline());
    Click(link, {5, 5});
    Click(plain, {5, 5});
    EXPECT_EQ(links.linkClicks, 1);
    EXPECT_EQ(links.plainClicks, 1);
    links.lblLink.SetEnabled(false);
    Click(link, {5, 5});
    EXPECT_EQ(links.linkClicks, 1) << "a disabled label takes no click";

    auto* separator = WidgetOf<QFrame>(links.linSeparator);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->frameShape(), QFrame::HLine);
    EXPECT_EQ(separator->geometry(), QRect(10, 60, 180, 2));
    ASSERT_NE(WidgetOf<QFrame>(links.linDark), nullptr);
    EXPECT_EQ(WidgetOf<QFrame>(links.linDark)->height(), 1);
    links.Unload();
}

// A form loaded hidden (asking its Visible loads it) gets its window when first shown: the
// window shows what the model got in the meantime, and copying it raises no event.
TEST(QtHiddenFormTest, AWindowMadeAtItsFirstShowShowsWhatTheModelGotMeanwhile) {
    testsupport::Sandbox sandbox;
    App().SetBackend(QtEnvironment::backend.get());
    TestForm form;
    ASSERT_FALSE(form.Visible());
    EXPECT_EQ(gui::QtBackend::WindowOf(form), nullptr) << "no widgets while hidden";

    form.SetCaption("Changed while hidden");
    form.Move(600, 450, form.Width() + 300, form.Height());
    FillLikeTheDetector(form.lstItems, 40);
    form.lstItems.SetListIndex(7);
    form.lstItems.SetTopIndex(5);
    form.cboKind.AddItem("Kind B");
    form.cboKind.AddItem("Kind A");
    form.cboKind.SetListIndex(1);
    form.txtName.SetText("typed by code");
    form.txtName.SetFocus();
    form.chkOn.SetValue(1);
    form.sldLevel.SetValue(40);
    form.cmdStop.SetEnabled(false);
    form.cmdGo.SetCaption("&Run");
    form.lblHint.SetVisible(false);
    form.menuTicked.SetChecked(false);
    form.menuSecret.SetVisible(true);
    ASSERT_TRUE(App().LockWindowUpdate(form.hWnd()));
    const std::vector<int> clicks = form.clicks;
    const auto events = std::make_tuple(form.textChanges, form.checkClicks, form.sliderChanges, form.goClicks);
    EXPECT_EQ(clicks, std::vector<int>{7});

    form.Show();
    QCoreApplication::processEvents();
    gui::FormWindow* window = gui::QtBackend::WindowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Changed while hidden");
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(window->client()->width(), 320);
    auto* list = WidgetOf<QListWidget>(form.lstItems);
    EXPECT_EQ(WidgetRows(list), ModelRows(form.lstItems));
    EXPECT_EQ(list->currentRow(), 7);
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->verticalScrollBar()->value(), 5);
    auto* combo = WidgetOf<QComboBox>(form.cboKind);
    EXPECT_EQ(WidgetRows(combo), ModelRows(form.cboKind));
    EXPECT_EQ(combo->currentText(), "Kind B");
    auto* name = WidgetOf<QLineEdit>(form.txtName);
    EXPECT_EQ(name->text(), "typed by code");
    EXPECT_EQ(window->focusWidget(), name);
    EXPECT_TRUE(WidgetOf<QCheckBox>(form.chkOn)->isChecked());
    EXPECT_EQ(WidgetOf<QSlider>(form.sldLevel)->value(), 40);
    EXPECT_FALSE(WidgetOf<QPushButton>(form.cmdStop)->isEnabled());
    EXPECT_EQ(WidgetOf<QPushButton>(form.cmdGo)->text(), "&Run");
    EXPECT_TRUE(WidgetOf<QLabel>(form.lblHint)->isHidden());
    EXPECT_FALSE(gui::ActionOf(form.menuTicked)->isChecked());
    EXPECT_TRUE(gui::ActionOf(form.menuSecret)->isVisible());
    EXPECT_FALSE(window->updatesEnabled()) << "the update lock taken while hidden holds";
    App().LockWindowUpdate(0);
    EXPECT_TRUE(window->updatesEnabled());

    EXPECT_EQ(form.clicks, clicks) << "showing the selection is no click";
    EXPECT_EQ(std::make_tuple(form.textChanges, form.checkClicks, form.sliderChanges, form.goClicks), events);
    form.Unload();
    QCoreApplication::processEvents();
}

TEST(QtHiddenFormTest, AWindowNeverShownUnloadsAndComesBackFromItsDesign) {
    testsupport::Sandbox sandbox;
    App().SetBackend(QtEnvironment::backend.get());
    TestForm form;
    const auto windows = QApplication::topLevelWidgets().size();
    form.Load();
    form.SetCaption("Never shown");
    FillLikeTheDetector(form.lstItems, 3);
    form.lstItems.SetListIndex(2);
    form.SetLayered(true);
    form.SetOpacity(0);
    form.Refresh();
    form.lstItems.Refresh();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_TRUE(form.Unload());
    EXPECT_FALSE(form.IsLoaded());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);

    form.Show();
    QCoreApplication::processEvents();
    gui::FormWindow* window = gui::QtBackend::WindowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Test window");
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    EXPECT_EQ(WidgetRows(WidgetOf<QListWidget>(form.lstItems)), QStringList({"Alpha", "Beta", "Gamma"}));
    form.Unload();
    QCoreApplication::processEvents();
}

// A timer works while its window is hidden, so its form's window cannot wait for a show.
class TimerForm : public Form {
public:
    explicit TimerForm(bool running)
        : Form("frmTimer", Design().Caption("Timer").At(0, 0, 1500, 1500)),
          timTick{*this, "timTick", running ? Design().Interval(1) : Design().Interval(1).Disabled()} {
        timTick.onTimer = [this] { ++ticks; };
    }
    Timer timTick;
    int ticks = 0;
};

TEST(QtHiddenFormTest, TheTimersOfAHiddenFormTick) {
    App().SetBackend(QtEnvironment::backend.get());
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "running from its design" : "started after the load");
        TimerForm form(running);
        form.Load();
        if (!running) form.timTick.SetEnabled(true);
        QElapsedTimer clock;
        clock.start();
        while (form.ticks < 2 && clock.elapsed() < 5000) {
            QThread::msleep(2);
            QCoreApplication::processEvents();
        }
        EXPECT_GE(form.ticks, 2);
        EXPECT_FALSE(form.Visible());
        form.Unload();
        QCoreApplication::processEvents();
    }
}

// The whole tool on Qt: the options, help, About and Changes windows open as real windows
// with the tool's icon.
TEST(QtToolWindowsTest, OptionsHelpAboutAndChangesOpen) {
    testsupport::Sandbox sb;
    library::NewRun();
    App().SetBackend(QtEnvironment::backend.get());
    library::Start();
    library::FrmSelector& main = library::frmSelector();
    for (Menu* item : {&main.menuManagerOptions, &main.menuHelpViewReadme, &main.menuHelpAbout, &main.menuHelpChanges})
        item->Click();
    QCoreApplication::processEvents();
    for (Form* f : std::initializer_list<Form*>{&library::frmOptions(), &library::frmReadme(), &library::frmAbout(),
                                                &library::frmChanges()}) {
        gui::FormWindow* w = gui::QtBackend::WindowOf(*f);
        ASSERT_NE(w, nullptr) << f->Name();
        EXPECT_TRUE(w->isVisible()) << f->Name();
        EXPECT_FALSE(w->windowIcon().isNull()) << f->Name();
        f->Unload();
    }
    EXPECT_EQ(WidgetOf<QLabel>(library::frmAbout().lblVersion), nullptr) << "unloaded";
    // The main window's own closing ends the program: its windows and those it loaded hidden
    // are taken from the screen without their closing handlers.
    for (Form* f : App().LoadedForms()) QtEnvironment::backend->FormUnloaded(*f);
    QCoreApplication::processEvents();
}

// The start-up loads the ModInfo editor, the analyzer and the installed-mods window hidden;
// opened later, each shows what the start-up put into it.
TEST(QtToolWindowsTest, TheWindowsLoadedHiddenAtStartShowTheirContentWhenOpened) {
    testsupport::Sandbox sb;
    for (const char* mod : {"Alpha/Backup", "Alpha/Addon/Extra/Backup", "Beta"}) testsupport::MakeDirs(sb.Mods(mod));
    library::NewRun();
    App().SetBackend(QtEnvironment::backend.get());
    library::Start();
    library::FrmSelector& main = library::frmSelector();
    auto& editor = library::frmEditModInfo();
    auto& analyzer = inspect::frmAnalyzer();
    auto& installed = library::frmInstalledMods();
    for (Form* f : std::initializer_list<Form*>{&editor, &analyzer, &installed}) {
        ASSERT_TRUE(f->IsLoaded()) << f->Name();
        EXPECT_EQ(gui::QtBackend::WindowOf(*f), nullptr) << f->Name() << ": no widgets while hidden";
    }

    for (Menu* item : {&main.menuModEdit, &main.menuModAnalyzeMod, &main.menuManagerCheckInstalledMods}) item->Click();
    QCoreApplication::processEvents();
    for (Form* f : std::initializer_list<Form*>{&editor, &analyzer, &installed}) {
        gui::FormWindow* w = gui::QtBackend::WindowOf(*f);
        ASSERT_NE(w, nullptr) << f->Name();
        EXPECT_TRUE(w->isVisible()) << f->Name();
        EXPECT_EQ(w->windowTitle(), QString::fromStdString(f->Caption())) << f->Name();
    }
    auto* mods = WidgetOf<QListWidget>(installed.lstCurrentMods);
    EXPECT_EQ(WidgetRows(mods), QStringList({"Alpha", "    Extra"}));
    EXPECT_EQ(mods->currentRow(), installed.lstCurrentMods.ListIndex());
    EXPECT_EQ(WidgetRows(WidgetOf<QComboBox>(editor.cboMod)), ModelRows(editor.cboMod));
    EXPECT_EQ(WidgetOf<QComboBox>(editor.cboMod)->currentIndex(), editor.cboMod.ListIndex());
    EXPECT_EQ(WidgetOf<QLineEdit>(editor.txtAuthor)->text(), QString::fromStdString(editor.txtAuthor.Text()));
    auto* tree = WidgetOf<QTreeWidget>(analyzer.TreeViewer);
    ASSERT_NE(tree, nullptr);
    int nodes = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) ++nodes;
    EXPECT_EQ(nodes, analyzer.TreeViewer.NodeCount());
    EXPECT_GT(nodes, 0);

    for (Form* f : App().LoadedForms()) QtEnvironment::backend->FormUnloaded(*f);
    QCoreApplication::processEvents();
}

}  // namespace

namespace {

// A check-box list on the real widgets.
class TicksForm : public Form {
public:
    TicksForm() : Form("frmTicks", Design().Caption("Ticks").At(1500, 1200, 4500, 3000)) {
        lstTicks.onClick = [this] { log.push_back("click " + std::to_string(lstTicks.ListIndex())); };
        lstTicks.onItemCheck = [this](int row) {
            log.push_back("check " + std::to_string(row) + (lstTicks.Checked(row) ? " on" : " off"));
            if (refuse) lstTicks.SetChecked(row, false);
        };
    }
    CheckListBox lstTicks{*this, "lstTicks", Design().At(150, 150, 2400, 1500)};
    std::vector<std::string> log;
    bool refuse = false;

protected:
    void Form_Load() override {
        for (const char* row : {"Alpha", "Beta", "Gamma"}) lstTicks.AddItem(row);
    }
};

class QtListsTest : public ::testing::Test {
protected:
    QtListsTest() {
        App().SetBackend(QtEnvironment::backend.get());
        form.Show();
        QCoreApplication::processEvents();
        view = WidgetOf<QListWidget>(form.lstTicks);
    }
    ~QtListsTest() override {
        form.Unload();
        QCoreApplication::processEvents();
    }
    QPoint BoxOf(int row) const {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualItemRect(view->item(row));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (int r = 0; r < view->count(); ++r) out.push_back(view->item(r)->checkState() == Qt::Checked);
        return out;
    }

    testsupport::Sandbox sandbox;
    TicksForm form;
    QListWidget* view = nullptr;
};

TEST_F(QtListsTest, ABoxClickedOrSpaceAsksTheModelWhichDecides) {
    ASSERT_NE(view, nullptr);
    form.lstTicks.SetChecked(0, true);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    form.log.clear();

    Click(view->viewport(), BoxOf(1));
    EXPECT_TRUE(form.lstTicks.Checked(1));
    EXPECT_EQ(form.log.back(), "check 1 on");
    EXPECT_EQ(form.lstTicks.ListIndex(), 1);
    Key(view, Qt::Key_Space, " ");
    EXPECT_FALSE(form.lstTicks.Checked(1));
    EXPECT_EQ(form.log.back(), "check 1 off");

    form.refuse = true;
    Click(view->viewport(), BoxOf(2));
    EXPECT_FALSE(form.lstTicks.Checked(2));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

// A tick the model makes is drawn at once, also when it flips a box already shown.
TEST_F(QtListsTest, AModelTickIsDrawn) {
    ASSERT_NE(view, nullptr);
    auto box = [&] {
        QCoreApplication::processEvents();
        // What reached the window, not a fresh painting of the list.
        const QPoint at = view->viewport()->mapTo(view->window(), BoxOf(1));
        const QPixmap shown = view->screen()->grabWindow(view->window()->winId());
        return shown.copy(QRect(at - QPoint(4, 4), QSize(9, 9))).toImage();
    };
    const QImage unticked = box();
    form.lstTicks.SetChecked(1, true);
    const QImage ticked = box();
    EXPECT_NE(ticked, unticked);
    form.lstTicks.SetChecked(1, false);
    EXPECT_EQ(box(), unticked);
}

// The boxes follow the model's ticks through every kind of row edit, also those made while
// the list was hidden and only copied once it is shown again.
TEST_F(QtListsTest, TheBoxesFollowTheTicksThroughRowEditsAndRefills) {
    ASSERT_NE(view, nullptr);
    CheckListBox& list = form.lstTicks;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"tick", [&] { list.SetChecked(1, true); }},
        {"insert above", [&] { list.AddItem("Delta", 0); }},
        {"tick the new row", [&] { list.SetChecked(0, true); }},
        {"remove a ticked row", [&] { list.RemoveItem(2); }},
        {"several at once", [&] { list.AddItems({"Epsilon", "Zeta"}); }},
        {"untick", [&] { list.SetChecked(0, false); }},
        {"edits while hidden",
         [&] {
             form.Hide();
             list.SetChecked(3, true);
             list.RemoveItem(0);
             list.AddItem("Eta", 1);
             list.SetChecked(1, true);
             form.Show();
         }},
        {"cleared and filled",
         [&] {
             list.Clear();
             for (const char* row : {"A", "B", "C"}) list.AddItem(row);
             list.SetChecked(2, true);
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        QCoreApplication::processEvents();
        std::vector<bool> ticks;
        for (int r = 0; r < list.ListCount(); ++r) ticks.push_back(list.Checked(r));
        EXPECT_EQ(Shown(), ticks) << what;
        for (int r = 0; r < view->count(); ++r)
            EXPECT_TRUE(view->item(r)->data(Qt::CheckStateRole).isValid()) << what << ": row " << r << " has no box";
    }
}

}  // namespace
// ---- Tree view, picture-box pointer, rows under the pointer and tool tips -------------------

namespace {

class PointerForm : public Form {
public:
    PointerForm() : Form("frmPointer", Design().Caption("Pointer window").At(1500, 1200, 6000, 4500)) {
        tvwFolders.onNodeClick = [this](int node) { nodeClicks.push_back(node); };
        tvwFolders.onDblClick = [this] { ++doubleClicks; };
        tvwFolders.onBeforeLabelEdit = [this](bool& cancel) {
            ++editAsks;
            cancel = true;
        };
        picView.onMouseDown = [this](int b, int, float x, float y) { events.push_back(Event("down", b, x, y)); };
        picView.onMouseMove = [this](int b, int, float x, float y) {
            events.push_back(Event("move", b, x, y));
            if (b == vbLeftButton) picView.SetLeft(picView.Left() + 150);   // the box moves under the pointer
        };
        picView.onMouseUp = [this](int b, int, float x, float y) { events.push_back(Event("up", b, x, y)); };
        picView.onClick = [this] { events.push_back("click"); };
    }
    static std::string Event(const char* what, int button, float x, float y) {
        return std::string(what) + " " + std::to_string(button) + " " + std::to_string(int(x)) + "," + std::to_string(int(y));
    }

    TreeView tvwFolders{*this, "tvwFolders", Design().At(0, 0, 2400, 3000).ToolTip("The folders")};
    PictureBox picView{*this, "picView", Design().At(3000, 0, 1500, 1500)};
    ListBox lstRows{*this, "lstRows", Design().At(3000, 1500, 2400, 2900)};
    std::vector<int> nodeClicks;
    std::vector<std::string> events;
    int doubleClicks = 0, editAsks = 0;
};

class PointerQtTest : public ::testing::Test {
protected:
    PointerQtTest() {
        App().SetBackend(QtEnvironment::backend.get());
        form.Show();
        QCoreApplication::processEvents();
        tree = WidgetOf<QTreeWidget>(form.tvwFolders);
        picture = WidgetOf<QWidget>(form.picView);
        rows = WidgetOf<QListWidget>(form.lstRows);
    }
    ~PointerQtTest() override {
        form.Unload();
        QCoreApplication::processEvents();
    }
    testsupport::Sandbox sandbox;
    PointerForm form;
    QTreeWidget* tree = nullptr;
    QWidget* picture = nullptr;
    QListWidget* rows = nullptr;
};

}  // namespace

TEST_F(PointerQtTest, TreeShowsTheNodesAndReportsClicksExpandingAndEdits) {
    auto& t = form.tvwFolders;
    t.Add("", "Mods", "mods");
    t.Add("Mods", "A", "Alpha");
    t.Add("A", "odf0", "odf");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* mods = tree->topLevelItem(0);
    EXPECT_EQ(mods->text(0), "mods");
    ASSERT_EQ(mods->childCount(), 1);
    EXPECT_EQ(mods->child(0)->child(0)->text(0), "odf");
    EXPECT_EQ(tree->toolTip(), "The folders");

    tree->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.nodeClicks.empty()) << "the focus selects no node";
    t.SetExpanded(0, true);
    EXPECT_TRUE(mods->isExpanded());
    QTreeWidgetItem* alpha = mods->child(0);
    const QPoint at = tree->visualItemRect(alpha).center();
    Click(tree->viewport(), at);
    Click(tree->viewport(), at);   // the selected node again
    EXPECT_EQ(form.nodeClicks, (std::vector<int>{1, 1}));
    EXPECT_EQ(t.SelectedIndex(), 1);
    tree->collapseItem(mods);
    EXPECT_FALSE(t.Expanded(0));
    Key(tree, Qt::Key_F2);
    EXPECT_EQ(form.editAsks, 1);

    t.Clear();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(PointerQtTest, PictureBoxGetsPressMoveReleaseInItsTwipsAndAClickAfterTheLeftRelease) {
    ASSERT_NE(picture, nullptr);
    Mouse(picture, QEvent::MouseButtonPress, QPoint(10, 20), Qt::LeftButton);
    Mouse(picture, QEvent::MouseMove, QPoint(12, 20), Qt::LeftButton);
    Mouse(picture, QEvent::MouseButtonRelease, QPoint(4, 20), Qt::LeftButton);
    Click(picture, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(form.events, (std::vector<std::string>{"down 1 150,300", "move 1 180,300", "up 1 60,300", "click",
                                                     "down 2 75,75", "up 2 75,75"}));
    EXPECT_EQ(picture->geometry().left(), 210) << "moved by the handler";
}

TEST_F(PointerQtTest, RowUnderThePointerFromTheDrawnRowHeight) {
    for (int i = 0; i < 40; ++i) form.lstRows.AddItem("Row " + std::to_string(i));
    QCoreApplication::processEvents();
    ASSERT_NE(rows, nullptr);
    const int top20 = rows->visualItemRect(rows->item(20)).top();
    EXPECT_EQ(form.lstRows.RowAt(gui::ToTwips(top20)), 20) << "the classic 197.5 twips would say 19";
    EXPECT_EQ(form.lstRows.RowAt(gui::ToTwips(top20) - 15), 19);
    form.lstRows.Clear();
    form.lstRows.AddItem("only");
    QCoreApplication::processEvents();
    EXPECT_EQ(form.lstRows.RowAt(gui::ToTwips(40)), -1) << "below the last row";
}

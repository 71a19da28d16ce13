#pragma once
// A small form of the tests' own, and a fixture that runs it on a recording headless backend.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Headless.h"
#include "support/Rows.h"

namespace formstest {

using forms::Design;

class TestForm : public forms::Form {
public:
    TestForm() : Form("frmTest", Design().Caption("Test form").At(300, 200, 4000, 3000)) {}

    int loads = 0, activates = 0, queryUnloads = 0, unloads = 0;
    int lastUnloadMode = -1;
    bool refuseInQuery = false, refuseInUnload = false;
    std::string textSeenInLoad;
    int kept = 0;   // a member of the form: survives an unload

    forms::TextBox txtName{*this, "txtName", Design().Text("design text").At(60, 60, 2000, 285)};
    forms::TextBox txtView{*this, "txtView", Design().At(60, 400, 2000, 1200).MultiLine().Locked()};
    forms::CheckBox chkOption{*this, "chkOption", Design().Caption("Option").Value(1)};
    forms::Slider sldSpeed{*this, "sldSpeed", Design().Range(1, 30).Value(5)};
    forms::ListBox lstMods{*this, "lstMods", Design().Sorted()};
    forms::ListBox lstPlain{*this, "lstPlain", Design()};
    forms::ComboBox cboMod{*this, "cboMod", Design().Sorted()};
    forms::ComboBox cboList{*this, "cboList", Design().DropDownList()};
    forms::ProgressBar pgbPercent{*this, "pgbPercent", Design().Range(0, 100).Hidden()};
    forms::Timer timTick{*this, "timTick", Design().Interval(1000)};
    forms::CommandButton cmdCancel{*this, "cmdCancel", Design().Caption("&Cancel")};
    forms::CommandButton cmdOK{*this, "cmdOK", Design().Caption("&OK").Default()};

    forms::Menu mnuFile{*this, "mnuFile", Design().Caption("&File")};
    forms::Menu mnuOpen{*this, "mnuOpen", Design().Caption("&Open").Shortcut("Ctrl+O").In(mnuFile)};
    forms::Menu mnuSep{*this, "mnuSep", Design().Caption("-").In(mnuFile)};
    forms::Menu mnuRecent{*this, "mnuRecent", Design().Caption("&Recent").In(mnuFile)};
    forms::Menu mnuRecent1{*this, "mnuRecent1", Design().Caption("1 first").Checked().In(mnuRecent)};
    forms::Menu mnuHelp{*this, "mnuHelp", Design().Caption("&Help")};
    forms::Menu mnuAbout{*this, "mnuAbout", Design().Caption("&About").In(mnuHelp)};

protected:
    void Form_Load() override {
        ++loads;
        textSeenInLoad = txtName.Text();   // touching a control while loading must not load again
    }
    void Form_Activate() override { ++activates; }
    void Form_QueryUnload(bool& cancel, int unloadMode) override {
        ++queryUnloads;
        lastUnloadMode = unloadMode;
        cancel = refuseInQuery;
    }
    void Form_Unload(bool& cancel) override {
        ++unloads;
        cancel = refuseInUnload;
    }
};

// Records what the model tells the backend, as "name:prop" / "name:rows".
class RecordingBackend : public forms::HeadlessBackend {
public:
    std::vector<std::string> log;
    void ControlChanged(forms::Control& c, forms::Prop p) override {
        log.push_back(c.Name() + ":" + std::to_string(static_cast<int>(p)));
    }
    void RowsChanged(forms::Control& c, forms::RowChange) override { log.push_back(c.Name() + ":rows"); }
    void FormLoaded(forms::Form& f) override { log.push_back(f.Name() + ":loaded"); }
    void FormUnloaded(forms::Form& f) override { log.push_back(f.Name() + ":unloaded"); }
};

class FormsTest : public ::testing::Test {
protected:
    FormsTest() {
        forms::App().Reset();
        forms::App().SetBackend(&ui);
        forms::App().SetTitle("Corvane Tarvelle");   // as the program sets it
    }
    ~FormsTest() override {
        forms::App().Reset();
        forms::App().SetBackend(nullptr);
    }

    static std::vector<std::string> Rows(const forms::ListControl& l) { return testsupport::Rows(l); }

    RecordingBackend ui;
    TestForm form;
};

}  // namespace formstest

#pragma once
// Runs the tool on the headless backend inside a sandbox, as a user would meet it.

#include <gtest/gtest.h>

#include "forms/Headless.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/Rows.h"
#include "support/Sandbox.h"

namespace testsupport {

class ToolTest : public ::testing::Test {
protected:
    explicit ToolTest(bool withRegistry = true) : sb(withRegistry) {}
    ~ToolTest() override { library::NewRun(); }

    // A fresh run of the tool: its start-up runs to its end (a modal window at start-up goes
    // through sb.backend.onModal). True when the program is still running afterwards.
    bool Start() {
        library::NewRun();
        forms::App().SetBackend(&sb.backend);
        try {
            library::Start();
        } catch (const forms::ProgramEnded&) {
            return false;
        }
        return true;
    }

    library::FrmSelector& main() { return library::frmSelector(); }
    forms::HeadlessBackend& ui() { return sb.backend; }

    // Selects the row with exactly this text, as a click on it does.
    void Select(const std::string& row) { main().lstMods.SetText(row); }
    static std::vector<std::string> Rows(const forms::ListControl& l) { return testsupport::Rows(l); }

    Sandbox sb;
};

}  // namespace testsupport

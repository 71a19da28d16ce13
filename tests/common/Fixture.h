#pragma once
// A stand-in main window for the shared module, inside a sandbox on disk.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "support/Rows.h"
#include "support/Sandbox.h"

namespace commontest {

using forms::Design;

// Outer size 6000 x 4000 twips (client area plus the default frame of 120 x 450).
class TestMain : public modMisc::MainWindow {
public:
    TestMain() : MainWindow("frmSelector", Design().Caption("Tarvelle").At(0, 0, 5880, 3550)) {}

    forms::ListBox lstMods{*this, "lstMods", Design().At(0, 60, 3795, 4740)};
    forms::Menu menuSelector{*this, "menuSelector", Design().Caption("Mana&ger")};
    forms::Menu menuSmooth{*this, "menuManagerSmoothClose", Design().Caption("Smooth closing").Hidden().In(menuSelector)};
    forms::Menu smoothX{*this, "menuManagerSmoothClosingXAxis", Design().Caption("X Axis").Checked().In(menuSmooth)};
    forms::Menu smoothY{*this, "menuManagerSmoothClosingYAxis", Design().Caption("Y Axis").Checked().In(menuSmooth)};
    forms::Menu smoothSim{*this, "menuManagerSmoothClosingSimultaneous", Design().Caption("Simultaneous").In(menuSmooth)};
    forms::Menu smoothMainOnly{*this, "menuManagerSmoothClosingMainWindowOnly",
                               Design().Caption("Main window only").Checked().In(menuSmooth)};
    forms::Menu menuMod{*this, "menuMod", Design().Caption("&Mod")};
    forms::Menu menuHelp{*this, "menuHelp", Design().Caption("&Help")};

    forms::Menu& menuHelpItem() override { return menuHelp; }
    forms::Menu& menuSelectorItem() override { return menuSelector; }
    forms::Menu& menuModItem() override { return menuMod; }
    forms::Menu& SmoothXAxis() override { return smoothX; }
    forms::Menu& SmoothYAxis() override { return smoothY; }
    forms::Menu& SmoothSimultaneous() override { return smoothSim; }
    forms::Menu& SmoothMainWindowOnly() override { return smoothMainOnly; }
    forms::ListBox& ModList() override { return lstMods; }

    // What only the tool windows reach of the main window.
    forms::Label lblModsMaker{*this, "lblModsMaker", Design()};
    forms::Label lblModsDescription{*this, "lblModsDescription", Design()};
    forms::Label lblModsOtherHeading{*this, "lblModsOtherHeading", Design()};
    forms::Label lblModsOther{*this, "lblModsOther", Design()};
    forms::Label lblModsVersion{*this, "lblModsVersion", Design()};
    forms::CommandButton cmdRefresh{*this, "cmdRefresh", Design()};
    forms::CommandButton cmdInstallMod{*this, "cmdInstallMod", Design()};
    forms::CommandButton cmdUninstallMod{*this, "cmdUninstallMod", Design()};
    forms::Timer timRefreshModList{*this, "timRefreshModList", Design()};

    std::optional<std::string> SelectedModFolder() const override { return std::nullopt; }
    void lstModsClick() override {}
    forms::Label& ModsMakerLabel() override { return lblModsMaker; }
    forms::Label& ModsDescriptionLabel() override { return lblModsDescription; }
    forms::Label& ModsOtherHeadingLabel() override { return lblModsOtherHeading; }
    forms::Label& ModsOtherLabel() override { return lblModsOther; }
    forms::Label& ModsVersionLabel() override { return lblModsVersion; }
    forms::CommandButton& RefreshButton() override { return cmdRefresh; }
    forms::CommandButton& InstallButton() override { return cmdInstallMod; }
    forms::CommandButton& UninstallButton() override { return cmdUninstallMod; }
    forms::Timer& AutoRefreshTimer() override { return timRefreshModList; }
};

class CommonTest : public ::testing::Test {
protected:
    CommonTest() {
        main.ModSelectorDirectory = sb.programWin;
        main.CVDirectory = sb.gameWin;
        modMisc::SetMain(&main);
    }
    ~CommonTest() override { modMisc::SetMain(nullptr); }

    forms::HeadlessBackend& ui() { return sb.backend; }

    static std::vector<std::string> Rows(const forms::ListControl& list) { return testsupport::Rows(list); }
    static void Fill(forms::ListControl& list, const std::vector<std::string>& rows) {
        list.Clear();
        for (const auto& r : rows) list.AddItem(r);
    }

    testsupport::Sandbox sb;
    TestMain main;
};

}  // namespace commontest

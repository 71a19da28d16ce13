#pragma once
// The options window: auto refresh for this run, the four smooth-closing choices and the fade
// speed and intensity. Every choice but auto refresh is saved the moment it changes.

#include <cstdint>

#include "forms/Forms.h"

namespace library {

using forms::Design;

class FrmOptions : public forms::Form {
public:
    FrmOptions();

    // The fade intensity as it was when the window was loaded.
    std::uint8_t StartIntensity = 0;

    forms::CheckBox chkAutoRefresh{*this, "chkAutoRefresh", Design().Caption("Disable Auto Refresh").At(120, 120, 3000, 255)};
    forms::Frame frmSmoothClosing{*this, "frmSmoothClosing",
        Design().Caption("Smooth Closing (Win 98 and below only)").At(120, 480, 4560, 1020)};
    forms::CheckBox chkXAxis{*this, "chkXAxis", Design().Caption("X Axis").At(240, 780, 1695, 255)};
    forms::CheckBox chkYAxis{*this, "chkYAxis", Design().Caption("Y Axis").At(240, 1140, 1695, 255)};
    forms::CheckBox chkSimultaneous{*this, "chkSimultaneous", Design().Caption("Simultaneous").At(2400, 780, 2160, 255)};
    forms::CheckBox chkMainWindowOnly{*this, "chkMainWindowOnly",
        Design().Caption("Main window only").At(2400, 1140, 2160, 255)};
    forms::Label lblFadeSpeedInfo{*this, "lblFadeSpeedInfo",
        Design().Caption("Speed of fade during transitions (1 - 30)").At(120, 1620, 4560, 195)};
    forms::Slider sldFadeSpeed{*this, "sldFadeSpeed", Design().At(120, 1860, 4560, 435).Range(1, 30).Value(1)};
    forms::Label lblFadeLevelInfo{*this, "lblFadeLevelInfo",
        Design().Caption("Intensity of fade after transitions (50 - 255)").At(120, 2400, 4560, 195)};
    forms::Slider sldFadeIntensity{*this, "sldFadeIntensity", Design().At(120, 2640, 4560, 435).Range(50, 255).Value(50)};
    forms::CommandButton cmdTest{*this, "cmdTest", Design().Caption("Test Fade Speed and Intensity").At(120, 3180, 4560, 375)};

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    void chkAutoRefresh_Click();
    void SmoothClosingClick(forms::CheckBox& box, forms::Menu& item, const char* key);
    void sldFadeIntensity_Change();
    void sldFadeSpeed_Change();
    void cmdTest_Click();
    // A slider set from its setting; a stored value outside its range gives the default,
    // which is shown and saved.
    void LoadSlider(forms::Slider& slider, const char* key, int fallback, void (FrmOptions::*change)());
};

FrmOptions& frmOptions();

}  // namespace library

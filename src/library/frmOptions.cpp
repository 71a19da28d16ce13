#include "library/frmOptions.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "forms/Instance.h"
#include "library/Program.h"

namespace library {
namespace {

// Numbers are stored with a leading blank, as " 200".
std::string FadeNumber(int value) { return " " + std::to_string(value); }

}  // namespace

FrmOptions& frmOptions() { return forms::Instance<FrmOptions>(); }

FrmOptions::FrmOptions() : Form("frmOptions", Design().Caption("Options").At(5400, 3000, 4800, 3675)) {
    auto& main = modMisc::Main();
    chkAutoRefresh.onClick = [this] { chkAutoRefresh_Click(); };
    chkXAxis.onClick = [this, &main] { SmoothClosingClick(chkXAxis, main.SmoothXAxis(), modMisc::XAxisKey); };
    chkYAxis.onClick = [this, &main] { SmoothClosingClick(chkYAxis, main.SmoothYAxis(), modMisc::YAxisKey); };
    chkSimultaneous.onClick = [this, &main] {
        SmoothClosingClick(chkSimultaneous, main.SmoothSimultaneous(), modMisc::SimultaneousKey);
    };
    chkMainWindowOnly.onClick = [this, &main] {
        SmoothClosingClick(chkMainWindowOnly, main.SmoothMainWindowOnly(), modMisc::MainWindowOnlyKey);
    };
    sldFadeIntensity.onChange = [this] { sldFadeIntensity_Change(); };
    sldFadeSpeed.onChange = [this] { sldFadeSpeed_Change(); };
    cmdTest.onClick = [this] { cmdTest_Click(); };
}

void FrmOptions::Form_Load() {
    auto& main = modMisc::Main();
    chkAutoRefresh.SetValue(main.AutoRefreshTimer().Enabled() ? 0 : 1);
    // Each box that becomes ticked saves "True" for its choice again.
    chkXAxis.SetValue(main.SmoothXAxis().Checked() ? 1 : 0);
    chkYAxis.SetValue(main.SmoothYAxis().Checked() ? 1 : 0);
    chkSimultaneous.SetValue(main.SmoothSimultaneous().Checked() ? 1 : 0);
    chkMainWindowOnly.SetValue(main.SmoothMainWindowOnly().Checked() ? 1 : 0);
    SetIcon(main.Icon());
    LoadSlider(sldFadeIntensity, modMisc::IntensityKey, 237, &FrmOptions::sldFadeIntensity_Change);
    LoadSlider(sldFadeSpeed, modMisc::SpeedKey, 1, &FrmOptions::sldFadeSpeed_Change);
    StartIntensity = main.StoppedAt;
}

void FrmOptions::LoadSlider(forms::Slider& slider, const char* key, int fallback, void (FrmOptions::*change)()) {
    const double stored = std::nearbyint(modMisc::Val(modMisc::GetSetting(modMisc::FadeSection, key, std::to_string(fallback))));
    const bool outside = !(stored >= slider.Min() && stored <= slider.Max());
    const int value = outside ? fallback : static_cast<int>(stored);
    const bool changes = slider.Value() != value;
    slider.SetValue(value);   // runs the change handler when the value changes
    if (outside && !changes) (this->*change)();
}

void FrmOptions::chkAutoRefresh_Click() {
    // Lasts for this run only: nothing is saved.
    modMisc::Main().AutoRefreshTimer().SetEnabled(chkAutoRefresh.Value() == 0);
}

void FrmOptions::SmoothClosingClick(forms::CheckBox& box, forms::Menu& item, const char* key) {
    const bool ticked = box.Value() == 1;
    item.SetChecked(ticked);
    modMisc::SaveSetting(modMisc::SmoothClosingSection, key, ticked ? modMisc::TrueText : modMisc::FalseText);
}

void FrmOptions::sldFadeIntensity_Change() {
    auto& main = modMisc::Main();
    const int value = sldFadeIntensity.Value();
    int speed = 1;
    modMisc::FadeBetween(*this, main.StoppedAt, value, speed);   // the new intensity shows at once
    modMisc::SaveSetting(modMisc::FadeSection, modMisc::IntensityKey, FadeNumber(value));
    main.StoppedAt = static_cast<std::uint8_t>(value);
}

void FrmOptions::sldFadeSpeed_Change() {
    const int value = sldFadeSpeed.Value();
    modMisc::SaveSetting(modMisc::FadeSection, modMisc::SpeedKey, FadeNumber(value));
    modMisc::Main().StepSpeed = static_cast<std::uint8_t>(value);
}

void FrmOptions::cmdTest_Click() {
    modMisc::FadeOut(*this);
    std::uint8_t target = modMisc::Main().StoppedAt;
    modMisc::FadeIn(*this, target);
}

void FrmOptions::Form_QueryUnload(bool& cancel, int unloadMode) {
    // A failure stops the re-fading; the window closes all the same.
    modMisc::PassOver([&] {
        modMisc::FadeOut(*this);   // no shrink for this window
        // Windows faded to the old intensity move towards the new one. A copy: fading lets
        // events run, which may close windows; one closed meanwhile is passed over.
        const std::vector<forms::Form*> windows = forms::App().LoadedForms();
        for (forms::Form* w : windows) {
            if (!w->IsLoaded() || !w->Visible() || w->Name() == "frmOptions") continue;
            int speed = 7;
            modMisc::FadeBetween(*w, StartIntensity, modMisc::Main().StoppedAt, speed);
        }
    });
}

}  // namespace library

// Window effects: fading where windows can be layered, shrinking on close where they cannot.

#include <algorithm>
#include <cmath>

#include "common/modMisc.h"
#include "platform/Platform.h"

namespace modMisc {

namespace {

// The classic counted loop: level = from, from + step, ... while it has not passed `to`
// (upwards for a positive step, downwards for a negative one).
template <class Body>
void ForLevels(long from, long to, long step, Body body) {
    if (step == 0) return;
    for (long level = from; step > 0 ? level <= to : level >= to; level += step) body(static_cast<int>(level));
}

// One fade step: the opacity, then the window system's turn.
void FadeStep(forms::Form& window, int level) {
    SetTransparency(window, level);
    forms::DoEvents();
}

// A whole step from a product that may be huge or not a number (a main window of no area);
// a step past the byte range behaves as one just past it.
long WholeStep(double product) {
    if (std::isnan(product)) return 0;
    return static_cast<long>(std::clamp(std::floor(product), -256.0, 256.0));
}

void Repeat(long times, const std::function<void()>& body) {
    for (long i = 0; i < times; ++i) body();
}

}  // namespace

bool CheckIfApiExists(const std::string& procedure, const std::string& library) {
    // The one procedure the effects look up; the backend knows whether it can fade windows.
    const bool user32 = plat::EqualsNoCase(library, "user32") || plat::EqualsNoCase(library, "user32.dll");
    return user32 && procedure == "SetLayeredWindowAttributes" && forms::App().LayeredWindowsAvailable();
}

bool LayeredWindowsExist() {
    // Asked on every fade step: the names are made once.
    static const std::string procedure = "SetLayeredWindowAttributes", library = "user32";
    return CheckIfApiExists(procedure, library);
}

double AreaRatio(forms::Form& window) {
    MainWindow& main = Main();
    return (static_cast<double>(window.Width()) * window.Height()) /
           (static_cast<double>(main.Width()) * main.Height());
}

void SetTransparency(forms::Form& window, int level) {
    if (!LayeredWindowsExist()) return;
    (void)window.hWnd();   // asking for the handle loads the window, hidden
    window.SetLayered(true);
    window.SetOpacity(std::clamp(level, 0, 255));
}

void SetLayeredStyle(long hwnd, bool on) {
    if (forms::Form* window = forms::App().FormOf(hwnd)) window->SetLayered(on);
}

void FadeIn(forms::Form& window, std::uint8_t& target) {
    if (target == 0) target = 255;
    long step = WholeStep(AreaRatio(window) * Main().StepSpeed);
    if (step <= 0) step = 1;
    ForLevels(1, target, step, [&](int level) { FadeStep(window, level); });
}

void FadeOut(forms::Form& window, std::uint8_t& startLevel, std::uint8_t& endLevel) {
    if (endLevel == 0) endLevel = 1;
    if (startLevel == 0 && Main().StoppedAt != 0) startLevel = Main().StoppedAt;
    long step = WholeStep(-(AreaRatio(window) * Main().StepSpeed));
    if (step >= 0) step = -1;
    ForLevels(startLevel, endLevel, step, [&](int level) { FadeStep(window, level); });
}

void FadeOut(forms::Form& window) {
    std::uint8_t start = 0, end = 0;
    FadeOut(window, start, end);
}

void ShowFaded(forms::Form& window) {
    SetTransparency(window, 1);
    forms::DoEvents();
    window.Show();
    window.Refresh();
    std::uint8_t target = Main().StoppedAt;
    FadeIn(window, target);
}

void FadeBetween(forms::Form& window, int from, int to, int& speed) {
    if (speed == 0) speed = 10;
    const long direction = from > to ? -1 : 1;
    ForLevels(from, to, static_cast<long>(speed) * direction, [&](int level) { FadeStep(window, level); });
}

void SmoothClose(forms::Form& window) {
    if (LayeredWindowsExist()) return;
    const std::string caption = window.Caption();
    window.SetCaption(caption + " - Closing");
    SetLayeredStyle(window.hWnd(), false);
    if (window.State() == forms::WindowState::Normal) {
        MainWindow& main = Main();
        const bool xAxis = main.SmoothXAxis().Checked();
        const bool yAxis = main.SmoothYAxis().Checked();
        // The loops run their full count even once the window is at its smallest.
        auto shrinkHeight = [&] { window.SetHeight(window.Height() - 1); };
        auto shrinkWidth = [&] { window.SetWidth(window.Width() - 1); };
        if (!main.SmoothSimultaneous().Checked()) {
            if (yAxis) Repeat(window.Height(), [&] { shrinkHeight(); forms::DoEvents(); });
            if (xAxis) Repeat(window.Width(), [&] { shrinkWidth(); forms::DoEvents(); });
        } else {
            Repeat(std::max(window.Width(), window.Height()), [&] {
                if (yAxis) shrinkHeight();
                if (xAxis) shrinkWidth();
                forms::DoEvents();
            });
        }
    }
    window.SetCaption(caption);
}

void CloseEffects(forms::Form& window) {
    SmoothClose(window);
    FadeOut(window);
}

}  // namespace modMisc

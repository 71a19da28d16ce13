// The settings store as the tool uses it: the effect settings read at start-up and the
// addresses of the web pages and of reports.

#include <charconv>
#include <cmath>
#include <cctype>

#include "common/modMisc.h"
#include "platform/Platform.h"

namespace modMisc {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Placeholders until the sites' owners give their addresses.
struct LinkSetting {
    const char* key;
    const char* value;
};
constexpr LinkSetting LinkDefaults[] = {
    {FirstSiteKey, "Corvane &Fleet Command <https://fleet-command.example.org/>"},
    {SecondSiteKey, "Corvane &Universe <https://universe.example.org/>"},
    {LanthornKey, "https://lanthorn.example.org/"},
    {ReportAddressKey, "reports@example.org"},
};

std::string LinkDefault(const std::string& key) {
    for (const auto& d : LinkDefaults)
        if (key == d.key) return d.value;
    return {};
}

void ReadCheckMark(forms::Menu& item, const std::string& key, const std::string& fallback) {
    item.SetChecked(GetSetting(SmoothClosingSection, key, fallback) == TrueText);
}

}  // namespace

std::string GetSetting(const std::string& section, const std::string& key, const std::string& fallback) {
    return plat::Host().settings.Get(SettingsApp, section, key, fallback);
}

void SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    plat::Host().settings.Save(SettingsApp, section, key, value);
}

double Val(const std::string& text) {
    std::string compact = text;
    std::erase_if(compact, IsBlank);
    const char* p = compact.data();
    const char* end = p + compact.size();
    double sign = 1;
    if (p != end && (*p == '+' || *p == '-')) sign = *p++ == '-' ? -1 : 1;
    // Only digits or a decimal point may follow: no second sign, no "inf" or "nan".
    if (p == end || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) return 0;
    double value = 0;
    if (std::from_chars(p, end, value, std::chars_format::fixed).ec != std::errc()) return 0;
    return sign * value;
}

void ReadByteSetting(const std::string& section, const std::string& key, const std::string& fallback,
                     std::uint8_t& member) {
    // Rounded as the classic byte conversion does: to nearest, halves to even.
    const double rounded = std::nearbyint(Val(GetSetting(section, key, fallback)));
    if (rounded >= 0 && rounded <= 255) member = static_cast<std::uint8_t>(rounded);
}

void ReadEffectSettings() {
    MainWindow& main = Main();
    ReadCheckMark(main.SmoothXAxis(), XAxisKey, TrueText);
    ReadCheckMark(main.SmoothYAxis(), YAxisKey, TrueText);
    ReadCheckMark(main.SmoothSimultaneous(), SimultaneousKey, FalseText);
    ReadCheckMark(main.SmoothMainWindowOnly(), MainWindowOnlyKey, TrueText);
    ReadByteSetting(FadeSection, IntensityKey, "237", main.StoppedAt);
    ReadByteSetting(FadeSection, SpeedKey, "1", main.StepSpeed);
}

Link ReadLink(const std::string& key) {
    const std::string value = TrimBlanks(GetSetting("Links", key, LinkDefault(key)));
    const auto open = value.rfind('<');
    if (open == std::string::npos || value.back() != '>') return {value, value};
    const std::string address = TrimBlanks(value.substr(open + 1, value.size() - open - 2));
    const std::string name = TrimBlanks(value.substr(0, open));
    return {name.empty() ? address : name, address};
}

void OpenWebPage(const std::string& address) {
    if (plat::StartsWithNoCase(address, "http://") || plat::StartsWithNoCase(address, "https://")) ShellOpen(address);
}

}  // namespace modMisc

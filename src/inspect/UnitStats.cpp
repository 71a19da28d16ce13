#include "inspect/UnitStats.h"

#include <cstring>
#include <string_view>

#include "platform/Platform.h"

namespace inspect {

namespace {

// Far more than a label can show; a longer line is cut here rather than held whole.
constexpr std::size_t LongestLineKept = 1 << 16;

struct Prefix {
    std::string text;   // "<key> ="
    std::size_t valueAt;   // the caption's value starts one character past the prefix
};

const std::array<Prefix, StatCount>& Prefixes() {
    static const auto prefixes = [] {
        std::array<Prefix, StatCount> p;
        for (int i = 0; i < StatCount; ++i) {
            p[i].text = std::string(StatKeys[i]) + " =";
            p[i].valueAt = p[i].text.size() + 1;
        }
        return p;
    }();
    return prefixes;
}

}  // namespace

std::string DefaultStatCaption(int stat) {
    return std::string(StatKeys[stat]) + " = (File does not contain '" + StatKeys[stat] + "')";
}

std::array<std::string, StatCount> ReadUnitStats(const std::string& winPath) {
    std::array<std::string, StatCount> captions;
    for (int i = 0; i < StatCount; ++i) captions[i] = DefaultStatCaption(i);
    auto reader = plat::OpenLines(winPath, LongestLineKept);
    if (!reader) return captions;

    // The prefixes are ASCII, which the code page keeps as it is: lines are compared as
    // stored and only a match is decoded. One byte is one character.
    const auto& prefixes = Prefixes();
    std::string_view line;
    while (reader->Next(line)) {
        if (line.empty()) continue;
        for (int i = 0; i < StatCount; ++i) {
            const std::string& p = prefixes[i].text;
            if (line[0] != p[0] || line.size() < p.size() || std::memcmp(line.data(), p.data(), p.size()) != 0) continue;
            const std::string value(line.size() > prefixes[i].valueAt ? line.substr(prefixes[i].valueAt) : std::string_view());
            captions[i] = std::string(StatKeys[i]) + " = " + plat::AnsiToUtf8(value);
        }
    }
    return captions;
}

}  // namespace inspect

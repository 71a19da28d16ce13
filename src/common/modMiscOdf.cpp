// The test of an ODF file for the fixed include lines of its three kinds.

#include <algorithm>
#include <array>
#include <string_view>

#include "common/modMisc.h"
#include "platform/Platform.h"

namespace modMisc {

namespace {

constexpr std::array<std::string_view, 14> StationIncludes = {
    "research.odf", "station.odf", "turret.odf", "pod.odf", "weaponupgradepod.odf", "weaponupgradepod2.odf",
    "shieldupgradepod.odf", "shieldupgradepod2.odf", "sensorupgradepod.odf", "sensorupgradepod2.odf",
    "engineupgradepod.odf", "engineupgradepod2.odf", "lifesupportupgradepod.odf", "lifesupportupgradepod2.odf",
};
constexpr std::array<std::string_view, 20> ShipIncludes = {
    "const.odf", "battle1.odf", "battle2.odf", "freight.odf", "cruise1.odf", "cruise2.odf", "cruise3.odf",
    "fdestroy.odf", "destroy.odf", "frigate.odf", "scoutbase.odf", "craft.odf", "assault.odf", "colony.odf",
    "fspecial.odf", "special.odf", "repairbase.odf", "saucer.odf", "super.odf", "cargo.odf",
};
constexpr std::array<std::string_view, 4> CommandIncludes = {"alert.odf", "button.odf", "formation.odf", "trade.odf"};

constexpr std::string_view IncludeWord = "#include \"";

// The kind of a lower-cased line without its blanks, or 0.
int KindOfTrimmed(std::string_view line) {
    if (line.size() < IncludeWord.size() + 2 || !line.starts_with(IncludeWord) || line.back() != '"') return 0;
    const std::string_view file = line.substr(IncludeWord.size(), line.size() - IncludeWord.size() - 1);
    auto holds = [&](const auto& names) { return std::find(names.begin(), names.end(), file) != names.end(); };
    if (holds(StationIncludes)) return 1;
    if (holds(ShipIncludes)) return 2;
    return holds(CommandIncludes) ? 3 : 0;
}

constexpr std::size_t LongestInclude = IncludeWord.size() + std::string_view("lifesupportupgradepod2.odf").size() + 1;
// Longer lines are read over: only blanks could pad an include line to that length.
constexpr std::size_t LongestLineKept = 1 << 16;

// Only the space character is trimmed: a tab is text. Letter case does not count.
int KindOfLine(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    // The include word begins with a character that has no case: other lines need no folding.
    if (line.size() > LongestInclude || line.front() != IncludeWord.front()) return 0;
    return KindOfTrimmed(plat::FoldLower(std::string(line)));
}

}  // namespace

IncludeKinds OdfIncludeKinds(const std::string& path) {
    IncludeKinds found;
    auto lines = plat::OpenLines(path, LongestLineKept);
    if (!lines) return found;
    std::string_view line;
    while (lines->Next(line))
        if (line.size() < LongestLineKept)
            if (const int kind = KindOfLine(line)) found.set(kind);
    // A file that cannot be read to its end holds no include line.
    return lines->Failed() ? IncludeKinds() : found;
}

bool OdfHasIncludeOfKind(const std::string& path, int kind) {
    return kind >= 1 && kind <= IncludeKindCount && OdfIncludeKinds(path).test(kind);
}

}  // namespace modMisc

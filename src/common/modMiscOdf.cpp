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

// The kind of a trimmed, lower-cased line, or 0.
int KindOfLine(std::string_view line) {
    if (line.size() < IncludeWord.size() + 2 || !line.starts_with(IncludeWord) || line.back() != '"') return 0;
    const std::string_view file = line.substr(IncludeWord.size(), line.size() - IncludeWord.size() - 1);
    auto holds = [&](const auto& names) { return std::find(names.begin(), names.end(), file) != names.end(); };
    if (holds(StationIncludes)) return 1;
    if (holds(ShipIncludes)) return 2;
    return holds(CommandIncludes) ? 3 : 0;
}

// The longest line that can be an include line.
constexpr std::size_t LongestInclude = IncludeWord.size() + std::string_view("lifesupportupgradepod2.odf").size() + 1;

// Reads lines by the classic rules (CR LF or a lone CR ends one) while keeping only as much of
// each as an include line can hold: a line that grows longer cannot match and is skipped to
// its end, so a binary or huge file never fills memory.
class IncludeScanner {
public:
    IncludeKinds found;

    void Feed(std::string_view bytes) {
        for (char c : bytes) {
            if (afterCr_ && c == '\n') { afterCr_ = false; continue; }
            afterCr_ = c == '\r';
            if (afterCr_) EndLine();
            else Add(c);
        }
    }
    void EndLine() {
        if (const int kind = tooLong_ ? 0 : KindOfLine(line_)) found.set(kind);
        line_.clear();
        blanks_ = 0;
        tooLong_ = false;
    }

private:
    std::string line_;
    std::size_t blanks_ = 0;     // blanks after the text so far: trailing unless more text follows
    bool tooLong_ = false, afterCr_ = false;

    void Add(char c) {
        if (tooLong_) return;
        // Only the space character is trimmed; a tab is text.
        if (c == ' ') {
            if (!line_.empty()) ++blanks_;
        } else {
            line_.append(blanks_, ' ');
            blanks_ = 0;
            line_ += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        tooLong_ = line_.size() > LongestInclude;
    }
};

}  // namespace

IncludeKinds OdfIncludeKinds(const std::string& path) {
    IncludeScanner scanner;
    // A file that cannot be read holds no include line, even if a part of it was read.
    if (!plat::Files().ReadPieces(path, [&](std::string_view piece) { scanner.Feed(piece); })) return {};
    scanner.EndLine();
    return scanner.found;
}

bool OdfHasIncludeOfKind(const std::string& path, int kind) {
    return kind >= 1 && kind <= IncludeKindCount && OdfIncludeKinds(path).test(kind);
}

}  // namespace modMisc

#include "audit/OdfRules.h"

#include <algorithm>

#include "common/modMisc.h"
#include "platform/Files.h"

namespace audit {
namespace {

constexpr std::array<RuleTexts, RuleCount> Texts{{
    {"chkQuotes", "Quotation marks", "Quotation error", "Incorrect quotation detected. Please repair.",
     "Incorrect quotation"},
    {"chkInclude", "Invalid #include", "#include error", "Nonexistant #include value detected. Please repair.",
     "Nonexistant #include value"},
    {"chkRace", "Invalid race", "Race value error", "Incorrect race value detected. Please repair.",
     "Incorrect race value"},
    {"chkWeaponOdfs", "Weapon odfs", "Weapon odf error", "Nonexistant weapon value detected. Please repair.",
     "Nonexistant weapon value"},
    {"chkTooltips", "Missing tooltips", "Tooltip error", "Unwritten tooltip detected. Please repair.",
     "Unwritten toolip"},
    {"chkBuilditems", "Builditems", "Builditem value error",
     "Nonexistant buildItem value detected. Please repair.", "Nonexistant buildItem value"},
    {"chkVTooltips", "Missing v. tooltips", "Verbose Tooltip error",
     "Unwritten verbose tooltip detected. Please repair.", "Unwritten verbose tooltip"},
}};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The keys are plain ASCII, so "any case" needs no wider fold; nothing is copied per line.
bool StartsNoCase(std::string_view text, std::string_view key) {
    return text.size() >= key.size() &&
           std::equal(key.begin(), key.end(), text.begin(), [](char k, char t) { return Lower(t) == k; });
}

// The tool-tip value from a column on (1-based), trailing blanks gone, in any case.
bool Unwritten(std::string_view code, std::size_t column) {
    std::string_view value = code.size() >= column ? code.substr(column - 1) : std::string_view();
    value = value.substr(0, value.find_last_not_of(' ') + 1);
    const std::string lower = plat::FoldLower(std::string(value));
    return lower.empty() || lower == R"("")" || lower == R"("writeme")" || lower == R"("write me")";
}

// Rule 2: the name runs from column 11 up to the line's last character.
bool IncludeFault(std::string_view code, const LineContext& cx) {
    constexpr std::size_t keyLength = 10;   // #include "
    if (code.size() == keyLength) return true;   // nothing after the quote: no name to look for
    return !cx.exists(std::string(code.substr(keyLength, code.size() - keyLength - 1)));
}

// Rule 3: compared exactly with the race names from slot 2 on.
bool RaceMatches(std::string_view code, const LineContext& cx) {
    const std::string_view value = QuotedValue(code).value_or("");
    const auto& names = *cx.raceNames;
    return names.size() > 1 && std::find(names.begin() + 1, names.end(), value) != names.end();
}

// Rule 4; nullopt when the line is no weapon line (characters 7 to 9 of the key read as 0).
std::optional<bool> WeaponFault(std::string_view code, const LineContext& cx) {
    const std::string_view key = code.substr(0, code.find(" = "));
    if (modMisc::Val(std::string(key.size() > 6 ? key.substr(6, 3) : std::string_view())) == 0) return std::nullopt;
    const auto value = QuotedValue(code);
    return !value || !cx.exists(std::string(*value) + ".odf");
}

// Rule 6: the value between the first and the second " = ", made to end in .odf".
bool BuilditemFault(std::string_view code, const LineContext& cx) {
    const auto first = code.find(" = ");
    if (first == std::string_view::npos) return true;
    const auto start = first + 3;
    const auto second = code.find(" = ", start);
    std::string value(code.substr(start, second == std::string_view::npos ? std::string_view::npos : second - start));
    if (value.empty()) return true;
    if (!value.ends_with(".odf\"")) value = value.substr(0, value.size() - 1) + ".odf\"";
    return !cx.exists(value.substr(1, value.size() - 2));
}

}  // namespace

bool IsCommentLine(std::string_view line) { return line.starts_with("//"); }

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::string_view CodePart(std::string_view line) { return line.substr(0, line.find("//")); }

std::optional<std::string_view> QuotedValue(std::string_view text) {
    const auto open = text.find('"');
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = text.find('"', open + 1);
    return text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
}

bool IsRaceLine(std::string_view line) { return StartsNoCase(line, "race"); }

bool IsRaceNameLine(std::string_view line) { return line.starts_with("name = \""); }

std::optional<std::string> PackedText(const std::string& text) {
    for (auto lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1))
        if (lf == 0 || text[lf - 1] != '\r') return std::nullopt;
    std::string packed;
    packed.reserve(text.size());
    for (const std::string_view line : plat::SplitLineViews(text)) {
        if (IsCommentLine(line) || IsBlankLine(line)) continue;
        packed += line;
        packed += "\r\n";
    }
    return packed;
}

const RuleTexts& TextsOf(Rule rule) { return Texts[static_cast<int>(rule)]; }

std::optional<Rule> CheckCodePart(std::string_view code, const LineContext& cx) {
    const auto on = [&](Rule r) { return cx.ticked[static_cast<int>(r)]; };
    if (on(Rule::Quotes) && std::count(code.begin(), code.end(), '"') % 2 != 0) return Rule::Quotes;
    if (on(Rule::Include) && code.starts_with("#include \"") && IncludeFault(code, cx)) return Rule::Include;
    if (on(Rule::Race) && code.starts_with("race = \"")) {
        if (RaceMatches(code, cx)) return std::nullopt;
        return Rule::Race;
    }
    if (on(Rule::WeaponOdfs) && StartsNoCase(code, "weapon") && WeaponFault(code, cx).value_or(false))
        return Rule::WeaponOdfs;
    if (on(Rule::Tooltips) && StartsNoCase(code, "tooltip =") && Unwritten(code, 11)) return Rule::Tooltips;
    if (on(Rule::Builditems) && StartsNoCase(code, "builditem") && BuilditemFault(code, cx)) return Rule::Builditems;
    if (on(Rule::VTooltips) && StartsNoCase(code, "verbosetooltip =") && Unwritten(code, 18)) return Rule::VTooltips;
    return std::nullopt;
}

std::optional<LineFault> CheckLine(std::string_view line, const LineContext& context) {
    if (IsCommentLine(line) || IsBlankLine(line)) return std::nullopt;
    const std::string_view code = CodePart(line);
    if (const auto rule = CheckCodePart(code, context)) return LineFault{*rule, std::string(code)};
    return std::nullopt;
}

}  // namespace audit

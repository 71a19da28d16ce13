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

bool StartsWith(const std::string& text, const char* prefix) { return text.starts_with(prefix); }

// The tool-tip value from a column on (1-based), trailing blanks gone, lower-cased.
bool Unwritten(const std::string& code, std::size_t column) {
    std::string value = code.size() >= column ? code.substr(column - 1) : std::string();
    value.erase(value.find_last_not_of(' ') + 1);
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); });
    return value.empty() || value == R"("")" || value == R"("writeme")" || value == R"("write me")";
}

// Rule 2: the name runs from column 11 up to the line's last character.
bool IncludeFault(const std::string& code, const LineContext& cx) {
    constexpr std::size_t keyLength = 10;   // #include "
    if (code.size() == keyLength) return true;   // nothing after the quote: no name to look for
    return !cx.exists(code.substr(keyLength, code.size() - keyLength - 1));
}

// Rule 3: compared exactly with the race names from slot 2 on.
bool RaceMatches(const std::string& code, const LineContext& cx) {
    const std::string value = QuotedValue(code).value_or("");
    const auto& names = *cx.raceNames;
    return names.size() > 1 && std::find(names.begin() + 1, names.end(), value) != names.end();
}

// Rule 4; nullopt when the line is no weapon line (characters 7 to 9 of the key read as 0).
std::optional<bool> WeaponFault(const std::string& code, const LineContext& cx) {
    const std::string key = code.substr(0, code.find(" = "));
    if (modMisc::Val(key.size() > 6 ? key.substr(6, 3) : std::string()) == 0) return std::nullopt;
    const auto value = QuotedValue(code);
    return !value || !cx.exists(*value + ".odf");
}

// Rule 6: the value between the first and the second " = ", made to end in .odf".
bool BuilditemFault(const std::string& code, const LineContext& cx) {
    const auto first = code.find(" = ");
    if (first == std::string::npos) return true;
    const auto start = first + 3;
    const auto second = code.find(" = ", start);
    std::string value = code.substr(start, second == std::string::npos ? std::string::npos : second - start);
    if (value.empty()) return true;
    if (!value.ends_with(".odf\"")) value = value.substr(0, value.size() - 1) + ".odf\"";
    return !cx.exists(value.substr(1, value.size() - 2));
}

}  // namespace

bool IsCommentLine(const std::string& line) { return line.starts_with("//"); }

bool IsBlankLine(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

std::string CodePart(const std::string& line) { return line.substr(0, line.find("//")); }

std::optional<std::string> QuotedValue(const std::string& text) {
    const auto open = text.find('"');
    if (open == std::string::npos) return std::nullopt;
    const auto close = text.find('"', open + 1);
    return text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

bool IsRaceLine(const std::string& line) { return plat::StartsWithNoCase(line, "race"); }

bool IsRaceNameLine(const std::string& line) { return line.starts_with("name = \""); }

std::optional<std::string> PackedText(const std::string& text) {
    for (auto lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1))
        if (lf == 0 || text[lf - 1] != '\r') return std::nullopt;
    std::string packed;
    packed.reserve(text.size());
    for (const auto& line : plat::SplitLines(text))
        if (!IsCommentLine(line) && !IsBlankLine(line)) packed += line + "\r\n";
    return packed;
}

const RuleTexts& TextsOf(Rule rule) { return Texts[static_cast<int>(rule)]; }

std::optional<Rule> CheckCodePart(const std::string& code, const LineContext& cx) {
    const auto on = [&](Rule r) { return cx.ticked[static_cast<int>(r)]; };
    if (on(Rule::Quotes) && std::count(code.begin(), code.end(), '"') % 2 != 0) return Rule::Quotes;
    if (on(Rule::Include) && StartsWith(code, "#include \"") && IncludeFault(code, cx)) return Rule::Include;
    if (on(Rule::Race) && StartsWith(code, "race = \"")) {
        if (RaceMatches(code, cx)) return std::nullopt;
        return Rule::Race;
    }
    if (on(Rule::WeaponOdfs) && plat::StartsWithNoCase(code, "weapon") && WeaponFault(code, cx).value_or(false))
        return Rule::WeaponOdfs;
    if (on(Rule::Tooltips) && plat::StartsWithNoCase(code, "tooltip =") && Unwritten(code, 11)) return Rule::Tooltips;
    if (on(Rule::Builditems) && plat::StartsWithNoCase(code, "builditem") && BuilditemFault(code, cx))
        return Rule::Builditems;
    if (on(Rule::VTooltips) && plat::StartsWithNoCase(code, "verbosetooltip =") && Unwritten(code, 18))
        return Rule::VTooltips;
    return std::nullopt;
}

std::optional<LineFault> CheckLine(const std::string& line, const LineContext& context) {
    if (IsCommentLine(line) || IsBlankLine(line)) return std::nullopt;
    std::string code = CodePart(line);
    if (const auto rule = CheckCodePart(code, context)) return LineFault{*rule, std::move(code)};
    return std::nullopt;
}

}  // namespace audit

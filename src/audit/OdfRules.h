#pragma once
// How the ODF checker reads a definition file line, and its seven rules. Pure text work: the
// window supplies which rules are ticked, the race names and the file lookup.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace audit {

// "//" in the first two columns.
bool IsCommentLine(std::string_view line);
// Empty, or spaces only (a tab is no blank).
bool IsBlankLine(std::string_view line);
// The text before the first "//", or the whole line.
std::string_view CodePart(std::string_view line);
// The text between the first and the second double quote (to the end when there is no
// second); nullopt when the text holds no double quote.
std::optional<std::string_view> QuotedValue(std::string_view text);

// A line of races.odf naming a race file: "race" in the first four columns, in any case.
bool IsRaceLine(std::string_view line);
// A line of a race file naming the race: exactly `name = "` in the first eight columns.
bool IsRaceNameLine(std::string_view line);

// The text without its comment and blank lines, each kept line followed by CR LF; nullopt for a
// text holding a line feed without a carriage return before it, which is left as it is.
std::optional<std::string> PackedText(const std::string& text);

// In table order; the order is the order the rules are applied in.
enum class Rule { Quotes, Include, Race, WeaponOdfs, Tooltips, Builditems, VTooltips };
constexpr int RuleCount = 7;

struct RuleTexts {
    const char* box;         // the option box's control name
    const char* caption;     // its caption
    const char* title;       // the message box's title
    const char* message;
    const char* errorType;
};
const RuleTexts& TextsOf(Rule rule);

struct LineContext {
    std::array<bool, RuleCount> ticked{};                 // by Rule
    const std::vector<std::string>* raceNames = nullptr;  // slot 1 (always empty) first
    std::function<bool(const std::string&)> exists;       // an empty name always exists
};

// The first rule that finds a fault in a line's code part, or nullopt. A line the rule cannot
// take apart is that rule's fault; a race line that matches ends the line's checks.
std::optional<Rule> CheckCodePart(std::string_view code, const LineContext& context);

struct LineFault {
    Rule rule;
    std::string code;   // the line's code part, as the fault display looks for it
};
// A whole line: comment and blank lines pass, any other line's code part is checked.
std::optional<LineFault> CheckLine(std::string_view line, const LineContext& context);

}  // namespace audit

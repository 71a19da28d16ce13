// Per-user settings in one INI file:
//
//   [CV Tarvelle\Fade]
//   Intensity= 237
//
// The value is everything after the first unescaped '=' of its line, blanks included.
// Backslashes, line ends, and the characters that would end a name ('=' and '[' in keys,
// ']' in application and section names) are written with a backslash in front.
#include <filesystem>

#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/Settings.h"

namespace plat {

namespace {

std::string Escape(const std::string& text, std::string_view specials) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else {
            if (c == '\\' || specials.find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            c = text[++i];
            if (c == 'n') c = '\n';
            else if (c == 'r') c = '\r';
        }
        out += c;
    }
    return out;
}

// Position of the first `c` in `line` not preceded by an escaping backslash.
std::size_t FindUnescaped(std::string_view line, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < line.size(); ++i) {
        if (line[i] == '\\') ++i;
        else if (line[i] == c) return i;
    }
    return std::string_view::npos;
}

std::optional<std::pair<std::string, std::string>> EntryOf(std::string_view line) {
    const auto eq = FindUnescaped(line, '=');
    if (eq == std::string_view::npos || line.empty() || line[0] == '[') return std::nullopt;
    return std::pair{Unescape(line.substr(0, eq)), Unescape(line.substr(eq + 1))};
}

// The file as lines; lines that are neither sections nor entries are kept as they are.
// An editor may leave CR CR LF; a CR of ours inside a value is written as "\r".
std::vector<std::string> LinesOf(const std::string& content) {
    const auto views = SplitLfLines(content);
    return {views.begin(), views.end()};
}

struct Place {
    std::size_t sectionEnd = 0;   // where a new entry of the section goes
    bool sectionFound = false;
    std::optional<std::size_t> entry;
};

Place Locate(const std::vector<std::string>& lines, const std::string& header, const std::string& key) {
    Place place;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i][0] == '[') {
            inSection = EqualsNoCase(lines[i], header);
            if (inSection && !place.sectionFound) place.sectionEnd = i + 1;
            place.sectionFound = place.sectionFound || inSection;
            continue;
        }
        if (!inSection) continue;
        if (!lines[i].empty()) place.sectionEnd = i + 1;
        if (auto entry = EntryOf(lines[i]); entry && !place.entry && EqualsNoCase(entry->first, key)) place.entry = i;
    }
    return place;
}

// Headers are compared as written, so the backslash between application and section needs
// no escape of its own.
std::string Header(const std::string& app, const std::string& section) {
    return "[" + Escape(app, "]") + "\\" + Escape(section, "]") + "]";
}

}  // namespace

Settings::Settings(std::string iniHostPath) : path_(std::move(iniHostPath)) {}

std::string Settings::Get(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& fallback) const {
    auto content = hostio::ReadAll(path_);
    if (!content) return fallback;
    const auto lines = LinesOf(*content);
    const auto place = Locate(lines, Header(app, section), key);
    return place.entry ? EntryOf(lines[*place.entry])->second : fallback;
}

void Settings::Save(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& value) {
    auto content = hostio::ReadAll(path_);
    // A settings file that is there but cannot be read is left alone rather than replaced.
    if (!content && hostio::LStat(path_)) return;
    std::error_code ec;
    std::filesystem::create_directories(hostio::Parent(path_), ec);

    auto lines = LinesOf(content.value_or(""));
    const std::string line = Escape(key, "=[") + "=" + Escape(value, "");
    const auto place = Locate(lines, Header(app, section), key);
    if (place.entry) {
        lines[*place.entry] = line;
    } else if (place.sectionFound) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.sectionEnd), line);
    } else {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.push_back(Header(app, section));
        lines.push_back(line);
    }
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    hostio::WriteAtomic(path_, out);
}

}  // namespace plat

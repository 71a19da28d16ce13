// Short (8.3) paths: Wine's own answer, or the classic form made from the path.

#include <cctype>
#include <cstring>

#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/ShortPath.h"

namespace plat {

namespace {

// Characters an 8.3 name may hold besides letters and digits.
bool IsShortNameSymbol(char c) { return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr; }

bool IsShortNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && (std::isalnum(u) || IsShortNameSymbol(c));
}

bool FitsEightDotThree(const std::string& name) {
    const auto dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;   // "name." is no 8.3 name
    for (char c : base + ext)
        if (!IsShortNameChar(c)) return false;
    return true;
}

// Capitals for the usable characters; "_" for the others, one for each character (a UTF-8
// sequence counts once).
std::string ShortNameChars(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= 0x80) {
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
            out += '_';
        } else {
            out += IsShortNameChar(text[i]) ? static_cast<char>(std::toupper(u)) : '_';
        }
    }
    return out;
}

std::string ShortComponent(const std::string& name) {
    if (name.empty() || IsDotEntry(name) || FitsEightDotThree(name)) return name;
    std::string cleaned;
    for (char c : name)
        if (c != ' ') cleaned += c;
    cleaned.erase(0, cleaned.find_first_not_of('.'));
    const auto dot = cleaned.rfind('.');
    std::string base = dot == std::string::npos ? cleaned : cleaned.substr(0, dot);
    std::erase(base, '.');
    const std::string ext = dot == std::string::npos ? std::string() : cleaned.substr(dot + 1);
    std::string shortName = ShortNameChars(base).substr(0, 6) + "~1";
    if (!ext.empty()) shortName += "." + ShortNameChars(ext).substr(0, 3);
    return shortName;
}

}  // namespace

std::string ShortPath83(const std::string& winPath) {
    std::string out;
    std::size_t start = 0;
    // The drive ("C:") stays as written.
    if (winPath.size() >= 2 && std::isalpha(static_cast<unsigned char>(winPath[0])) && winPath[1] == ':') {
        out = winPath.substr(0, 2);
        start = 2;
    }
    while (start <= winPath.size()) {
        const auto end = winPath.find('\\', start);
        out += ShortComponent(winPath.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        out += '\\';
        start = end + 1;
    }
    return out;
}

WinePathShortPaths::WinePathShortPaths(std::string prefixHostPath, std::chrono::milliseconds timeout)
    : prefix_(std::move(prefixHostPath)), timeout_(timeout) {}

std::optional<std::string> WinePathShortPaths::Ask(const std::string& winPath) {
    const auto out = process::Output({"winepath", "-s", winPath}, {"WINEPREFIX=" + prefix_, "WINEDEBUG=-all"}, timeout_);
    if (!out) return std::nullopt;
    std::string line = out->substr(0, out->find_first_of("\r\n"));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Only a Windows path is an answer.
    const bool drivePath = line.size() >= 2 && std::isalpha(static_cast<unsigned char>(line[0])) && line[1] == ':';
    if (!drivePath) return std::nullopt;
    return line;
}

}  // namespace plat

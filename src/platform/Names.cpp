// Comparing and matching file names the way the Windows file system does.
#include "platform/Files.h"

#include <QChar>

#include <optional>

#include "platform/HostIo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/WinPath.h"

namespace plat {

namespace {

// Length of the UTF-8 sequence that starts at s[i]; a stray byte counts as one character.
std::size_t CharLength(const std::string& s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

bool MatchFolded(const std::string& pattern, const std::string& name) {
    // Greedy match with one back-track point: the last '*' seen.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += CharLength(name, n);
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP;
            starN += CharLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The code point of a well-formed UTF-8 sequence of `n` bytes at s[i]; none for a stray byte.
std::optional<char32_t> DecodeUtf8(const std::string& s, std::size_t i, std::size_t n) {
    const auto lead = static_cast<unsigned char>(s[i]);
    char32_t c = 0;
    if (n == 2 && (lead & 0xE0) == 0xC0) c = lead & 0x1F;
    else if (n == 3 && (lead & 0xF0) == 0xE0) c = lead & 0x0F;
    else if (n == 4 && (lead & 0xF8) == 0xF0) c = lead & 0x07;
    else return std::nullopt;
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

// One letter for one letter, as the Windows file system folds: a letter whose other case is
// longer or shorter in UTF-8 (dotless i, long s) is no fold of it there; stray bytes stay.
std::string FoldEachLetter(const std::string& s, bool upper) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            const char from = upper ? 'a' : 'A', to = upper ? 'A' : 'a';
            out += static_cast<char>(c >= from && c <= from + 25 ? c - from + to : c);
            ++i;
            continue;
        }
        const std::size_t n = CharLength(s, i);
        const auto decoded = DecodeUtf8(s, i, n);
        std::string other;
        if (decoded) hostio::AppendUtf8(other, upper ? QChar::toUpper(*decoded) : QChar::toLower(*decoded));
        out += decoded && other.size() == n ? other : s.substr(i, n);
        i += n;
    }
    return out;
}

}  // namespace

std::string FoldUpper(const std::string& s) { return FoldEachLetter(s, true); }

std::string FoldLower(const std::string& s) { return FoldEachLetter(s, false); }

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && FoldUpper(a) == FoldUpper(b);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    const std::string p = FoldUpper(pattern), n = FoldUpper(name);
    if (MatchFolded(p, n)) return true;
    // A trailing ".*" also matches a name without any extension ("*.*" every name,
    // "ModPic.*" also "ModPic").
    return p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && n.find('.') == std::string::npos &&
           MatchFolded(p.substr(0, p.size() - 2), n);
}

std::string FileSystem::StoredCasePath(const std::string& winPath) const {
    const auto parsed = ParseWindowsPath(winPath);
    if (!parsed) return winPath;
    std::string path{static_cast<char>(std::toupper(static_cast<unsigned char>(parsed->drive))), ':', '\\'};
    for (const std::string& part : parsed->parts) {
        auto names = List(JoinPath(path, part), vbDirectory);
        std::erase_if(names, IsDotEntry);
        path = JoinPath(path, names.empty() ? part : names.front());
    }
    return path;
}

bool IsPlainFolderName(const std::string& name) {
    if (!IsWindowsName(name) || IsDotEntry(name) || name.back() == ' ' || name.back() == '.') return false;
    // Device names stay devices whatever extension follows them.
    const std::string stem = FoldUpper(name.substr(0, name.find('.')));
    static constexpr std::array<std::string_view, 4> devices = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(devices.begin(), devices.end(), stem) != devices.end()) return false;
    const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT"));
    return !(numbered && stem[3] >= '1' && stem[3] <= '9');
}

}  // namespace plat

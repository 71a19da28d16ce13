// Comparing and matching file names the way the Windows file system does.
#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/WinPath.h"

namespace plat {

namespace {

// UTF-8 lead byte of U+00C0..U+00FF.
constexpr unsigned char Latin1Lead = 0xC3;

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

}  // namespace

std::string FoldUpper(const std::string& s) {
    std::string out = s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - ('a' - 'A'));
        } else if (c == Latin1Lead && i + 1 < out.size()) {
            // U+00E0..U+00FE map to U+00C0..U+00DE, except the division sign U+00F7.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return out;
}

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

bool IsPlainFolderName(const std::string& name) {
    if (!IsWindowsName(name) || name == "." || name == ".." || name.back() == ' ' || name.back() == '.') return false;
    // Device names stay devices whatever extension follows them.
    const std::string stem = FoldUpper(name.substr(0, name.find('.')));
    static constexpr std::array<std::string_view, 4> devices = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(devices.begin(), devices.end(), stem) != devices.end()) return false;
    const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT"));
    return !(numbered && stem[3] >= '1' && stem[3] <= '9');
}

}  // namespace plat

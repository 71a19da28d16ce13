#include "platform/WinPath.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace plat {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// No Windows name holds a control character. A NUL would also cut the host path short after
// the ".." behind it had been applied, so that it named another entry.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Walks the components of path[from, to) as a path resolves them: an empty one and "." stay
// where they are, ".." goes up one (never above the root), any other goes down into it.
template <class Down, class Up>
void WalkComponents(std::string_view path, std::size_t from, std::size_t to, Down down, Up up) {
    for (std::size_t i = from; i < to;) {
        std::size_t end = i;
        while (end < to && !IsSeparator(path[end])) ++end;
        const std::string_view part = path.substr(i, end - i);
        if (part == "..") up();
        else if (!part.empty() && part != ".") down(part);
        i = end + 1;
    }
}

}  // namespace

std::optional<WindowsPathParts> ParseWindowsPath(const std::string& winPath) {
    if (!HasDrive(winPath) || HasControlCharacter(winPath)) return std::nullopt;
    WindowsPathParts out;
    out.drive = winPath[0];
    WalkComponents(
        winPath, 2, winPath.size(), [&](std::string_view part) { out.parts.emplace_back(part); },
        [&] {
            if (!out.parts.empty()) out.parts.pop_back();
        });
    return out;
}

std::optional<ListingPattern> SplitPattern(const std::string& pattern) {
    // What ParseWindowsPath accepts, without making its parts: every listing comes here.
    if (!HasDrive(pattern) || HasControlCharacter(pattern)) return std::nullopt;
    const auto sep = pattern.find_last_of("\\/");
    const std::size_t cut = sep == std::string::npos ? 2 : sep + 1;
    ListingPattern out{pattern.substr(0, cut), pattern.substr(cut), false};
    // At the root when no component of the folder is left once "." and ".." are applied.
    std::size_t depth = 0;
    WalkComponents(pattern, 2, cut, [&](std::string_view) { ++depth; }, [&] { depth -= depth > 0; });
    out.atRoot = depth == 0;
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

std::string WithTrailingBackslash(const std::string& path) { return path.ends_with('\\') ? path : path + '\\'; }

std::string WithoutTrailingBackslash(const std::string& path) {
    return path.ends_with('\\') ? path.substr(0, path.size() - 1) : path;
}

std::optional<PathCut> CutAtLastBackslash(const std::string& path) {
    const auto cut = path.rfind('\\');
    if (cut == std::string::npos) return std::nullopt;
    return PathCut{path.substr(0, cut), path.substr(cut + 1)};
}

std::string LastName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

std::vector<std::string> FolderChain(const std::string& path) {
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < path.size();) {
        const std::size_t end = std::min(path.find('\\', pos), path.size());
        const std::string part = path.substr(pos, end - pos);
        if (!part.empty()) out.push_back(out.empty() ? part + "\\" : JoinPath(out.back(), part));
        pos = end + 1;
    }
    return out;
}

bool IsWindowsName(std::string_view name) {
    // One look-up per byte: every entry of a listing passes through here.
    static constexpr auto barred = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 0x20; ++c) table[c] = true;
        for (char c : std::string_view("\\/:*?\"<>|")) table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    return !name.empty() &&
           std::none_of(name.begin(), name.end(), [](char c) { return barred[static_cast<unsigned char>(c)]; });
}

}  // namespace plat

#pragma once
// Windows path texts: reading them, joining and splitting them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct WindowsPathParts {
    char drive = 0;                  // as written
    std::vector<std::string> parts;  // the components below the drive root, "." and ".." applied
};
// "X:\a\b\", "X:/a//b", "X:" (the drive root). Nullopt without a drive letter, and for a
// text holding a control character (NUL included), which no Windows name can hold.
std::optional<WindowsPathParts> ParseWindowsPath(const std::string& winPath);

// A listing pattern cut into its folder and the name part after the last separator.
struct ListingPattern {
    std::string folder;  // "C:\mods\" ("D:" for "D:" or "D:name")
    std::string name;    // "*.txt", "ModPic.bmp" or empty
    bool atRoot = false; // the folder is the drive's root
};
std::optional<ListingPattern> SplitPattern(const std::string& pattern);

// A folder and a name below it, one backslash between them ("C:\" + "mods" -> "C:\mods").
std::string JoinPath(const std::string& folder, const std::string& name);
// The path ending in one backslash added where it has none; the path without a last backslash.
std::string WithTrailingBackslash(const std::string& path);
std::string WithoutTrailingBackslash(const std::string& path);
// A path cut at its last backslash: "C:\Games\Corvane" -> "C:\Games" and "Corvane".
struct PathCut {
    std::string folder;
    std::string name;
};
std::optional<PathCut> CutAtLastBackslash(const std::string& path);   // nullopt without a backslash
// The text after the last backslash; all of it where there is none.
std::string LastName(const std::string& path);
// The folders from the drive root down to a path: "C:\", "C:\Games", "C:\Games\Corvane".
std::vector<std::string> FolderChain(const std::string& path);

// False for names Windows could not hold: \ / : * ? " < > |, control characters, and the
// empty name.
bool IsWindowsName(std::string_view name);

}  // namespace plat

#pragma once
// Reading Windows path texts; used by the platform sources only.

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

// False for names Windows could not hold: \ / : * ? " < > |, control characters, and the
// empty name.
bool IsWindowsName(std::string_view name);

}  // namespace plat

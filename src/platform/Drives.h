#pragma once
// The drive table: which host folder each Windows drive letter stands for.

#include <map>
#include <optional>
#include <string>

namespace plat {

class DriveMap {
public:
    // Z: is the host root, as in a Wine prefix without other drives.
    DriveMap();
    // Reads <prefix>/dosdevices: each "x:" link names the root of drive X (relative links
    // resolve against dosdevices). Without a z: link, Z: = / as well.
    static DriveMap FromWinePrefix(const std::string& prefixHostPath);

    void Set(char letter, const std::string& hostRoot);   // letter in any case
    void Clear();
    std::optional<std::string> HostRoot(char letter) const;

    // "X:\a\b" for a host path: the drive whose root is the longest prefix of the path;
    // a host path exactly at a drive root gives "X:\". Empty when no drive covers it or a name
    // below the drive's root holds a backslash.
    std::string ToWindows(const std::string& hostPath) const;

    const std::map<char, std::string>& Roots() const { return roots_; }

private:
    std::map<char, std::string> roots_;  // upper-case letter -> host folder without trailing '/'
};

}  // namespace plat

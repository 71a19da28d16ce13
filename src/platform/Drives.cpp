#include "platform/Drives.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace plat {

namespace {

char UpperLetter(char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }

// Absolute, without "." or ".." and without a trailing slash (the root stays "/").
std::string Normal(const std::string& hostPath) {
    std::string out = fs::path(hostPath).lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// The folder a dosdevices entry leads to, with every link on the way resolved when it can be.
std::string DriveTarget(const fs::path& entry) {
    std::error_code ec;
    auto resolved = fs::canonical(entry, ec);
    if (!ec) return resolved.string();
    // A link to a folder that is missing now still names the drive's root.
    auto target = fs::read_symlink(entry, ec);
    if (ec) return {};
    return Normal((target.is_absolute() ? target : entry.parent_path() / target).string());
}

// True when `path` is `root` or lies below it.
bool Covers(const std::string& root, const std::string& path) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

DriveMap::DriveMap() { roots_['Z'] = "/"; }

DriveMap DriveMap::FromWinePrefix(const std::string& prefixHostPath) {
    DriveMap map;
    const fs::path devices = fs::path(prefixHostPath) / "dosdevices";
    std::error_code ec;
    fs::directory_iterator it(devices, ec);
    if (ec) return map;
    map.Clear();
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Only "x:" names a drive; "x::" entries are raw devices.
        const std::string name = it->path().filename().string();
        if (name.size() != 2 || name[1] != ':' || !std::isalpha(static_cast<unsigned char>(name[0]))) continue;
        if (auto target = DriveTarget(it->path()); !target.empty()) map.Set(name[0], target);
    }
    // Wine maps the host's root as Z: unless the prefix says otherwise; a prefix without z:
    // would leave the tool's own folder on no drive.
    if (!map.HostRoot('Z')) map.Set('Z', "/");
    return map;
}

void DriveMap::Set(char letter, const std::string& hostRoot) { roots_[UpperLetter(letter)] = Normal(hostRoot); }

void DriveMap::Clear() { roots_.clear(); }

std::optional<std::string> DriveMap::HostRoot(char letter) const {
    const auto it = roots_.find(UpperLetter(letter));
    if (it == roots_.end()) return std::nullopt;
    return it->second;
}

std::string DriveMap::ToWindows(const std::string& hostPath) const {
    if (hostPath.empty() || hostPath[0] != '/') return {};
    // The path as given, and with its links resolved: a drive root may have been recorded
    // either way.
    std::vector<std::string> forms{Normal(hostPath)};
    std::error_code ec;
    if (auto real = fs::canonical(hostPath, ec); !ec && real.string() != forms[0]) forms.push_back(real.string());

    const std::string* bestPath = nullptr;
    const std::pair<const char, std::string>* best = nullptr;
    for (const auto& path : forms)
        for (const auto& drive : roots_)
            if (Covers(drive.second, path) && (!best || drive.second.size() > best->second.size())) {
                best = &drive;
                bestPath = &path;
            }
    if (!best) return {};
    const std::size_t skip = best->second == "/" ? 1 : best->second.size() + 1;
    std::string rest = bestPath->size() > skip ? bestPath->substr(skip) : std::string();
    // A host name holding a backslash would read back as two components, another path.
    if (rest.find('\\') != std::string::npos) return {};
    std::replace(rest.begin(), rest.end(), '/', '\\');
    return std::string(1, best->first) + ":\\" + rest;
}

}  // namespace plat

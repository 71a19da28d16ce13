#include "support/HostFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {

void MakeDirs(const std::string& hostPath) { fs::create_directories(hostPath); }

void WriteFile(const std::string& hostPath, const std::string& content) {
    fs::create_directories(fs::path(hostPath).parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ReadFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& hostPath) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(hostPath, ec));
}

std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& hostFolder) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!fs::exists(hostFolder)) return out;
    for (auto& e : fs::recursive_directory_iterator(hostFolder)) {
        auto rel = fs::relative(e.path(), hostFolder).string();
        if (e.is_directory()) out.emplace_back(rel + "/", "");
        else out.emplace_back(rel, ReadFile(e.path().string()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testsupport

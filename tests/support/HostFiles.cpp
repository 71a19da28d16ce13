#include "support/HostFiles.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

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

std::string Bitmap(int width, int height) {
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t pixels = rowBytes * height, offset = 54, fileSize = offset + pixels;
    std::string b;
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    b += "BM";
    put(fileSize, 4), put(0, 4), put(offset, 4);
    put(40, 4), put(width, 4), put(height, 4), put(1, 2), put(24, 2), put(0, 4), put(pixels, 4);
    put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    b.append(pixels, '\0');
    return b;
}

namespace {

constexpr unsigned Overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool Capabilities(__user_cap_data_struct (&data)[2], bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

PermissionsObeyed::PermissionsObeyed() {
    __user_cap_data_struct data[2]{};
    if (!Capabilities(data, false)) {
        ok_ = false;
        return;
    }
    saved_ = data[0].effective;
    if (!(saved_ & Overrides)) return;
    data[0].effective &= ~Overrides;
    ok_ = dropped_ = Capabilities(data, true);
}

PermissionsObeyed::~PermissionsObeyed() {
    __user_cap_data_struct data[2]{};
    if (!dropped_ || !Capabilities(data, false)) return;
    data[0].effective = saved_;
    Capabilities(data, true);
}

}  // namespace testsupport

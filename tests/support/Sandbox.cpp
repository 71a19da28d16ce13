#include "support/Sandbox.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>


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

Sandbox::Sandbox(bool withRegistry) {
    std::string tmpl = (fs::temp_directory_path() / "tarvelle-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root = tmpl;
    prefix = root + "/prefix";
    gameHost = prefix + "/drive_c/Games/Corvane";
    programHost = root + "/d/Tarvelle";
    modsHost = programHost + "/mods";
    exeFolderHost = programHost;
    MakeDirs(prefix + "/dosdevices");
    MakeDirs(gameHost);
    MakeDirs(modsHost);
    fs::create_directory_symlink("../drive_c", prefix + "/dosdevices/c:");
    fs::create_directory_symlink(root + "/d", prefix + "/dosdevices/d:");
    WriteFile(gameHost + "/Corvane2.exe", "MZ game");
    if (withRegistry) SetRegistryValue(gameWin);
    else WriteRegistry();
    RebuildPlatform();
}

Sandbox::~Sandbox() {
    forms::App().Reset();
    forms::App().SetBackend(nullptr);
    plat::SetHost(nullptr);
    std::error_code ec;
    // Read-only files and folders must not keep the sandbox alive.
    for (auto& e : fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec))
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove_all(root, ec);
}

plat::RecordingShell& Sandbox::shell() { return static_cast<plat::RecordingShell&>(*platform_->shell); }
plat::RecordingSound& Sandbox::sound() { return static_cast<plat::RecordingSound&>(*platform_->sound); }
plat::RecordingClipboard& Sandbox::clipboard() { return static_cast<plat::RecordingClipboard&>(*platform_->clipboard); }

void Sandbox::SetRegistryValue(const std::string& installPath) {
    regValue_ = installPath;
    hasReg_ = true;
    WriteRegistry();
}

void Sandbox::RemoveRegistryValue() {
    hasReg_ = false;
    WriteRegistry();
}

void Sandbox::WriteRegistry() {
    std::string escaped;
    for (char c : regValue_) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
    text += "[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0] 1700000000\n";
    if (hasReg_) text += "\"INSTALLPATH\"=\"" + escaped + "\"\n";
    WriteFile(prefix + "/system.reg", text);
}

void Sandbox::RebuildPlatform() {
    plat::PlatformConfig cfg;
    cfg.drives = plat::DriveMap::FromWinePrefix(prefix);
    cfg.systemRegHostPath = prefix + "/system.reg";
    cfg.settingsHostPath = root + "/config/tarvelle.ini";
    cfg.lockHostPath = root + "/run/tarvelle.lock";
    cfg.exeFolderHostPath = exeFolderHost;
    cfg.winePrefixHostPath = prefix;
    MakeDirs(root + "/config");
    MakeDirs(root + "/run");
    platform_ = std::make_unique<plat::Platform>(std::move(cfg), std::make_unique<plat::RecordingShell>());
    platform_->sound = std::make_unique<plat::RecordingSound>();
    platform_->clipboard = std::make_unique<plat::RecordingClipboard>();
    plat::SetHost(platform_.get());
    forms::App().SetBackend(&backend);
}

}  // namespace testsupport

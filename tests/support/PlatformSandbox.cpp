#include "support/PlatformSandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/HostFiles.h"

namespace fs = std::filesystem;

namespace testsupport {

PlatformSandbox::PlatformSandbox(bool withRegistry) {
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

PlatformSandbox::~PlatformSandbox() {
    plat::SetHost(nullptr);
    std::error_code ec;
    // Read-only files and folders must not keep the sandbox alive.
    for (auto& e : fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec))
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove_all(root, ec);
}

plat::RecordingShell& PlatformSandbox::shell() { return static_cast<plat::RecordingShell&>(*platform_->shell); }
plat::RecordingSound& PlatformSandbox::sound() { return static_cast<plat::RecordingSound&>(*platform_->sound); }
plat::RecordingClipboard& PlatformSandbox::clipboard() { return static_cast<plat::RecordingClipboard&>(*platform_->clipboard); }

void PlatformSandbox::SetRegistryValue(const std::string& installPath) {
    regValue_ = installPath;
    hasReg_ = true;
    WriteRegistry();
}

void PlatformSandbox::RemoveRegistryValue() {
    hasReg_ = false;
    WriteRegistry();
}

void PlatformSandbox::WriteRegistry() {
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

void PlatformSandbox::RebuildPlatform() {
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
    PlatformBuilt();
}

}  // namespace testsupport

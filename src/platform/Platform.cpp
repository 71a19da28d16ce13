#include "platform/Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace plat {

namespace {

Platform* current = nullptr;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    if (auto home = Env("HOME"); !home.empty()) return home;
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "/";
}

std::string OrDefault(std::string value, const std::string& fallback) { return value.empty() ? fallback : value; }

std::string ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec).string() : exe.parent_path().string();
}

}  // namespace

Platform::Platform(PlatformConfig config, std::unique_ptr<Shell> shellService)
    : files(std::move(config.drives)),
      registry(std::move(config.systemRegHostPath)),
      settings(std::move(config.settingsHostPath)),
      instance(std::move(config.lockHostPath)),
      regional(std::move(config.regional)),
      shell(std::move(shellService)),
      exeFolderHostPath(std::move(config.exeFolderHostPath)),
      winePrefixHostPath(std::move(config.winePrefixHostPath)) {}

std::unique_ptr<Platform> Platform::FromHost() {
    const std::string home = HomeFolder();
    const std::string prefix = OrDefault(Env("WINEPREFIX"), home + "/.wine");
    PlatformConfig config;
    config.drives = DriveMap::FromWinePrefix(prefix);
    config.systemRegHostPath = prefix + "/system.reg";
    config.settingsHostPath = OrDefault(Env("XDG_CONFIG_HOME"), home + "/.config") + "/tarvelle/settings.ini";
    // Never a fixed name in a folder every user can write to: another user could take it first.
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    config.lockHostPath = !runtime.empty() ? runtime + "/tarvelle-" + std::to_string(::getuid()) + ".lock"
                                           : OrDefault(Env("XDG_CACHE_HOME"), home + "/.cache") + "/tarvelle/tarvelle.lock";
    config.exeFolderHostPath = ExecutableFolder();
    config.winePrefixHostPath = prefix;
    config.regional = Regional::FromUserLocale();
    auto platform = std::make_unique<Platform>(std::move(config), nullptr);
    platform->shell = std::make_unique<HostShell>(platform->files);
    platform->sound = std::make_unique<HostSound>(platform->files, platform->exeFolderHostPath);
    platform->clipboard = std::make_unique<HostClipboard>();
    platform->shortPaths = std::make_unique<WinePathShortPaths>(prefix);
    return platform;
}

std::string Platform::ExeFolder() const { return files.WindowsPath(exeFolderHostPath); }

std::string Platform::ShortPath(const std::string& winPath) const {
    if (shortPaths)
        if (auto answer = shortPaths->Ask(winPath)) return *answer;
    return ShortPath83(winPath);
}

Platform& Host() {
    if (!current) throw std::logic_error("no platform has been set");
    return *current;
}

void SetHost(Platform* platform) { current = platform; }

Version ProgramVersion() { return {TARVELLE_VERSION_MAJOR, TARVELLE_VERSION_MINOR, TARVELLE_VERSION_PATCH}; }

}  // namespace plat

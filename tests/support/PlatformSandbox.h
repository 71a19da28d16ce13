#pragma once
// A sandbox on disk for one test: a Wine-style prefix (drive C:), a drive D: holding the
// program folder with its mods, the game folder laid out like the real one, a settings file,
// and the platform over them. (With the headless backend: Sandbox.h.)

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "support/HostFiles.h"

namespace testsupport {

class PlatformSandbox {
public:
    // `withRegistry`: the game's registry value names the game folder.
    explicit PlatformSandbox(bool withRegistry = true);
    virtual ~PlatformSandbox();
    PlatformSandbox(const PlatformSandbox&) = delete;
    PlatformSandbox& operator=(const PlatformSandbox&) = delete;

    std::string root;          // host folder of the whole sandbox
    std::string prefix;        // host: the Wine prefix (drive_c, dosdevices, system.reg)
    std::string gameHost;      // host: <prefix>/drive_c/Games/Corvane
    std::string gameWin = R"(C:\Games\Corvane)";
    std::string programHost;   // host: <root>/d/Tarvelle
    std::string programWin = R"(D:\Tarvelle)";
    std::string modsHost;      // host: <programHost>/mods

    plat::Platform& platform() { return *platform_; }
    plat::RecordingShell& shell();
    plat::RecordingSound& sound();
    plat::RecordingClipboard& clipboard();

    // Host path below the sandbox root, below the game folder, below mods.
    std::string Game(const std::string& rel) const { return gameHost + "/" + rel; }
    std::string Mods(const std::string& rel) const { return modsHost + "/" + rel; }

    // Writes the registry value INSTALLPATH (any text), or removes it.
    void SetRegistryValue(const std::string& installPath);
    void RemoveRegistryValue();
    // Rebuilds the platform (after the drive map or the program folder changed).
    void RebuildPlatform();
    // Where the executable lies (host); default programHost.
    std::string exeFolderHost;

protected:
    // Called after each build of the platform.
    virtual void PlatformBuilt() {}

private:
    std::unique_ptr<plat::Platform> platform_;
    std::string regValue_;
    bool hasReg_ = false;
    void WriteRegistry();
};

}  // namespace testsupport

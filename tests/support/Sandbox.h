#pragma once
// A sandbox on disk for one test: a Wine-style prefix (drive C:), a drive D: holding the
// program folder with its mods, the game folder laid out like the real one, a settings file,
// and the headless backend installed. (Starting the tool in it: tests/library/Tool.h.)

#include <memory>
#include <string>
#include <vector>

#include "forms/Headless.h"
#include "platform/Platform.h"

namespace testsupport {

class Sandbox {
public:
    // `withRegistry`: the game's registry value names the game folder.
    explicit Sandbox(bool withRegistry = true);
    ~Sandbox();

    std::string root;          // host folder of the whole sandbox
    std::string prefix;        // host: the Wine prefix (drive_c, dosdevices, system.reg)
    std::string gameHost;      // host: <prefix>/drive_c/Games/Corvane
    std::string gameWin = R"(C:\Games\Corvane)";
    std::string programHost;   // host: <root>/d/Tarvelle
    std::string programWin = R"(D:\Tarvelle)";
    std::string modsHost;      // host: <programHost>/mods

    forms::HeadlessBackend backend;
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

private:
    std::unique_ptr<plat::Platform> platform_;
    std::string regValue_;
    bool hasReg_ = false;
    void WriteRegistry();
};

// Small file helpers on host paths.
void WriteFile(const std::string& hostPath, const std::string& content);  // makes parent folders
std::string ReadFile(const std::string& hostPath);
bool Exists(const std::string& hostPath);
void MakeDirs(const std::string& hostPath);
// Every file below a host folder as "relative/path" -> content, for comparing folders.
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& hostFolder);

}  // namespace testsupport

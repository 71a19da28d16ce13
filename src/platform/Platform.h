#pragma once
// The platform the program runs on: one object holding every service. The host version
// is built in app/, tests build one over a sandbox folder. Code reaches the current one
// through plat::Host() or the short free functions below.

#include <functional>
#include <memory>
#include <string>

#include "platform/Clipboard.h"
#include "platform/Files.h"
#include "platform/InstanceLock.h"
#include "platform/LineReader.h"
#include "platform/Picture.h"
#include "platform/Registry.h"
#include "platform/Regional.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/ShortPath.h"
#include "platform/Sound.h"
#include "platform/Version.h"
#include "platform/WinPath.h"

namespace plat {

struct PlatformConfig {
    DriveMap drives;
    std::string systemRegHostPath;   // the Wine prefix's system.reg
    std::string settingsHostPath;    // INI file of the settings store
    std::string lockHostPath;        // single-running-copy lock file
    std::string exeFolderHostPath;   // folder of the executable
    std::string winePrefixHostPath;  // the Wine prefix the drive table comes from
    Regional regional;
};

class Platform {
public:
    Platform(PlatformConfig config, std::unique_ptr<Shell> shell);
    // From the environment: WINEPREFIX (else ~/.wine), XDG_CONFIG_HOME, XDG_RUNTIME_DIR (else the
    // lock lives in XDG_CACHE_HOME or ~/.cache),
    // the executable's folder and the user's locale. The only code that reads the environment.
    static std::unique_ptr<Platform> FromHost();

    FileSystem files;
    Registry registry;
    Settings settings;
    InstanceLock instance;
    Regional regional;
    std::unique_ptr<Shell> shell;
    // Set by whoever builds the platform; a missing one does nothing.
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<ShortPaths> shortPaths;   // none: only the 8.3 generator
    std::string exeFolderHostPath;
    std::string winePrefixHostPath;
    // The executable's folder as a Windows path text ("Z:\home\me\tarvelle", "D:\").
    std::string ExeFolder() const;
    // The short path of a file or folder: the answer of `shortPaths`, else the 8.3 generator's.
    std::string ShortPath(const std::string& winPath) const;
};

Platform& Host();
void SetHost(Platform* platform);  // not owned

// Short forms used by the windows.
inline FileSystem& Files() { return Host().files; }
inline std::vector<std::string> List(const std::string& pattern, int attr = vbNormal) { return Files().List(pattern, attr); }
// The first name a listing returns, or the empty text.
inline std::string FirstListed(const std::string& pattern, int attr = vbDirectory) {
    const auto names = List(pattern, attr);
    return names.empty() ? std::string() : names.front();
}
// A text file's lines, one at a time; null when it cannot be read.
inline std::unique_ptr<LineReader> OpenLines(const std::string& winPath, std::size_t maxLine = LineReader::Unlimited) {
    return LineReader::Open(Files().HostPath(winPath), maxLine);
}
inline void PlaySoundAsync(const std::string& winPath) {
    if (Host().sound) Host().sound->PlayAsync(winPath);
}
inline void PutPictureOnClipboard(const std::shared_ptr<Picture>& picture) {
    if (Host().clipboard) Host().clipboard->SetPicture(picture);
}
inline bool MkDir(const std::string& p) { return Files().MkDir(p); }
inline bool RmDir(const std::string& p) { return Files().RmDir(p); }
inline bool FileCopy(const std::string& s, const std::string& d) { return Files().FileCopy(s, d); }
inline bool CopyNoReplace(const std::string& s, const std::string& d) { return Files().CopyNoReplace(s, d); }
inline bool Kill(const std::string& p) { return Files().Kill(p); }
inline bool Name(const std::string& a, const std::string& b) { return Files().Name(a, b); }
inline bool SetAttrNormal(const std::string& p) { return Files().SetAttrNormal(p); }

}  // namespace plat

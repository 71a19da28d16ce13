// Opening documents, folders, web pages and Windows programs from the desktop.
#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/Process.h"
#include "platform/Shell.h"

namespace plat {

namespace {

bool IsWebAddress(const std::string& target) {
    return StartsWithNoCase(target, "http:") || StartsWithNoCase(target, "https:") || StartsWithNoCase(target, "mailto:");
}

bool IsWindowsProgram(const std::string& hostPath) {
    const auto dot = hostPath.find_last_of('.');
    if (dot == std::string::npos || hostPath.find('/', dot) != std::string::npos) return false;
    const std::string ext = FoldUpper(hostPath.substr(dot));
    return ext == ".BAT" || ext == ".CMD" || ext == ".EXE" || ext == ".COM";
}

}  // namespace

HostShell::HostShell(FileSystem& files) : files_(files) {}

bool HostShell::Open(const std::string& target) {
    using process::Spawn;
    if (IsWebAddress(target)) return Spawn({"xdg-open", target});
    const std::string host = files_.HostPath(target);
    if (host.empty() || !hostio::LStat(host)) return false;
    if (IsWindowsProgram(host) && hostio::IsRegular(host))
        return Spawn({"wine", "start", "/unix", host}, hostio::Parent(host));
    return Spawn({"xdg-open", host});
}

}  // namespace plat

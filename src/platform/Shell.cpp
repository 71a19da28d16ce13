// Opening documents, folders, web pages and Windows programs from the desktop.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/Services.h"

extern char** environ;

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

// Starts a program from an argument list (never through a shell) in its own session, with
// no terminal streams, and does not wait for it; a thread of its own collects its exit.
void Spawn(const std::vector<std::string>& args, const std::string& workingFolder) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (started) std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

HostShell::HostShell(FileSystem& files) : files_(files) {}

void HostShell::Open(const std::string& target) {
    if (IsWebAddress(target)) return Spawn({"xdg-open", target}, {});
    const std::string host = files_.HostPath(target);
    if (host.empty() || !hostio::LStat(host)) return;
    if (IsWindowsProgram(host) && hostio::IsRegular(host))
        return Spawn({"wine", "start", "/unix", host}, hostio::Parent(host));
    Spawn({"xdg-open", host}, {});
}

}  // namespace plat

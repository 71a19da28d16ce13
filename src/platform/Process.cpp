#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace plat::process {

namespace {

// The spawn settings both ways of starting share: a session of its own, standard input from
// /dev/null, standard output to `outFd` (or /dev/null), standard error to /dev/null.
class SpawnSetup {
public:
    SpawnSetup(const std::string& workingFolder, int outFd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attr_);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions_, outFd, 1);
        else posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
        if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions_, workingFolder.c_str());
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    std::optional<pid_t> Start(const std::vector<std::string>& args, char* const* env) {
        if (args.empty()) return std::nullopt;
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], &actions_, &attr_, argv.data(), env) != 0) return std::nullopt;
        return pid;
    }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attr_;
};

// The environment with `extra` in place of entries of the same names.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& x : extra) replaced = replaced || x.compare(0, name.size(), name) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

}  // namespace

bool Spawn(const std::vector<std::string>& args, const std::string& workingFolder) {
    SpawnSetup setup(workingFolder, -1);
    const auto pid = setup.Start(args, environ);
    if (pid) std::thread([pid = *pid] { ::waitpid(pid, nullptr, 0); }).detach();  // collects its exit
    return pid.has_value();
}

std::optional<std::string> Output(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                                  std::chrono::milliseconds timeout) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    const std::vector<std::string> env = EnvironmentWith(extraEnv);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    std::optional<pid_t> pid;
    {
        SpawnSetup setup({}, fds[1]);
        pid = setup.Start(args, envp.data());
    }
    ::close(fds[1]);
    if (!pid) {
        ::close(fds[0]);
        return std::nullopt;
    }

    // Read until the program has ended (a helper it started may keep the pipe open) or the
    // deadline has passed.
    std::string out;
    bool open = true;
    // One read of what is in the pipe, waiting at most `waitMs`; false once nothing more can come.
    auto readSome = [&](int waitMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (!open || ::poll(&p, 1, waitMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) open = false;
        return n > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        if (::waitpid(*pid, &status, WNOHANG) == *pid) {
            while (readSome(0)) {}
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::close(fds[0]);
            ::kill(-*pid, SIGKILL);   // its own session: the whole group goes
            ::waitpid(*pid, &status, 0);
            return std::nullopt;
        }
        const int waitMs = static_cast<int>(std::min<long long>(left.count(), 20));
        if (!readSome(waitMs) && !open) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, 5)));
    }
    ::close(fds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace plat::process

// Start-up of the real tool on an X server without a compositor (so no fade runs): the time
// from starting it until its main window is shown captioned "Tarvelle", against the minimal Qt
// program (minimal_window) shown the same way, and the largest resident memory of each up to
// then. Paired rounds in rotating order; medians.
//
// A third program, replica_window, shows the tool's main window made by Qt alone from what
// dump_main_window wrote down (the same widgets, fonts, texts, rows and menus) and does nothing
// else: what showing this window costs Qt, apart from the tool's own start-up.
//
// The tool runs from its own copy in a sandbox: a program folder whose mods folder holds no mods
// or 300 mods with 3 addons each, a Wine-style prefix whose registry names a game folder with
// the 79 known folders, and its settings and lock file there too. The benchmark starts its own
// Xvfb and watches it for the programs' windows.
//
// Run by hand from a Release build: build/release/bench/bench_startup [rounds [tool [minimal]]]
// (by default the tool and the minimal program of the same build; the replica and its dump
// program are always those beside this one).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/modMisc.h"
#include "support/PlatformSandbox.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const Caption = "Tarvelle";
constexpr int AddonsPerMod = 3;
constexpr int FilesPerKnownFolder = 5;
constexpr auto GiveUpAfter = std::chrono::seconds(60);
// What a program still does after its window is shown counts towards its memory this long.
constexpr auto SettleAfterShown = std::chrono::milliseconds(300);

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown, so that the server and the sandboxes are taken down on the way out.
[[noreturn]] void Fail(const std::string& why) { throw Failure(why); }

// ---- The X server -------------------------------------------------------------------------

struct Xvfb {
    pid_t pid = -1;
    std::string display;

    Xvfb() {
        int ready[2];
        if (::pipe(ready) != 0) Fail("pipe");
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        std::string number;
        char c;
        while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ready[0]);
        if (number.empty()) Fail("Xvfb did not start");
        display = ":" + number;
    }
    ~Xvfb() {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
};

// Watches the top-level windows of the server for a shown one with the caption.
class Watcher {
public:
    explicit Watcher(const std::string& display) {
        conn_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(conn_)) Fail("no connection to " + display);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        netWmName_ = Atom("_NET_WM_NAME");
        utf8_ = Atom("UTF8_STRING");
        auto* owner = xcb_get_selection_owner_reply(conn_, xcb_get_selection_owner(conn_, Atom("_NET_WM_CM_S0")), nullptr);
        const bool composited = !owner || owner->owner != XCB_NONE;
        std::free(owner);
        if (composited) Fail("a compositing manager runs on " + display + ", or the server did not say");
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
    }
    ~Watcher() { xcb_disconnect(conn_); }

    // Forgets the windows of earlier programs.
    void Reset() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) std::free(e);
        windows_.clear();
    }

    // When a window with the caption is shown; none before the deadline.
    std::optional<Clock::time_point> WaitForShown(Clock::time_point deadline) {
        pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
                const bool shown = Handle(e);
                std::free(e);
                if (shown) return Clock::now();
            }
            if (xcb_connection_has_error(conn_)) Fail("the X connection broke");
            ::poll(&p, 1, 20);
        }
        return std::nullopt;
    }

private:
    struct Window {
        bool mapped = false;
        std::string name;
    };

    xcb_atom_t Atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    std::string Property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        auto* reply = xcb_get_property_reply(conn_, xcb_get_property(conn_, 0, w, property, type, 0, 1024), nullptr);
        std::string value;
        if (reply) value.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    std::string Name(xcb_window_t w) {
        std::string name = Property(w, netWmName_, utf8_);
        return name.empty() ? Property(w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY) : name;
    }

    // Subscribes to a new window's property changes, then reads what it has already.
    Window& Track(xcb_window_t w) {
        auto [it, made] = windows_.try_emplace(w);
        if (made) {
            const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(conn_, w, XCB_CW_EVENT_MASK, &mask);
            it->second.name = Name(w);
        }
        return it->second;
    }

    bool Handle(xcb_generic_event_t* e) {
        Window* w = nullptr;
        switch (e->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            // The server hands the ids of a program that ended to the next one.
            const xcb_window_t made = reinterpret_cast<xcb_create_notify_event_t*>(e)->window;
            windows_.erase(made);
            w = &Track(made);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
            return false;
        case XCB_MAP_NOTIFY:
            w = &Track(reinterpret_cast<xcb_map_notify_event_t*>(e)->window);
            w->mapped = true;
            break;
        case XCB_UNMAP_NOTIFY:
            w = &Track(reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window);
            w->mapped = false;
            break;
        case XCB_PROPERTY_NOTIFY: {
            auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            w = &Track(p->window);
            if (p->atom == netWmName_ || p->atom == XCB_ATOM_WM_NAME) w->name = Name(p->window);
            break;
        }
        default:
            return false;
        }
        return w->mapped && w->name == Caption;
    }

    xcb_connection_t* conn_;
    xcb_window_t root_;
    xcb_atom_t netWmName_, utf8_;
    std::map<xcb_window_t, Window> windows_;
};

// ---- The programs -------------------------------------------------------------------------

// The tool's own copy in a sandbox with its mods and the game's known folders.
struct ToolFolder {
    testsupport::PlatformSandbox sandbox;
    std::string exe;
    std::vector<std::string> env;

    ToolFolder(const std::string& tool, int mods, const std::string& display) {
        modMisc::FillFolderNames();
        modMisc::ForEachKnownFolder([&](int, const std::string& known) {
            std::string folder = sandbox.gameHost + "/" + known;
            std::replace(folder.begin(), folder.end(), '\\', '/');
            for (int f = 0; f < FilesPerKnownFolder; ++f) testsupport::WriteFile(folder + "/file" + std::to_string(f) + ".odf", "x");
        });
        for (int m = 0; m < mods; ++m) {
            const std::string mod = sandbox.Mods("Mod " + std::to_string(1000 + m));
            testsupport::WriteFile(mod + "/ModInfo.txt", "Author: me\r\nVersion: 1\r\n");
            for (int a = 0; a < AddonsPerMod; ++a) testsupport::MakeDirs(mod + "/Addon/Addon " + std::to_string(a));
        }
        exe = sandbox.programHost + "/tarvelle";
        std::error_code ec;
        fs::create_hard_link(tool, exe, ec);
        if (ec) fs::copy_file(tool, exe);
        env = Environment(display, sandbox.root, sandbox.prefix);
    }

    // The main window with these mods, written down by the dump program for the replica.
    std::string WriteDown(const std::string& dumper, int mods) const {
        const std::string file = sandbox.root + "/main-window.txt";
        const std::string count = std::to_string(mods);
        std::vector<char*> argv = {const_cast<char*>(dumper.c_str()), const_cast<char*>(count.c_str()), nullptr};
        posix_spawn_file_actions_t out;
        posix_spawn_file_actions_init(&out);
        posix_spawn_file_actions_addopen(&out, 1, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&out, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int status = 0;
        const bool ran = posix_spawn(&pid, dumper.c_str(), &out, nullptr, argv.data(), environ) == 0 &&
                         ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        posix_spawn_file_actions_destroy(&out);
        if (!ran) Fail(dumper + " could not write down the main window");
        return file;
    }

    // The same environment for both programs: the server, Qt on X, and the sandbox's folders.
    static std::vector<std::string> Environment(const std::string& display, const std::string& root,
                                                const std::string& prefix) {
        const std::map<std::string, std::string> set = {
            {"DISPLAY", display},
            {"QT_QPA_PLATFORM", "xcb"},
            {"WINEPREFIX", prefix},
            {"XDG_CONFIG_HOME", root + "/config"},
            {"XDG_RUNTIME_DIR", root + "/run"},
            {"XDG_CACHE_HOME", root + "/cache"},
        };
        fs::create_directories(root + "/run");
        fs::permissions(root + "/run", fs::perms::owner_all);
        std::vector<std::string> out;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!set.contains(entry.substr(0, entry.find('=')))) out.push_back(entry);
        }
        for (const auto& [key, value] : set) out.push_back(key + "=" + value);
        return out;
    }
};

struct Run {
    double seconds;
    double maxRssMb;
};

// Starts a program and times it until its window is shown; its largest resident memory up to
// a moment after that.
Run Time(Watcher& watcher, const std::vector<std::string>& command, const std::vector<std::string>& env) {
    const std::string& exe = command.front();
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    watcher.Reset();
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0) Fail("could not start " + exe);
    posix_spawn_file_actions_destroy(&quiet);
    const auto shown = watcher.WaitForShown(start + GiveUpAfter);

    int status = 0;
    rusage usage{};
    const auto settled = Clock::now() + SettleAfterShown;
    pid_t done = 0;
    while ((done = ::wait4(pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < settled)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, &status, 0, &usage);
    }
    if (!shown) Fail(exe + " showed no window captioned \"" + Caption + "\"");
    return {std::chrono::duration<double>(*shown - start).count(), usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Program {
    const char* name;
    std::vector<std::string> command;
    std::vector<double> ms, mb;
};

void Report(const char* label, const Program& p, const Program& minimal, const std::vector<double>& timeRatio,
            const std::vector<double>& rssRatio, const char* target) {
    std::printf("%-10s %-8s start-up %7.1f ms  minimal %7.1f ms  ratio %.2f (paired %.2f)%s\n", label, p.name,
                Median(p.ms), Median(minimal.ms), Median(p.ms) / Median(minimal.ms), Median(timeRatio), target);
    std::printf("%-10s %-8s max RSS  %7.1f MB  minimal %7.1f MB  ratio %.2f (paired %.2f)%s\n", label, p.name,
                Median(p.mb), Median(minimal.mb), Median(p.mb) / Median(minimal.mb), Median(rssRatio), target);
}

void Compare(const char* label, Watcher& watcher, const ToolFolder& tool, const std::string& minimalExe,
             const std::string& replicaExe, const std::string& dump, int rounds) {
    // The tool, the minimal program, the replica.
    std::vector<Program> programs = {{"tool", {tool.exe}, {}, {}},
                                     {"minimal", {minimalExe}, {}, {}},
                                     {"replica", {replicaExe, dump}, {}, {}}};
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program& p = programs[(i + r) % programs.size()];
            const Run run = Time(watcher, p.command, tool.env);
            p.ms.push_back(run.seconds * 1000);
            p.mb.push_back(run.maxRssMb);
        }
        std::printf("  %s round %d:", label, r + 1);
        for (const auto& p : programs) std::printf(" %s %.1f ms %.1f MB", p.name, p.ms.back(), p.mb.back());
        std::printf("\n");
    }
    const Program& minimal = programs[1];
    for (std::size_t i : {0, 2}) {
        std::vector<double> timeRatio, rssRatio;
        for (int r = 0; r < rounds; ++r) {
            timeRatio.push_back(programs[i].ms[r] / minimal.ms[r]);
            rssRatio.push_back(programs[i].mb[r] / minimal.mb[r]);
        }
        Report(label, programs[i], minimal, timeRatio, rssRatio, i == 0 ? "  target <= 1.5 / 1.2" : "");
    }
}

}  // namespace

int main(int argc, char** argv) try {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string tool = argc > 2 ? argv[2] : (here / ".." / "app" / "tarvelle").lexically_normal().string();
    const std::string minimal = argc > 3 ? argv[3] : (here / "minimal_window").string();
    const std::string replica = (here / "replica_window").string();
    const std::string dumper = (here / "dump_main_window").string();
    for (const auto& p : {tool, minimal, replica, dumper})
        if (!fs::exists(p)) Fail(p + " is missing: build the bench_startup target");

    Xvfb server;
    Watcher watcher(server.display);
    ToolFolder none(tool, 0, server.display);
    ToolFolder many(tool, 300, server.display);
    const std::string noneDump = none.WriteDown(dumper, 0), manyDump = many.WriteDown(dumper, 300);
    // The platform trusts what it learnt about a folder only once the folder has settled.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("X server %s without a compositor; medians of %d paired rounds\n", server.display.c_str(), rounds);
    Compare("no mods", watcher, none, minimal, replica, noneDump, rounds);
    Compare("300 x 3", watcher, many, minimal, replica, manyDump, rounds);
} catch (const Failure& failure) {
    std::fprintf(stderr, "bench_startup: %s\n", failure.what());
    return 1;
}

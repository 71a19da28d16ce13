// Install and uninstall of big mods through the tool (headless), against cp making the same
// copies on the same disk: the game's files into a backup folder and the mod's over the game's
// for install, the backups back over the game's files for uninstall. Every file of the mod
// replaces a game file. Prints one table row per mod size, from the best of a few runs each.
//
//   build/release/bench/bench_install [runs] [files:bytes ...]
//   (default: 3 runs of 1000:4096 5000:4096 20000:4096 5000:40960 20000:40960)

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "forms/Headless.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/Sandbox.h"
#include "BenchSupport.h"

namespace fs = std::filesystem;

namespace {

const char* const ModName = "Big";

// A mod of `count` files of `bytes` each spread over the known folders, each replacing a game file.
class World {
public:
    World(int count, std::size_t bytes) {
        modMisc::FillFolderNames();
        for (int k = 0; k < count; ++k) {
            std::string folder = modMisc::FolderNames[k % modMisc::FolderCount + 1];
            std::replace(folder.begin(), folder.end(), '\\', '/');
            rels.push_back(folder + "file" + std::to_string(k) + ".dat");
        }
        for (const auto& rel : rels) {
            testsupport::WriteFile(sb.Game(rel), std::string(bytes, 'g'));
            testsupport::WriteFile(sb.Mods(std::string(ModName) + "/" + rel), std::string(bytes, 'm'));
        }
        cpBackup = sb.root + "/cp-backup";
    }

    // A fresh run of the tool with the big mod selected; starting it is not timed.
    library::FrmSelector& Tool() { return bench::StartWithModSelected(sb, ModName); }
    std::function<void()> ReadyToInstall() {
        auto& tool = Tool();
        sb.backend.Answer(forms::vbYes, "Do you want to install it?");
        if (fs::exists(Backup())) sb.backend.Answer(forms::vbYes, "is already installed");
        return [&tool] { tool.cmdInstallMod.Click(); };
    }
    std::function<void()> ReadyToUninstall() {
        auto& tool = Tool();
        sb.backend.Answer(forms::vbYes, "Are you sure you want to uninstall");
        return [&tool] { tool.cmdUninstallMod.Click(); };
    }

    // cp --parents of every mod file's relative path from one folder into another.
    void Cp(const std::string& from, const std::string& to) const {
        std::vector<std::string> args = {"cp", "--parents", "--preserve=timestamps"};
        args.insert(args.end(), rels.begin(), rels.end());
        args.push_back(to);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(from.c_str()) == 0) execvp("cp", argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "cp failed\n");
    }
    void CpInstall() {
        fs::create_directories(cpBackup);
        Cp(sb.gameHost, cpBackup);
        Cp(sb.Mods(ModName), sb.gameHost);
    }
    void CpUninstall() { Cp(cpBackup, sb.gameHost); }
    void CpForgetBackup() { fs::remove_all(cpBackup); }
    std::string Backup() const { return sb.Mods(std::string(ModName) + "/Backup"); }
    // Files past the uninstall's table of 10000 keep their backups, and the mod stays
    // installed: each run starts afresh without them (the game has its files back already).
    void ToolForgetBackup() { fs::remove_all(Backup()); }

    testsupport::Sandbox sb;
    std::vector<std::string> rels;
    std::string cpBackup;
};

// The best of `runs` timings of the command `ready` returns; `after` brings the folders back to
// the state each run starts from. Every run starts with the earlier writes on disk.
double Best(int runs, const std::function<std::function<void()>()>& ready, const std::function<void()>& after) {
    double best = 0;
    for (int r = 0; r < runs; ++r) {
        const std::function<void()> command = ready();
        ::sync();
        const auto start = std::chrono::steady_clock::now();
        command();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (best == 0 || took.count() < best) best = took.count();
        after();
    }
    return best;
}

struct Size {
    int files;
    std::size_t bytes;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<Size> sizes;
    for (int i = 2; i < argc; ++i) {
        int files = 0;
        std::size_t bytes = 0;
        if (std::sscanf(argv[i], "%d:%zu", &files, &bytes) == 2) sizes.push_back({files, bytes});
    }
    if (sizes.empty()) sizes = {{1000, 4096}, {5000, 4096}, {20000, 4096}, {5000, 40960}, {20000, 40960}};

    std::printf("| files | size | install: tool | cp | tool / cp | uninstall: tool | cp | tool / cp | install files/s |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const Size& size : sizes) {
        World w(size.files, size.bytes);
        const double toolInstall = Best(runs, [&] { return w.ReadyToInstall(); }, [&] {
            w.ReadyToUninstall()();
            w.ToolForgetBackup();
        });
        const double cpInstall = Best(
            runs, [&] { return std::function<void()>([&] { w.CpInstall(); }); },
            [&] {
                w.CpUninstall();
                w.CpForgetBackup();
            });
        const double toolUninstall = Best(runs, [&] {
            w.ReadyToInstall()();
            return w.ReadyToUninstall();
        }, [&] { w.ToolForgetBackup(); });
        const double cpUninstall = Best(runs, [&] {
            w.CpInstall();
            return std::function<void()>([&] { w.CpUninstall(); });
        }, [&] { w.CpForgetBackup(); });
        std::printf("| %d | %zu KB | %.0f ms | %.0f ms | %.2f | %.0f ms | %.0f ms | %.2f | %.0f |\n", size.files,
                    size.bytes / 1024, toolInstall * 1000, cpInstall * 1000, toolInstall / cpInstall,
                    toolUninstall * 1000, cpUninstall * 1000, toolUninstall / cpUninstall, size.files / toolInstall);
        std::fflush(stdout);
    }
    return 0;
}

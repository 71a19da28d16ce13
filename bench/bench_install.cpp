// Install and uninstall of a big mod through the tool (headless), against cp making the same
// copies on the same disk: the game's files into a backup folder and the mod's over the game's
// for install, the backups back over the game's files for uninstall.
//
//   build/<type>/bench/bench_install [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "forms/Headless.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/Sandbox.h"

namespace fs = std::filesystem;

namespace {

constexpr int FileCount = 5000;
constexpr std::size_t TotalBytes = 200'000'000;
const char* const ModName = "Big";

// A mod of FileCount files spread over the known folders, each replacing a game file.
class World {
public:
    World() {
        modMisc::FillFolderNames();
        for (int k = 0; k < FileCount; ++k) {
            std::string folder = modMisc::FolderNames[k % modMisc::FolderCount + 1];
            std::replace(folder.begin(), folder.end(), '\\', '/');
            rels.push_back(folder + "file" + std::to_string(k) + ".dat");
        }
        const std::size_t bytes = TotalBytes / FileCount;
        for (const auto& rel : rels) {
            testsupport::WriteFile(sb.Game(rel), std::string(bytes, 'g'));
            testsupport::WriteFile(sb.Mods(std::string(ModName) + "/" + rel), std::string(bytes, 'm'));
        }
        cpBackup = sb.root + "/cp-backup";
    }

    // A fresh run of the tool with the big mod selected.
    library::FrmSelector& Tool() {
        library::NewRun();
        forms::App().SetBackend(&sb.backend);
        library::Start();
        library::frmSelector().lstMods.SetText(ModName);
        return library::frmSelector();
    }
    // Starting the tool is not timed: each command returns a press of its button.
    std::function<void()> ReadyToInstall() {
        auto& tool = Tool();
        sb.backend.Answer(forms::vbYes, "Do you want to install it?");
        return [&tool] { tool.cmdInstallMod.Click(); };
    }
    std::function<void()> ReadyToUninstall() {
        auto& tool = Tool();
        sb.backend.Answer(forms::vbYes, "Are you sure you want to uninstall");
        return [&tool] { tool.cmdUninstallMod.Click(); };
    }
    void ToolInstall() { ReadyToInstall()(); }
    void ToolUninstall() { ReadyToUninstall()(); }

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

    testsupport::Sandbox sb;
    std::vector<std::string> rels;
    std::string cpBackup;
};

World& world() {
    static World w;
    return w;
}

std::map<std::string, double> bestSeconds;

// Times only the command that `ready` returns; `ready` and `after` bring the folders to the
// state each run starts from. Each run starts with the earlier writes on disk, and the ratios
// use the best run of each, the one least disturbed by the rest of the machine.
template <class Ready, class After>
void Measure(benchmark::State& state, const char* name, Ready ready, After after) {
    double best = 0;
    for (auto _ : state) {
        const std::function<void()> command = ready();
        ::sync();
        const auto start = std::chrono::steady_clock::now();
        command();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (best == 0 || took.count() < best) best = took.count();
        after();
    }
    bestSeconds[name] = best;
}

void BM_ToolInstall(benchmark::State& state) {
    World& w = world();
    Measure(state, "tool install", [&] { return w.ReadyToInstall(); }, [&] { w.ToolUninstall(); });
}
void BM_CpInstall(benchmark::State& state) {
    World& w = world();
    Measure(state, "cp install", [&] { return std::function<void()>([&] { w.CpInstall(); }); }, [&] {
        w.CpUninstall();
        w.CpForgetBackup();
    });
}
void BM_ToolUninstall(benchmark::State& state) {
    World& w = world();
    Measure(state, "tool uninstall", [&] { w.ToolInstall(); return w.ReadyToUninstall(); }, [] {});
}
void BM_CpUninstall(benchmark::State& state) {
    World& w = world();
    Measure(state, "cp uninstall", [&] { w.CpInstall(); return std::function<void()>([&] { w.CpUninstall(); }); },
            [&] { w.CpForgetBackup(); });
}

BENCHMARK(BM_ToolInstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CpInstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ToolUninstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CpUninstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* what : {"install", "uninstall"}) {
        const double tool = bestSeconds[std::string("tool ") + what], cp = bestSeconds[std::string("cp ") + what];
        if (cp > 0) std::printf("%s: tool %.0f ms, cp %.0f ms, tool / cp = %.2f (best runs)\n", what, tool * 1000, cp * 1000, tool / cp);
    }
    return 0;
}

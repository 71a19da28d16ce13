// The compatibility check of two mods of 20,000 files each over ten known folders, 5,000 of
// them in common, through the tool (headless, from the press to the filled result box),
// against `find A B -type f` over the same two folders on a warm cache.
//
//   build/<type>/bench/bench_compatability [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>

#include "common/modMisc.h"
#include "forms/Headless.h"
#include "inspect/frmCompatability.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/Sandbox.h"

namespace {

constexpr int FilesPerMod = 20000, Common = 5000, Folders = 10;

class World {
public:
    World() {
        modMisc::FillFolderNames();
        for (int k = 0; k < FilesPerMod; ++k) {
            std::string folder = modMisc::FolderNames[k % Folders + 1];
            std::replace(folder.begin(), folder.end(), '\\', '/');
            testsupport::WriteFile(sb.Mods("A/" + folder + "a" + std::to_string(k) + ".dat"), "a");
            const std::string bName = k < Common ? "a" + std::to_string(k) : "b" + std::to_string(k);
            testsupport::WriteFile(sb.Mods("B/" + folder + bName + ".dat"), "b");
        }
        // Folders changed in the last two seconds are never taken from the listing cache.
        ::sleep(3);
        library::NewRun();
        forms::App().SetBackend(&sb.backend);
        library::Start();
        library::frmSelector().menuModCompatablility.Click();
    }
    testsupport::Sandbox sb;
};

World& world() {
    static World w;
    return w;
}

std::map<std::string, double> best;

void Record(const char* name, double seconds) {
    if (best[name] == 0 || seconds < best[name]) best[name] = seconds;
}

void BM_ToolCheck(benchmark::State& state) {
    World& w = world();
    auto& checker = inspect::frmCompatability();
    for (auto _ : state) {
        checker.lstBox1.SetText("A");
        checker.lstBox2.SetText("B");
        const auto start = std::chrono::steady_clock::now();
        checker.cmdCheck.Click();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        Record("tool", took.count());
        checker.timAfter.Tick();
        const std::string result = checker.lstIncompatable.Text();
        if (std::count(result.begin(), result.end(), '\n') != Common - 1)
            std::fprintf(stderr, "unexpected result\n");
    }
    (void)w;
}

void BM_Find(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            if (chdir(w.sb.modsHost.c_str()) == 0) execlp("find", "find", "A", "B", "-type", "f", nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        Record("find", took.count());
    }
}

BENCHMARK(BM_Find)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(std::getenv("ITER") ? std::atoi(std::getenv("ITER")) : 10);
BENCHMARK(BM_ToolCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(std::getenv("ITER") ? std::atoi(std::getenv("ITER")) : 10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("check: tool %.1f ms, find %.1f ms, tool / find = %.2f (best runs)\n", best["tool"] * 1000,
                best["find"] * 1000, best["tool"] / best["find"]);
    return 0;
}

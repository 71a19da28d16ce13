// The Refresh button over a mods folder of 300 mods with 3 addons each, against
// `find mods -maxdepth 3 -type d` over the same folder.
//
// Run by hand from a Release build: build/<name>/bench/bench_refresh

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "ModsFixture.h"
#include "library/frmSelector.h"

extern char** environ;

namespace {

void BM_Refresh(benchmark::State& state) {
    bench::Fixture();
    auto& main = library::frmSelector();
    for (auto _ : state) main.cmdRefresh.Click();
    if (main.lstMods.ListCount() != bench::Mods * (1 + bench::AddonsPerMod)) state.SkipWithError("the refresh lost rows");
}

void BM_Find(benchmark::State& state) {
    const std::string mods = bench::Fixture().sandbox.modsHost;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"find", mods.c_str(), "-maxdepth", "3", "-type", "d", nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "find", &quiet, nullptr, const_cast<char**>(argv), environ) != 0 ||
            waitpid(pid, &status, 0) != pid) {
            state.SkipWithError("find did not run");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// One tick of the change detector over an unchanged mods folder of 300 and of 3,000 mods with
// 3 addons each, against `find mods -maxdepth 3 -type d` and against plain opendir/readdir of
// the folders the detector lists (mods and every mod's Addon).
//
// Run by hand from a Release build: build/<name>/bench/bench_detector

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "ModsFixture.h"
#include "library/frmInstalledMods.h"
#include "library/frmSelector.h"

namespace {

void BM_DetectorTick(benchmark::State& state) {
    const auto& fixture = bench::Fixture(static_cast<int>(state.range(0)));
    auto& main = library::frmSelector();
    // Every refresh loads this window again: closed before, still closed after means none ran.
    library::frmInstalledMods().Unload();
    for (auto _ : state) main.timRefreshModList.Tick();
    if (library::frmInstalledMods().IsLoaded() || main.lstMods.ListCount() != fixture.Rows())
        state.SkipWithError("the detector refreshed an unchanged list");
}

void BM_PlainReaddir(benchmark::State& state) {
    const auto& fixture = bench::Fixture(static_cast<int>(state.range(0)));
    std::vector<std::string> folders{fixture.sandbox.modsHost};
    folders.insert(folders.end(), fixture.addonFolders.begin(), fixture.addonFolders.end());
    for (auto _ : state) {
        std::size_t names = 0;
        for (const auto& folder : folders) {
            DIR* d = opendir(folder.c_str());
            if (!d) continue;
            while (dirent* e = readdir(d)) {
                benchmark::DoNotOptimize(e->d_name);
                ++names;
            }
            closedir(d);
        }
        benchmark::DoNotOptimize(names);
    }
}

// Each size's benchmarks run together, so that the fixture is built once per size.
BENCHMARK(BM_DetectorTick)->Arg(bench::FewMods)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_Find)->Arg(bench::FewMods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReaddir)->Arg(bench::FewMods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectorTick)->Arg(bench::ManyMods)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_Find)->Arg(bench::ManyMods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReaddir)->Arg(bench::ManyMods)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

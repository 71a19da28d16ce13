// One tick of the change detector over an unchanged mods folder of 300 mods with 3 addons
// each, against plain opendir/readdir of the same folders (mods and every mod's Addon).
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

using bench::AddonsPerMod;
using bench::Fixture;
using bench::Mods;

void BM_DetectorTick(benchmark::State& state) {
    Fixture();
    auto& main = library::frmSelector();
    // Every refresh loads this window again: closed before, still closed after means none ran.
    library::frmInstalledMods().Unload();
    for (auto _ : state) main.timRefreshModList.Tick();
    if (library::frmInstalledMods().IsLoaded() || main.lstMods.ListCount() != Mods * (1 + AddonsPerMod))
        state.SkipWithError("the detector refreshed an unchanged list");
}

void BM_PlainReaddir(benchmark::State& state) {
    std::vector<std::string> folders{Fixture().sandbox.modsHost};
    folders.insert(folders.end(), Fixture().addonFolders.begin(), Fixture().addonFolders.end());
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

BENCHMARK(BM_DetectorTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReaddir)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

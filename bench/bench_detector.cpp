// One tick of the change detector over an unchanged mods folder of 300 mods with 3 addons
// each, against plain opendir/readdir of the same folders (mods and every mod's Addon).
//
// Run by hand from a Release build: build/<name>/bench/bench_detector

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "library/Program.h"
#include "library/frmInstalledMods.h"
#include "library/frmSelector.h"
#include "support/Sandbox.h"

namespace {

constexpr int Mods = 300;
constexpr int AddonsPerMod = 3;

struct ModsFolder {
    testsupport::Sandbox sandbox;
    std::vector<std::string> hostFolders;   // mods, then each mod's Addon

    ModsFolder() {
        hostFolders.push_back(sandbox.modsHost);
        for (int m = 0; m < Mods; ++m) {
            char name[32];
            std::snprintf(name, sizeof name, "Mod %03d", m);
            const std::string addon = sandbox.Mods(std::string(name) + "/Addon");
            for (int a = 0; a < AddonsPerMod; ++a) testsupport::MakeDirs(addon + "/Addon " + std::to_string(a));
            testsupport::WriteFile(sandbox.Mods(std::string(name) + "/ModInfo.txt"), "Author: me\r\n");
            hostFolders.push_back(addon);
        }
        // Unchanged for a few seconds, as between a user's changes: the platform trusts what it
        // learnt about a folder only once the folder has been left alone for a moment.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        library::NewRun();
        forms::App().SetBackend(&sandbox.backend);
        library::Start();
    }
    ~ModsFolder() { library::NewRun(); }
};

ModsFolder& Fixture() {
    static ModsFolder fixture;
    return fixture;
}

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
    const auto& folders = Fixture().hostFolders;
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

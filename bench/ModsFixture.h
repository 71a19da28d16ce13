// The tool started headless over a mods folder of N mods with 3 addons each, left alone for
// a moment as between a user's changes (the platform trusts what it learnt about a folder only
// once the folder has settled), and `find mods -maxdepth 3 -type d` over the same folder.
#pragma once

#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "forms/Forms.h"
#include "library/Program.h"
#include "support/Sandbox.h"
#include "BenchSupport.h"

extern char** environ;

namespace bench {

constexpr int AddonsPerMod = 3;
// The mod counts the benchmarks run over, each in one run, side by side.
constexpr int FewMods = 300;
constexpr int ManyMods = 3000;

struct ModsFolder {
    int mods;
    testsupport::Sandbox sandbox;
    std::vector<std::string> addonFolders;  // host: each mod's Addon

    explicit ModsFolder(int count) : mods(count) {
        for (int m = 0; m < mods; ++m) {
            char name[32];
            std::snprintf(name, sizeof name, "Mod %04d", m);
            const std::string addon = sandbox.Mods(std::string(name) + "/Addon");
            for (int a = 0; a < AddonsPerMod; ++a) testsupport::MakeDirs(addon + "/Addon " + std::to_string(a));
            testsupport::WriteFile(sandbox.Mods(std::string(name) + "/ModInfo.txt"), "Author: me\r\n");
            addonFolders.push_back(addon);
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        library::NewRun();
        forms::App().SetBackend(&sandbox.backend);
        library::Start();
    }
    ~ModsFolder() { library::NewRun(); }

    int Rows() const { return mods * (1 + AddonsPerMod); }
};

// The tool over `mods` mods; a fixture of another size is thrown away first, so benchmarks of
// one size should run one after the other.
inline ModsFolder& Fixture(int mods) {
    static std::unique_ptr<ModsFolder> fixture;
    if (!fixture || fixture->mods != mods) {
        fixture.reset();
        fixture = std::make_unique<ModsFolder>(mods);
    }
    return *fixture;
}

// `find <folder> -maxdepth 3 -type d`, its output thrown away, once per iteration.
inline void RunFind(benchmark::State& state, const std::string& folder) {
    for (auto _ : state)
        if (!RunProgram({"find", folder, "-maxdepth", "3", "-type", "d"})) {
            state.SkipWithError("find did not run");
            break;
        }
}

inline void BM_Find(benchmark::State& state) { RunFind(state, Fixture(static_cast<int>(state.range(0))).sandbox.modsHost); }

}  // namespace bench

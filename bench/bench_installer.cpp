// The loose-file installer on a root of 5,000 loose files (headless): choosing the mod (scan
// and lists) and Install Files with every file ticked, against find listing the root plus cat
// reading the ODF files, warm; and single ticks on a file and on a type row of 2,000 files.
//
//   build/<type>/bench/bench_installer [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "forms/Headless.h"
#include "installer/frmInstaller.h"
#include "library/Program.h"
#include "support/Sandbox.h"
#include "BenchSupport.h"

namespace fs = std::filesystem;

namespace {

const char* const ModName = "Loose";

// 2,000 textures, 1,000 ODF files of 2 KB (half of them ships), 1,000 pictures beside the ODF
// files and 1,000 other files.
class World {
public:
    World() {
        pristine = sb.root + "/pristine";
        root = sb.Mods(ModName);
        std::string body;
        while (body.size() < 2000) body += "someKey = \"some value\"\r\n";
        for (int i = 0; i < 2000; ++i) testsupport::WriteFile(pristine + "/tex" + std::to_string(i) + ".tga", "tga");
        for (int i = 0; i < 1000; ++i) {
            const std::string unit = "unit" + std::to_string(i);
            testsupport::WriteFile(pristine + "/" + unit + ".odf", (i % 2 ? "#include \"const.odf\"\r\n" : "") + body);
            testsupport::WriteFile(pristine + "/" + unit + ".bmp", "picture");
            testsupport::WriteFile(pristine + "/other" + std::to_string(i) + ".dat", "other");
            odfs.push_back(root + "/" + unit + ".odf");
        }
        Restore();
        library::NewRun();
        forms::App().SetBackend(&sb.backend);
        library::Start();
    }

    // The root as it was before any move.
    void Restore() {
        fs::remove_all(root);
        fs::copy(pristine, root);
    }
    installer::FrmInstaller& Choose() {
        auto& w = installer::frmInstaller();
        w.lstChooser.SetText(ModName);
        return w;
    }

    void FindAndCat() const {
        bench::RunProgram({"find", root, "-maxdepth", "1", "-type", "f"});
        std::vector<std::string> cat = {"cat"};
        cat.insert(cat.end(), odfs.begin(), odfs.end());
        bench::RunProgram(cat);
    }

    testsupport::Sandbox sb;
    std::string pristine, root;
    std::vector<std::string> odfs;
};

World& world() {
    static World w;
    return w;
}

std::map<std::string, double> bestSeconds;

// Times only what `command` does after `ready`; the best run of each goes into the ratios.
void Measure(benchmark::State& state, const char* name, const std::function<void()>& ready,
             const std::function<void()>& command) {
    double best = 0;
    for (auto _ : state) {
        ready();
        const auto start = std::chrono::steady_clock::now();
        command();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (best == 0 || took.count() < best) best = took.count();
    }
    bestSeconds[name] = best;
}

void BM_FindAndCat(benchmark::State& state) {
    World& w = world();
    w.FindAndCat();   // warm
    Measure(state, "find + cat", [] {}, [&] { w.FindAndCat(); });
}

void BM_ChooseMod(benchmark::State& state) {
    World& w = world();
    w.Choose();   // warm
    Measure(state, "choose mod", [] {}, [&] { w.Choose(); });
}

void BM_InstallFiles(benchmark::State& state) {
    World& w = world();
    installer::FrmInstaller* window = nullptr;
    Measure(
        state, "install files",
        [&] {
            w.Restore();
            window = &w.Choose();
            w.sb.backend.Answer(forms::vbOK, "files installed.");
            // As a user looks at the lists before pressing the button: the root has not just
            // been written, so its stored names may be kept.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        },
        [&] { window->cmdInstall.Click(); });
    w.Restore();
}

void BM_TickOneFile(benchmark::State& state) {
    World& w = world();
    auto& window = w.Choose();
    bool tick = true;   // every file starts ticked: each run changes the tick
    Measure(state, "tick a file", [] {}, [&] { window.lstFiles.SetChecked(1, tick = !tick); });
}

void BM_TickTypeOf2000(benchmark::State& state) {
    World& w = world();
    auto& window = w.Choose();   // the first type row is the 2,000 textures
    bool tick = true;
    Measure(state, "tick a type row", [] {}, [&] { window.lstFolders.SetChecked(0, tick = !tick); });
}

// Install Files and find + cat side by side in each round, under the same load: the medians.
void PairedRounds(int rounds) {
    World& w = world();
    std::vector<double> installs, bases, ratios;
    auto seconds = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int round = 0; round < rounds; ++round) {
        w.Restore();
        auto& window = w.Choose();
        w.sb.backend.Answer(forms::vbOK, "files installed.");
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));   // as in BM_InstallFiles
        bases.push_back(seconds([&] { w.FindAndCat(); }));
        installs.push_back(seconds([&] { window.cmdInstall.Click(); }));
        ratios.push_back(installs.back() / bases.back());
    }
    w.Restore();
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("install files: %.1f ms, find + cat %.1f ms, ratio %.2f (at most 3; medians of %d paired rounds)\n",
                median(installs) * 1000, median(bases) * 1000, median(ratios), rounds);
}

BENCHMARK(BM_FindAndCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ChooseMod)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_InstallFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TickOneFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TickTypeOf2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double base = bestSeconds["find + cat"], choose = bestSeconds["choose mod"], install = bestSeconds["install files"];
    if (base > 0) {
        std::printf("choose mod: %.1f ms, find + cat %.1f ms, ratio %.2f (best runs)\n", choose * 1000, base * 1000, choose / base);
        std::printf("install files: %.1f ms, ratio to find + cat %.2f, to the tool's scan %.2f\n", install * 1000,
                    install / base, install / choose);
    }
    PairedRounds(7);
    std::printf("tick a file: %.3f ms, tick a type row of 2,000 files: %.3f ms\n", bestSeconds["tick a file"] * 1000,
                bestSeconds["tick a type row"] * 1000);
    return 0;
}

// Removing a big installed mod through the tool (headless), against rm -r of a copy of the same
// tree on the same disk. The mod: 10,000 files over the known folders, a few read-only, with a
// Backup and two addons. The tool is timed from the answers to its questions until the final
// list refresh starts: the whole command, less a refresh timed alone on the state it leaves.
//
//   build/<type>/bench/bench_remove [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class World {
public:
    World() {
        modMisc::FillFolderNames();
        model = sb.root + "/model";
        int k = 0;
        auto put = [&](const std::string& folder, int count) {
            for (int i = 0; i < count; ++i, ++k) {
                std::string entry = modMisc::FolderNames[k % modMisc::FolderCount + 1];
                std::replace(entry.begin(), entry.end(), '\\', '/');
                const std::string path = model + "/" + folder + entry + "file" + std::to_string(k) + ".dat";
                testsupport::WriteFile(path, std::string(1024, 'm'));
                if (k % 500 == 0) fs::permissions(path, fs::perms::owner_read);
            }
        };
        put("", 8000);
        put("Backup/", 1000);
        put("Addon/One/", 500);
        put("Addon/Two/", 500);
    }

    void CopyModelTo(const std::string& host) { bench::RunProgram({"cp", "-a", model, host}); }

    library::FrmSelector& Tool() { return bench::StartWithModSelected(sb, ModName); }

    testsupport::Sandbox sb;
    std::string model;
};

World& world() {
    static World w;
    return w;
}

// Each round times the tool and then rm -r, so that both meet the disk in the same state: the
// machine's other work changes the times of a removal several-fold from minute to minute.
struct Round {
    double tool, rm;
};
std::vector<Round> rounds;

double ToolRemove(World& w) {
    w.CopyModelTo(w.sb.Mods(ModName));
    auto& tool = w.Tool();
    ::sync();
    // Both answers are Yes; the clock starts as the last question is answered.
    w.sb.backend.Answer(forms::vbYes, "Are you sure you want to remove");
    w.sb.backend.Answer(forms::vbYes, "is installed");
    Clock::time_point start;
    w.sb.backend.whileBoxOpen = [&](const forms::HeadlessBackend::Box&) { start = Clock::now(); };
    tool.menuModCurrentModRemoveMod.Click();
    const double whole = Since(start);
    w.sb.backend.whileBoxOpen = nullptr;
    const auto refreshStart = Clock::now();
    tool.cmdRefreshClick("", "", "");
    const double refresh = Since(refreshStart);
    if (fs::exists(w.sb.Mods(ModName))) std::fprintf(stderr, "the mod is still there\n");
    return whole - refresh;
}

double RmCopy(World& w) {
    const std::string copy = w.sb.root + "/copy";
    w.CopyModelTo(copy);
    ::sync();
    const auto start = Clock::now();
    bench::RunProgram({"rm", "-r", copy});
    return Since(start);
}

void BM_RemoveAgainstRm(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        const Round r{ToolRemove(w), RmCopy(w)};
        rounds.push_back(r);
        state.SetIterationTime(r.tool);
        state.counters["rm_ms"] = r.rm * 1000;
    }
}

BENCHMARK(BM_RemoveAgainstRm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (rounds.empty()) return 0;
    std::vector<double> ratios;
    double bestTool = rounds[0].tool, bestRm = rounds[0].rm;
    for (const Round& r : rounds) {
        std::printf("round: tool %.0f ms, rm -r %.0f ms, ratio %.2f\n", r.tool * 1000, r.rm * 1000, r.tool / r.rm);
        ratios.push_back(r.tool / r.rm);
        bestTool = std::min(bestTool, r.tool);
        bestRm = std::min(bestRm, r.rm);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("remove: best tool %.0f ms, best rm -r %.0f ms, best / best = %.2f, median ratio of the rounds = %.2f\n",
                bestTool * 1000, bestRm * 1000, bestTool / bestRm, ratios[ratios.size() / 2]);
    return 0;
}

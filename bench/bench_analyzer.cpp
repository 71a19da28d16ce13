// The analyzer's three costly steps, in the tool started headless, against the plain tools
// that do the same walk:
// - SetUpFolders over 300 mods holding 12 known folders each, against `find <mods> -type d`;
// - a click on a folder node of 20,000 files, against `find <folder> -maxdepth 1 -type f`;
// - the statistics of a 200 MB definition file, against `grep -c '' <file>`.
// Everything is warm: each step runs once before it is timed.
//
// Run by hand from a Release build: build/release/bench/bench_analyzer

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "inspect/UnitStats.h"
#include "inspect/frmAnalyzer.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/Sandbox.h"
#include "BenchSupport.h"

extern char** environ;

namespace {

constexpr int Mods = 300;
constexpr int FolderFiles = 20000;
constexpr long long OdfBytes = 200LL << 20;
const char* const Known[] = {"Ai", "Ai/AIPs", "bitmaps", "bitmaps/main", "odf", "odf/ships", "odf/stations",
                             "odf/weapons", "sounds", "sounds/effects", "Textures", "Textures/Rgb"};

void Age(const std::string& host) {
    const timespec dayAgo[2] = {{std::time(nullptr) - 86400, 0}, {std::time(nullptr) - 86400, 0}};
    utimensat(AT_FDCWD, host.c_str(), dayAgo, 0);
}

struct Fixture {
    testsupport::Sandbox sandbox;
    std::vector<std::string> rows;
    std::string odfWin, odfHost, bigFolderHost;

    Fixture() {
        for (int m = 0; m < Mods; ++m) {
            const std::string mod = "Mod" + std::to_string(1000 + m);
            rows.push_back(mod);
            for (const char* k : Known) testsupport::MakeDirs(sandbox.Mods(mod + "/" + k));
        }
        // Folders written long ago, as mods are when they are browsed.
        for (const auto& mod : rows) {
            for (const char* k : Known) Age(sandbox.Mods(mod + "/" + k));
            Age(sandbox.Mods(mod));
        }
        Age(sandbox.modsHost);

        bigFolderHost = sandbox.Mods("Mod1001/sounds/effects");
        for (int n = 0; n < FolderFiles; ++n) std::ofstream(bigFolderHost + "/effect" + std::to_string(n) + ".wav") << n;
        Age(bigFolderHost);

        odfHost = sandbox.Mods("Mod1000/odf/ships/huge.odf");
        odfWin = sandbox.programWin + "\\mods\\Mod1000\\odf\\ships\\huge.odf";
        std::ofstream out(odfHost, std::ios::binary);
        const std::string block = "[GameObjectClass]\r\nclassLabel = \"destroyer\"\r\nmaxSpeed = 10\r\n"
                                  "// a comment line of ordinary length\r\nrace = k\r\nshieldRate = 4\r\n";
        for (long long written = 0; written < OdfBytes; written += static_cast<long long>(block.size())) out << block;
        out << "unitName = \"Last\"\r\n";
        out.close();

        library::NewRun();
        forms::App().SetBackend(&sandbox.backend);
        library::Start();
        library::frmSelector().menuModAnalyzeMod.Click();
    }
};

Fixture& Data() {
    static Fixture data;
    return data;
}

// Runs a program and waits for it. Its output goes to a file: writing to /dev/null lets grep
// stop at the first line.
void Run(const std::vector<std::string>& args) { bench::RunProgram(args, Data().sandbox.root + "/tool-output.txt"); }

void BM_SetUpFolders(benchmark::State& state) {
    Data();
    auto& analyzer = inspect::frmAnalyzer();
    analyzer.SetUpFolders();
    if (analyzer.TreeViewer.NodeCount() != 1 + Mods * 13) {
        state.SkipWithError("wrong node count");
        return;
    }
    for (auto _ : state) analyzer.SetUpFolders();
}

void BM_NodeClick(benchmark::State& state) {
    Data();
    auto& analyzer = inspect::frmAnalyzer();
    analyzer.SetUpFolders();
    const int node = analyzer.TreeViewer.IndexOf("sounds\\effects1");
    analyzer.TreeViewer.ClickNode(node);
    if (analyzer.lstFiles.ListCount() != FolderFiles) {
        state.SkipWithError("wrong file count");
        return;
    }
    for (auto _ : state) analyzer.TreeViewer.ClickNode(node);
}

void BM_FindFiles(benchmark::State& state) {
    Run({"find", Data().bigFolderHost, "-maxdepth", "1", "-type", "f"});
    for (auto _ : state) Run({"find", Data().bigFolderHost, "-maxdepth", "1", "-type", "f"});
}

void BM_FindTypeD(benchmark::State& state) {
    Run({"find", Data().sandbox.modsHost, "-type", "d"});
    for (auto _ : state) Run({"find", Data().sandbox.modsHost, "-type", "d"});
}

void BM_UnitStats(benchmark::State& state) {
    const auto& d = Data();
    if (inspect::ReadUnitStats(d.odfWin)[0] != "unitName = \"Last\"") {
        state.SkipWithError("wrong statistics");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(inspect::ReadUnitStats(d.odfWin));
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["maxRSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_GrepCount(benchmark::State& state) {
    Run({"grep", "-c", "", Data().odfHost});
    for (auto _ : state) Run({"grep", "-c", "", Data().odfHost});
}

BENCHMARK(BM_SetUpFolders)->Name("SetUpFolders/300 mods")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTypeD)->Name("find -type d/300 mods")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeClick)->Name("NodeClick/20000 files")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFiles)->Name("find -maxdepth 1 -type f/20000 files")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitStats)->Name("ReadUnitStats/200 MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCount)->Name("grep -c ''/200 MB")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

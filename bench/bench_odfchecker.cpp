// The ODF checker's run over 5,000 ODF files (100 lines, ten references each) in the nine
// folders, all rules on and no fault, against grep -c '"' over the same files; and the run
// with "Remove unused lines from odfs" over files holding comments, against cp of each file
// beside itself and mv back.
//
//   build/<type>/bench/bench_odfchecker [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audit/frmOdfChecker.h"
#include "forms/Headless.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/Sandbox.h"
#include "BenchSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int FileCount = 5000;
const char* const Folders[] = {"other",    "commands", "special_weapons", "ships",          "stations",
                               "weapons", "weapons/phasers", "weapons/photons", "weapons/pulse"};

std::string Name(int k) { return "unit" + std::to_string(k); }

// One file's text: 100 lines with ten references to other collected files; with comments,
// a third of the lines are comment or blank lines.
std::string OdfText(int k, bool comments) {
    std::string t;
    int lines = 0;
    const auto line = [&](const std::string& l) { t += l + "\r\n"; ++lines; };
    const auto ref = [&](int n) { return Name((k * 7 + n * 131) % FileCount); };
    line("[GameObjectClass]");
    line("classLabel = \"" + Name(k) + "\"");
    line("race = \"alliance\"");
    line("tooltip = \"Unit " + std::to_string(k) + "\"");
    line("verbosetooltip = \"A unit of the demo fleet\"");
    for (int n = 1; n <= 4; ++n) line("weapon" + std::to_string(n) + " = \"" + ref(n) + "\"");
    for (int n = 1; n <= 4; ++n) line("buildItem" + std::to_string(n) + " = \"" + ref(n + 4) + "\"");
    line("#include \"" + ref(9) + ".odf\"");
    line("#include \"" + ref(10) + ".odf\"");
    for (int n = 0; lines < 100; ++n) {
        if (comments && n % 3 == 0) line(n % 2 ? "// tuning note " + std::to_string(n) : "   ");
        else line("value" + std::to_string(n) + " = " + std::to_string(n * 3) + " // units");
    }
    return t;
}

class World {
public:
    World() {
        const std::string other = sb.Game("odf/other/");
        testsupport::WriteFile(other + "races.odf", "race1 = \"race_alliance.odf\"\r\n");
        testsupport::WriteFile(other + "race_alliance.odf", "name = \"alliance\"\r\n");
        for (int k = 0; k < FileCount; ++k) {
            const std::string path = sb.Game("odf/") + Folders[k % 9] + "/" + Name(k) + ".odf";
            paths.push_back(path);
        }
        Write(false);
    }
    void Write(bool comments) {
        for (int k = 0; k < FileCount; ++k) testsupport::WriteFile(paths[k], OdfText(k, comments));
    }

    // A fresh run of the tool with the checker open; its messages would stop the run.
    audit::FrmOdfChecker& Checker(bool pack) {
        library::NewRun();
        forms::App().SetBackend(&sb.backend);
        library::Start();
        library::frmSelector().menuModOpenOdfChecker.Click();
        auto& checker = audit::frmOdfChecker();
        checker.chkRemoveUnusedLines.SetValue(pack ? 1 : 0);
        return checker;
    }

    void Grep() const {
        std::vector<std::string> args{"grep", "-c", "\""};
        args.insert(args.end(), paths.begin(), paths.end());
        bench::RunProgram(args);
    }
    void CpMv() const {
        std::vector<std::string> args{"sh", "-c", R"(for f; do cp "$f" "$f.tmp" && mv "$f.tmp" "$f"; done)", "sh"};
        args.insert(args.end(), paths.begin(), paths.end());
        bench::RunProgram(args, "");
    }

    testsupport::Sandbox sb;
    std::vector<std::string> paths;
};

World& world() {
    static World w;
    return w;
}

std::map<std::string, double> bestSeconds;

template <class Ready>
void Measure(benchmark::State& state, const char* name, Ready ready) {
    double best = 0;
    for (auto _ : state) {
        const std::function<void()> command = ready();
        const auto start = std::chrono::steady_clock::now();
        command();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (best == 0 || took.count() < best) best = took.count();
    }
    bestSeconds[name] = best;
}

void BM_ToolCheck(benchmark::State& state) {
    World& w = world();
    Measure(state, "tool check", [&] {
        w.Write(false);
        auto& checker = w.Checker(false);
        return std::function<void()>([&checker] {
            checker.cmdStart.Click();
            if (!checker.cmdStart.Enabled()) std::fprintf(stderr, "the run did not complete\n");
        });
    });
}
void BM_Grep(benchmark::State& state) {
    World& w = world();
    Measure(state, "grep", [&] {
        w.Write(false);
        return std::function<void()>([&w] { w.Grep(); });
    });
}
void BM_ToolPack(benchmark::State& state) {
    World& w = world();
    Measure(state, "tool pack", [&] {
        w.Write(true);
        auto& checker = w.Checker(true);
        return std::function<void()>([&checker] { checker.cmdStart.Click(); });
    });
}
void BM_CpMv(benchmark::State& state) {
    World& w = world();
    Measure(state, "cp mv", [&] {
        w.Write(true);
        return std::function<void()>([&w] { w.CpMv(); });
    });
}

BENCHMARK(BM_ToolCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Grep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ToolPack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CpMv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto ratio = [](const char* what, const char* tool, const char* base) {
        const double t = bestSeconds[tool], b = bestSeconds[base];
        if (b > 0) std::printf("%s: tool %.0f ms, %s %.0f ms, ratio %.2f (best runs)\n", what, t * 1000, base, b * 1000, t / b);
    };
    ratio("check", "tool check", "grep");
    ratio("remove unused lines", "tool pack", "cp mv");
    return 0;
}

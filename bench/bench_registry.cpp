// Reading the game's folder from the registry of a Wine prefix as big as a real one (a 64-bit
// prefix with 9,000 keys, about 1.8 MB, the game's key last), against grep finding the value's
// line in the same file. The tool reads the file afresh for every value, as at start-up.
//
// Run by hand from a Release build: build/release/bench/bench_registry

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "BenchSupport.h"
#include "platform/Registry.h"

namespace {

constexpr int Keys = 9000;

struct PrefixRegistry {
    std::string folder, path;

    PrefixRegistry() {
        char made[] = "/tmp/tarvelle-registry-XXXXXX";
        if (!::mkdtemp(made)) std::abort();
        folder = made;
        path = folder + "/system.reg";
        std::mt19937 random(1);
        std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
        char guid[64];
        for (int k = 0; k < Keys; ++k) {
            std::snprintf(guid, sizeof guid, "{%08X-%04X-%04X-%04X-%08X%04X}", unsigned(random()), unsigned(random() & 0xFFFF),
                          unsigned(random() & 0xFFFF), unsigned(random() & 0xFFFF), unsigned(random()), unsigned(random() & 0xFFFF));
            text += "[Software\\\\Classes\\\\CLSID\\\\" + std::string(guid) + "\\\\InprocServer32] 1700000000\n";
            text += "#time=1d9f0c1e2a3b4c5\n@=\"C:\\\\windows\\\\system32\\\\ole32.dll\"\n\"ThreadingModel\"=\"Both\"\n";
            if (k % 5 == 0) text += "\"Data\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,\\\n  11,12,13,14\n";
            text += "\n";
        }
        text += "[Software\\\\Wow6432Node\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0] 1700000000\n";
        text += "\"INSTALLPATH\"=\"C:\\\\Games\\\\Corvane\"\n";
        std::ofstream(path, std::ios::binary) << text;
    }
    ~PrefixRegistry() { std::filesystem::remove_all(folder); }
};

PrefixRegistry& Prefix() {
    static PrefixRegistry prefix;
    return prefix;
}

void Tool(benchmark::State& state) {
    const plat::Registry registry(Prefix().path);
    for (auto _ : state) {
        auto value = registry.ReadString("Software\\Kelbrix\\Orvanth Corvane\\v1.0", "INSTALLPATH");
        if (value != "C:\\Games\\Corvane") state.SkipWithError("value not read");
        benchmark::DoNotOptimize(value);
    }
}

void Grep(benchmark::State& state) {
    for (auto _ : state)
        if (!bench::RunProgram({"grep", "-F", "-m1", "\"INSTALLPATH\"", Prefix().path})) state.SkipWithError("grep failed");
}

}  // namespace

BENCHMARK(Tool)->Name("registry/tool")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Grep)->Name("registry/grep")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

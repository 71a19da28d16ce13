// The Refresh button over a mods folder of 300 and of 3,000 mods with 3 addons each, against
// `find mods -maxdepth 3 -type d` over the same folder.
//
// Run by hand from a Release build: build/<name>/bench/bench_refresh

#include <benchmark/benchmark.h>

#include "ModsFixture.h"
#include "library/frmSelector.h"

namespace {

void BM_Refresh(benchmark::State& state) {
    const auto& fixture = bench::Fixture(static_cast<int>(state.range(0)));
    auto& main = library::frmSelector();
    for (auto _ : state) main.cmdRefresh.Click();
    if (main.lstMods.ListCount() != fixture.Rows()) state.SkipWithError("the refresh lost rows");
}

// Each size's pair runs together, so that the fixture is built once per size.
BENCHMARK(BM_Refresh)->Arg(bench::FewMods)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_Find)->Arg(bench::FewMods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->Arg(bench::ManyMods)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_Find)->Arg(bench::ManyMods)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

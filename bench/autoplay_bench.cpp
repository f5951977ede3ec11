// A whole level played headless by the auto-player's greedy policy, as `autoplay` plays it: the
// game started, every turn spent, the bombs of the level's end set off, the results shown, the
// game torn down. The CPU time of one play is the figure the budget is about.
#include <benchmark/benchmark.h>

#include <string>

#include "play.h"

namespace {

// Ten seeds in turn, so one lucky board does not make the figure.
constexpr uint64_t kSeeds = 10;

void BM_WholeLevelAutoplayed(benchmark::State& state, const std::string& level) {
    autoplay::PlayJob job;
    job.level = level;
    int64_t frames = 0;
    int64_t plays = 0;
    for (auto _ : state) {
        job.seed = 1 + static_cast<uint64_t>(plays) % kSeeds;
        autoplay::PlayResult result = autoplay::RunPlay(job);
        if (result.outcome != autoplay::Outcome::Finished) {
            state.SkipWithError("the play did not finish");
            break;
        }
        frames += result.frames;
        ++plays;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(plays ? plays : 1));
}
BENCHMARK_CAPTURE(BM_WholeLevelAutoplayed, level_1_1, std::string("1-1"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_WholeLevelAutoplayed, level_1_8, std::string("1-8"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

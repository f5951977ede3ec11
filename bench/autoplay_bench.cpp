// A whole level played headless by the auto-player's greedy policy, as `autoplay` plays it: the
// game started, every turn spent, the bombs of the level's end set off, the results shown, the
// game torn down. The CPU time of one play is the figure the budget is about; the heap
// allocations of its frame loop are counted too.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "allocation_counter.h"
#include "play.h"

namespace {

// Ten seeds in turn, so one lucky board does not make the figure.
constexpr uint64_t kSeeds = 10;

void BM_WholeLevelAutoplayed(benchmark::State& state, const std::string& level) {
    autoplay::PlayJob job;
    job.level = level;
    int64_t frames = 0;
    int64_t plays = 0;
    // Between the ends of two frames of the loop: the frame's own allocations.
    uint64_t loopFrames = 0, loopAllocations = 0;
    std::optional<uint64_t> countAtFrameEnd;
    const std::function<void()> afterFrame = [&] {
        const uint64_t now = bench::AllocationsSoFar();
        if (countAtFrameEnd) {
            loopAllocations += now - *countAtFrameEnd;
            ++loopFrames;
        }
        countAtFrameEnd = now;
    };
    for (auto _ : state) {
        countAtFrameEnd.reset();
        job.seed = 1 + static_cast<uint64_t>(plays) % kSeeds;
        autoplay::PlayResult result = autoplay::RunPlayWatchingFrames(job, afterFrame);
        if (result.outcome != autoplay::Outcome::Finished) {
            state.SkipWithError("the play did not finish");
            break;
        }
        frames += result.frames;
        ++plays;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(plays ? plays : 1));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(loopAllocations) / static_cast<double>(loopFrames ? loopFrames : 1));
}
BENCHMARK_CAPTURE(BM_WholeLevelAutoplayed, level_1_1, std::string("1-1"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_WholeLevelAutoplayed, level_2_1, std::string("2-1"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

// The level scene's board with its views: starting a level, and frames of a cascade.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <algorithm>

#include "allocation_counter.h"
#include "board/match3.h"
#include "board/node_piece.h"
#include "records/game_content.h"
#include "flow/game_manager.h"
#include "harness/game_harness.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

namespace {

using namespace game;

struct LevelScene {
    explicit LevelScene(bool draw) {
        harness::HarnessConfig config;
        config.level = "1-1";
        game_ = std::make_unique<harness::GameHarness>(config);
        if (!draw) game_->engine().SetRenderer(nullptr);
        game_->Step(2);
        board = game_->engine().FindWithTag("Match3")->GetComponent<Match3>();
    }
    // Clears every piece of one kind, as a big blast would; the refill then cascades.
    void ClearKind(int kind) {
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 12; ++y) {
                Node& node = board->getNodeAtPoint({x, y});
                if (node.value != kind || !node.piece) continue;
                board->KillPiece({x, y});
                node.piece->viewObject().SetActive(false);
                board->dead.push_back(node.piece);
                node.SetPiece(nullptr);
            }
        }
        board->StartRoutine(board->ApplyGravityToBoard(board->gravityCoolDown));
    }
    bool AtRest() const { return board->IsInteractionPossible() && !board->gravityPending; }

    std::unique_ptr<harness::GameHarness> game_;
    Match3* board = nullptr;
};

void BM_StartGameWithViews(benchmark::State& state) {
    LevelScene scene(false);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh start on the same scene: the old views go, as when the scene is reloaded.
        for (auto& child : scene.board->views.gameBoard->children()) scene.game_->engine().Destroy(child.get());
        scene.game_->Step();
        state.ResumeTiming();
        scene.board->StartGame();
    }
}
BENCHMARK(BM_StartGameWithViews)->Unit(benchmark::kMicrosecond);

// Logic only (nothing drawn) and logic plus software drawing at 540 x 960, per frame of a cascade.
void CascadeFrames(benchmark::State& state, bool draw) {
    LevelScene scene(draw);
    int64_t frames = 0;
    int round = 0;
    uint64_t allocations = 0;
    std::vector<double> frameSeconds;
    frameSeconds.reserve(1 << 16);
    for (auto _ : state) {
        state.PauseTiming();
        scene.ClearKind(round++ % 5 + 1);
        state.ResumeTiming();
        for (int i = 0; i < 600 && !scene.AtRest(); ++i) {
            uint64_t before = bench::AllocationsSoFar();
            auto start = std::chrono::steady_clock::now();
            scene.game_->Step();
            frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            allocations += bench::AllocationsSoFar() - before;
            ++frames;
        }
        state.PauseTiming();
        scene.game_->StepSeconds(1.2);  // the decorations settle before the next round
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["per_frame_us"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The budget is for the slow frames, not the average one.
    if (!frameSeconds.empty()) {
        std::sort(frameSeconds.begin(), frameSeconds.end());
        state.counters["p99_frame_ms"] = frameSeconds[frameSeconds.size() * 99 / 100] * 1e3;
    }
}

void BM_CascadeFrameLogic(benchmark::State& state) { CascadeFrames(state, false); }
BENCHMARK(BM_CascadeFrameLogic)->Unit(benchmark::kMillisecond);

void BM_CascadeFrameWithDrawing(benchmark::State& state) { CascadeFrames(state, true); }
BENCHMARK(BM_CascadeFrameWithDrawing)->Unit(benchmark::kMillisecond);

// A still board: frames that tick, draw nothing new and should allocate nothing.
void BM_FrameAtRest(benchmark::State& state) {
    LevelScene scene(true);
    scene.game_->StepSeconds(2.0);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        uint64_t before = bench::AllocationsSoFar();
        scene.game_->Step();
        allocations += bench::AllocationsSoFar() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

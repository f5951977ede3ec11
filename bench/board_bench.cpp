// The board's plain-data work: finding the moves, drawing a fresh board, the match groups, and
// the points of a move.
#include <benchmark/benchmark.h>

#include <vector>

#include "records/array_layout.h"
#include "board/board_grid.h"
#include "board/generation.h"
#include "board/matching.h"
#include "board/move_finder.h"
#include "board/scoring.h"
#include "platform/core/random.h"

namespace {

constexpr int kKinds = 5;

game::ArrayLayout OpenLayout() {
    game::ArrayLayout layout;
    layout.rows.assign(game::BoardGrid::kHeight, game::RowData{std::vector<bool>(game::BoardGrid::kWidth, false)});
    return layout;
}

// Full boards as the game starts them (no line yet), several so that no single board is learnt.
const std::vector<game::BoardGrid>& StartBoards() {
    static const std::vector<game::BoardGrid> boards = [] {
        std::vector<game::BoardGrid> made(64);
        plat::Rng random(42);
        const game::ArrayLayout layout = OpenLayout();
        for (game::BoardGrid& grid : made) {
            game::InitializeValues(grid, layout, random, kKinds);
            game::RemoveReadyMadeLines(grid, random, kKinds);
        }
        return made;
    }();
    return boards;
}

void BM_FindMovesOnAFullBoard(benchmark::State& state) {
    const auto& boards = StartBoards();
    std::vector<game::Move> moves;
    moves.reserve(256);
    size_t i = 0, found = 0;
    for (auto _ : state) {
        game::FindMoves(boards[i++ % boards.size()], moves);
        found += moves.size();
        benchmark::DoNotOptimize(moves.data());
    }
    state.counters["moves_per_board"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindMovesOnAFullBoard);

void BM_HasMoveOnAFullBoard(benchmark::State& state) {
    const auto& boards = StartBoards();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(game::HasMove(boards[i++ % boards.size()]));
}
BENCHMARK(BM_HasMoveOnAFullBoard);

// What the board does at the start of a level, on plain data.
void BM_DrawAFreshBoard(benchmark::State& state) {
    const game::ArrayLayout layout = OpenLayout();
    plat::Rng random(1);
    game::BoardGrid grid;
    for (auto _ : state) {
        game::InitializeValues(grid, layout, random, kKinds);
        game::RemoveReadyMadeLines(grid, random, kKinds);
        benchmark::DoNotOptimize(&grid);
    }
}
BENCHMARK(BM_DrawAFreshBoard);

// The match group of every cell in turn, on a full board drawn with its ready-made lines left in.
void BM_IsConnectedOnAFullBoard(benchmark::State& state) {
    game::BoardGrid grid;
    plat::Rng random(3);
    game::InitializeValues(grid, OpenLayout(), random, kKinds);
    for (auto _ : state) {
        for (int x = 0; x < game::BoardGrid::kWidth; ++x) {
            for (int y = 0; y < game::BoardGrid::kHeight; ++y) {
                benchmark::DoNotOptimize(game::IsConnected(grid, {x, y}, true));
            }
        }
    }
    state.counters["cells"] = game::BoardGrid::kWidth * game::BoardGrid::kHeight;
}
BENCHMARK(BM_IsConnectedOnAFullBoard);

void BM_MovePoints(benchmark::State& state) {
    int combo = 1, pieces = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::MovePoints(10, combo, pieces, 1));
        combo = combo % 10 + 1;
        pieces = pieces % 40 + 3;
    }
}
BENCHMARK(BM_MovePoints);

}  // namespace

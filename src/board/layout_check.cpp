#include "board/layout_check.h"

#include "board/board_grid.h"
#include "board/generation.h"
#include "board/move_finder.h"
#include "board/reshuffle.h"
#include "platform/core/random.h"
#include "platform/core/strfmt.h"
#include "records/array_layout.h"
#include "records/level_data.h"

namespace game {
namespace {

// The board a level starts on: drawn, its ready-made lines removed, and shuffled when it has no
// move, as the board does once it is at rest. False when even the shuffle finds no move.
bool StartBoardHasMove(const ArrayLayout& layout, int kinds, uint64_t seed) {
    plat::Rng random(seed);
    BoardGrid grid;
    InitializeValues(grid, layout, random, kinds);
    RemoveReadyMadeLines(grid, random, kinds);
    return HasMove(grid) || ShuffleValues(grid, random);
}

}  // namespace

std::string LayoutFault(const ArrayLayout& layout, int kinds, int seeds) {
    std::string fault = layout.TooFewOpenCells();
    if (!fault.empty()) return fault;
    for (int seed = 1; seed <= seeds; ++seed) {
        if (!StartBoardHasMove(layout, kinds, static_cast<uint64_t>(seed))) {
            return plat::Format("the start board of seed %d has no move, not even after a reshuffle", seed);
        }
    }
    return "";
}

std::vector<std::string> UnplayableLevels(const std::vector<LevelData>& levels, int kinds, int seeds) {
    std::vector<std::string> faults;
    for (const LevelData& level : levels) {
        const std::string fault = LayoutFault(level.boardLayout, kinds, seeds);
        if (!fault.empty()) faults.push_back("level " + level.levelID + ": " + fault);
    }
    return faults;
}

}  // namespace game

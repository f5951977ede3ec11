#pragma once
// The swaps that make a line, found by the patterns around each cell (a pair with a third one
// step beyond, or a gap with the third beside it), without trying a swap and scanning again.
#include <optional>
#include <vector>

#include "board/board_grid.h"

namespace game {

// A swap of the piece at `from` with the piece at `to`, its right or lower neighbour.
struct Move {
    Point from;
    Point to;
    bool operator==(const Move& m) const { return from == m.from && to == m.to; }
};

// Every swap of two pieces (values > 0) after which one of the two cells is on a line of three,
// as the board checks a swap. Each swap once, row by row from the top, left to right, and for
// each cell its swap to the right before its swap downwards. Clears `out` first; allocates
// nothing when `out` has room for the moves.
void FindMoves(const BoardGrid& grid, std::vector<Move>& out);
// Whether FindMoves would find at least one swap.
bool HasMove(const BoardGrid& grid);
// A move to show a stuck player: the first of FindMoves whose swap leaves a bomb (a group of
// four or more through either cell), else the first move; none when there is no move. `moves`
// is FindMoves' scratch.
std::optional<Move> HintMove(const BoardGrid& grid, std::vector<Move>& moves);
// Whether some piece already stands on a line of three.
bool HasReadyMadeLine(const BoardGrid& grid);

}  // namespace game

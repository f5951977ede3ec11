#pragma once
// Mending a board that has come to rest with no swap that makes a line: its pieces are shuffled
// among the open cells until the board has no ready-made line and at least one move.
#include "board/board_grid.h"

namespace plat {
class Rng;
}

namespace game {

class Match3;

// Permutes the contents of the cells holding pieces (each node's value together with its piece
// view; blocked and empty cells stay) until no piece stands on a line and some swap makes one.
// After 200 permutations without both, changes the kinds of a few pieces that are no bombs,
// choosing among the kinds already on the board. False, with the grid as it was, when no move can
// be made: the open cells cannot hold one, or the bombs (which keep their kinds) stand in the way.
// Views are not touched: the caller re-targets them.
bool ShuffleValues(BoardGrid& grid, plat::Rng& random);

// Whether the open cells holding pieces leave room for a move, whatever their kinds: three in a
// line with a fourth cell beside the one that would be swapped in.
bool CanHoldMove(const BoardGrid& grid);

// When the board is at rest, has turns left and no swap makes a line: shuffles it with its own
// random numbers, sends each moved piece view gliding to its new cell, logs "Board reshuffled: no
// move was left" and returns true. A board that cannot be mended returns false and logs so once
// for as long as it is asked again every frame.
bool ReshuffleIfStuck(Match3& board);

}  // namespace game

#pragma once
// Drawing a fresh board: a kind for every open cell, then every ready-made line of three removed.
#include <vector>

#include "board/board_grid.h"

namespace plat {
class Rng;
}

namespace game {

struct ArrayLayout;

// r uniform in 0..99, kind = r / (100 / kinds) + 1; uniform when kinds divides 100.
int DrawKind(plat::Rng& random, int kinds);
// A kind drawn uniformly among 1..kinds without those in `remove`; 0 when none is left.
int DrawKindExcept(plat::Rng& random, int kinds, const std::vector<int>& remove);
// Row by row: blocked cells get -1 (and draw nothing), open cells a drawn kind.
void InitializeValues(BoardGrid& grid, const ArrayLayout& layout, plat::Rng& random, int kinds);
// Column by column: every cell on a line gets another kind until it is on none.
void RemoveReadyMadeLines(BoardGrid& grid, plat::Rng& random, int kinds);

}  // namespace game

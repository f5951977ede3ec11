#pragma once
// Bombs over the grid: which bomb a long line leaves, the cells a bomb's blast reaches, and the
// waves of a chain reaction. Reads cell values and the bomb state of the pieces; what a blown-up
// cell does to its piece is the caller's.
#include <functional>

#include "board/board_grid.h"
#include "board/ordered_map.h"
#include "board/point_list.h"

namespace game {

// Cell -> explosion colour (the kind of the bomb that reached it, - 1), in the order added; a
// cell keeps the colour of the first bomb that reached it.
using BlastMap = OrderedMap<Point, int>;

// The bomb a line through p leaves at p: 4 (cross) when p has two equal cells on each side along
// an axis, 1 (radius) for crossing lines, 2 (horizontal) across a vertical four, 3 (vertical)
// across a horizontal four, and 1 for anything else.
int ChooseBombType(const BoardGrid& grid, Point p);

// Adds the cells of the blast of the bomb at `core` (its type's pattern, in order, those not in
// the map yet) in the bomb's colour. Cells may lie off the board. A cell without a piece logs
// "No Bomb to calculate" and adds nothing.
void CalculateExplosionPoints(const BoardGrid& grid, Point core, BlastMap& explosionPoints);

// One detonation, wave after wave from `firstWave`: every cell of a wave that is on the board,
// not blocked and not in `alreadyExploded` is appended to it and handed to `blowUp` with its
// colour; a bomb among them first adds its own blast to the next wave. A cell off the board logs
// "<x>/<y>is not located in board" and is skipped. Returns the number of waves (at least 1).
int ExplodeWaves(const BoardGrid& grid, const BlastMap& firstWave, PointList& alreadyExploded,
                 const std::function<void(Point cell, int colour)>& blowUp);

}  // namespace game

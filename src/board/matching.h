#pragma once
// Which cells form lines of three or more equal kinds with a cell, in a fixed order.
#include "board/board_grid.h"
#include "board/point_list.h"

namespace game {

// Appends each cell of `add` that `points` does not hold yet, in order.
void AddPoints(PointList& points, const PointList& add);
// The match group of p: with `main` false only the lines through p itself; with `main` true
// every line through those cells too, and so on. Never p alone: empty when p is on no line.
PointList IsConnected(const BoardGrid& grid, Point p, bool main);
// How many cells within two steps of p along one axis form lines with p: 0 to 4.
int AxisConnected(const BoardGrid& grid, Point p, bool isVertically);

}  // namespace game

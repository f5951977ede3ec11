/*
 * Holds constant offsets to be added to a cell's point, grouped by axis, diagonal and full ring.
 */
#pragma once
// The direction sets matching and blasts walk, in their fixed orders.
#include <array>

#include "board/point.h"

namespace game {

inline constexpr std::array<Point, 4> kDirections = {Point::up(), Point::right(), Point::down(), Point::left()};
inline constexpr std::array<Point, 2> kVerticals = {Point::up(), Point::down()};
inline constexpr std::array<Point, 2> kHorizontals = {Point::left(), Point::right()};
inline constexpr std::array<Point, 4> kDiagonals = {Point::topLeft(), Point::topRight(), Point::bottomLeft(),
                                                    Point::bottomRight()};
// The kDirections entries, then the kDiagonals ones. The order carries through to play: a radius
// blast adds its cells to the ordered BlastMap in this sequence, and ExplodeWaves blows them up in
// it.
inline constexpr std::array<Point, 8> kRadius = {Point::up(),      Point::right(),    Point::down(),
                                                 Point::left(),    Point::topLeft(),  Point::topRight(),
                                                 Point::bottomLeft(), Point::bottomRight()};

}  // namespace game

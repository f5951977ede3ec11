#include "board/matching.h"

#include <algorithm>

#include "board/directions.h"

namespace game {
namespace {

bool Holds(const PointList& points, Point p) { return std::find(points.begin(), points.end(), p) != points.end(); }

void AddOne(PointList& points, Point p) {
    if (!Holds(points, p)) points.push_back(p);
}

// Adds a and b when both hold the value v.
void AddPairIfMatching(const BoardGrid& grid, int v, Point a, Point b, PointList& out) {
    if (grid.getValueAtPoint(a) == v && grid.getValueAtPoint(b) == v) {
        AddOne(out, a);
        AddOne(out, b);
    }
}

}  // namespace

void AddPoints(PointList& points, const PointList& add) {
    for (Point p : add) AddOne(points, p);
}

PointList IsConnected(const BoardGrid& grid, Point p, bool main) {
    PointList group;
    const int v = grid.getValueAtPoint(p);
    // Runs from p.
    for (Point d : kDirections) {
        AddPairIfMatching(grid, v, Point::add(p, d), Point::add(p, Point::mult(d, 2)), group);
    }
    // p in the middle: up-down, then right-left.
    AddPairIfMatching(grid, v, Point::add(p, Point::up()), Point::add(p, Point::down()), group);
    AddPairIfMatching(grid, v, Point::add(p, Point::right()), Point::add(p, Point::left()), group);
    if (main) {
        // The length is read again at every step: cells added during the walk are walked too.
        for (size_t i = 0; i < group.size(); ++i) AddPoints(group, IsConnected(grid, group[i], false));
    }
    return group;
}

int AxisConnected(const BoardGrid& grid, Point p, bool isVertically) {
    const auto& axis = isVertically ? kVerticals : kHorizontals;
    const int v = grid.getValueAtPoint(p);
    PointList cells;
    for (Point d : axis) AddPairIfMatching(grid, v, Point::add(p, d), Point::add(p, Point::mult(d, 2)), cells);
    AddPairIfMatching(grid, v, Point::add(p, axis[0]), Point::add(p, axis[1]), cells);
    return static_cast<int>(cells.size());
}

}  // namespace game

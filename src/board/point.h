#pragma once
// A cell of the board: x the column 0..7 from the left, y the row 0..11 from the top. Two points
// are the same cell when their coordinates are equal.
#include "platform/core/math.h"

namespace game {

struct Point {
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}

    void add(Point p) {
        x += p.x;
        y += p.y;
    }
    plat::Vec2 ToVector() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    constexpr bool Equals(Point p) const { return x == p.x && y == p.y; }
    constexpr bool operator==(const Point& p) const { return Equals(p); }

    static constexpr Point mult(Point p, int m) { return {p.x * m, p.y * m}; }
    static constexpr Point add(Point p, Point o) { return {p.x + o.x, p.y + o.y}; }
    static constexpr Point clone(Point p) { return p; }

    // The point's own names: `up` adds one to y, which on screen is one row lower.
    static constexpr Point zero() { return {0, 0}; }
    static constexpr Point up() { return {0, 1}; }
    static constexpr Point down() { return {0, -1}; }
    static constexpr Point right() { return {1, 0}; }
    static constexpr Point left() { return {-1, 0}; }
    static constexpr Point topLeft() { return {-1, 1}; }
    static constexpr Point topRight() { return {1, 1}; }
    static constexpr Point bottomLeft() { return {-1, -1}; }
    static constexpr Point bottomRight() { return {1, -1}; }
};

}  // namespace game

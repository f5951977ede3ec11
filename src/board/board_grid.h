#pragma once
// The board's cells as plain data: 8 x 12 nodes, each with its value (-1 blocked, 0 empty,
// 1..N a piece of that kind), its own coordinates and the piece view standing in it.
#include <array>
#include <stdexcept>

#include "board/point.h"

namespace game {

class NodePiece;

struct Node {
    int value = 0;
    Point index;
    NodePiece* piece = nullptr;  // views outlive the level's nodes: they go to the dead pool, never away

    Node() = default;
    Node(int v, Point i) : value(v), index(i) {}

    NodePiece* getPiece() const { return piece; }
    // Gives the cell a piece (or none): the value follows the piece, and the piece's view is
    // re-targeted at this cell.
    void SetPiece(NodePiece* p);
};

class BoardGrid {
public:
    static constexpr int kWidth = 8;
    static constexpr int kHeight = 12;

    static constexpr bool Inside(Point p) { return p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight; }

    // -1 for a point outside the board.
    int getValueAtPoint(Point p) const { return Inside(p) ? nodes_[Slot(p)].value : -1; }
    // An in-board cell only.
    void setValueAtPoint(Point p, int v) { nodes_[Slot(p)].value = v; }
    // Outside the board: std::out_of_range.
    Node& getNodeAtPoint(Point p) {
        if (!Inside(p)) throw std::out_of_range("point outside the board");
        return nodes_[Slot(p)];
    }
    const Node& getNodeAtPoint(Point p) const { return const_cast<BoardGrid*>(this)->getNodeAtPoint(p); }
    Node& node(int x, int y) { return nodes_[Slot({x, y})]; }

private:
    static constexpr size_t Slot(Point p) { return static_cast<size_t>(p.x * kHeight + p.y); }
    std::array<Node, kWidth * kHeight> nodes_{};
};

}  // namespace game

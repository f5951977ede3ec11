/*
 * Turns rows of text into blocked flags and judges whether a board has enough open cells and room
 * for a move. Both judgements go through IsBlocked, so short or missing rows count as blocked and
 * the scans may look past the edges without a check of their own. They cover the fixed 8 by 12
 * board, so cells beyond it are ignored.
 */
#include "records/array_layout.h"

#include "platform/core/strfmt.h"

namespace game {

ArrayLayout ArrayLayout::FromStrings(const std::vector<std::string>& lines) {
    ArrayLayout layout;
    layout.rows.reserve(lines.size());
    for (const std::string& line : lines) {
        RowData& data = layout.rows.emplace_back();
        data.row.reserve(line.size());
        for (char c : line) data.row.push_back(c == kBlocked);
    }
    return layout;
}

bool ArrayLayout::IsBlocked(int x, int y) const {
    if (y < 0 || static_cast<size_t>(y) >= rows.size()) return true;
    const std::vector<bool>& row = rows[static_cast<size_t>(y)].row;
    // Rows may differ in length, so x is tested against its own row, not kColumns.
    if (x < 0 || static_cast<size_t>(x) >= row.size()) return true;
    return row[static_cast<size_t>(x)];
}

int ArrayLayout::OpenCells() const {
    int open = 0;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) open += IsBlocked(x, y) ? 0 : 1;
    }
    return open;
}

std::string ArrayLayout::TooFewOpenCells() const {
    const int open = OpenCells();
    return open < kMinOpenCells ? plat::Format("has %d open cells, needs at least %d", open, kMinOpenCells) : "";
}

bool ArrayLayout::HasRoomForAMove() const {
    struct Step {
        int dx, dy;
    };
    // Right and down are enough: each line is found from its left or top cell.
    static constexpr Step kAlong[] = {{1, 0}, {0, 1}};
    static constexpr Step kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            for (const Step& a : kAlong) {
                auto inLine = [&](int cx, int cy) {
                    for (int i = 0; i < 3; ++i) {
                        if (cx == x + i * a.dx && cy == y + i * a.dy) return true;
                    }
                    return false;
                };
                if (IsBlocked(x, y) || IsBlocked(x + a.dx, y + a.dy) || IsBlocked(x + 2 * a.dx, y + 2 * a.dy)) continue;
                for (int i = 0; i < 3; ++i) {
                    for (const Step& n : kNeighbours) {
                        const int sx = x + i * a.dx + n.dx, sy = y + i * a.dy + n.dy;
                        // A neighbour within the line is no fourth cell. For (2,0), (3,0), (4,0),
                        // the step right from (3,0) lands on (4,0) and is skipped, while an open
                        // (3,1) or (5,0) counts.
                        if (!inLine(sx, sy) && !IsBlocked(sx, sy)) return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace game

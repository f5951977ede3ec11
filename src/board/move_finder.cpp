#include "board/move_finder.h"

#include <array>
#include <cstdint>

#include "board/matching.h"

namespace game {
namespace {

// The values in a frame two cells wide of -1, row by row, so that every pattern may look two
// steps past the edge without a bounds check.
class PaddedValues {
public:
    static constexpr int kStride = BoardGrid::kWidth + 4;
    static constexpr int kRight = 1;
    static constexpr int kDown = kStride;

    explicit PaddedValues(const BoardGrid& grid) {
        cells_.fill(-1);
        // Column by column, the order the grid keeps its nodes in.
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            for (int y = 0; y < BoardGrid::kHeight; ++y) {
                cells_[static_cast<size_t>(At(x, y))] = static_cast<int8_t>(grid.getNodeAtPoint({x, y}).value);
            }
        }
    }

    static constexpr int At(int x, int y) { return (y + 2) * kStride + x + 2; }
    int operator[](int at) const { return cells_[static_cast<size_t>(at)]; }

    // Whether a piece of `kind` standing at `at` is on a line without the cell `at - away`: a
    // pair beyond it along `away`, or, across, a pair on one side or one on each side.
    bool LinesAwayFrom(int at, int kind, int away, int across) const {
        const int8_t* c = cells_.data() + at;
        return (c[away] == kind && c[2 * away] == kind) ||
               (c[across] == kind && (c[2 * across] == kind || c[-across] == kind)) ||
               (c[-across] == kind && c[-2 * across] == kind);
    }

    // Whether the piece at `at` is on a line as the board stands.
    bool OnLine(int at) const {
        const int kind = (*this)[at];
        if (kind <= 0) return false;
        const int8_t* c = cells_.data() + at;
        return LinesAwayFrom(at, kind, kRight, kDown) ||
               (c[-kRight] == kind && (c[-2 * kRight] == kind || c[kRight] == kind));
    }

    // Whether swapping the pieces at `from` and `to = from + step` puts one of them on a line.
    bool SwapMakesLine(int from, int step, int across) const {
        const int a = (*this)[from];
        const int b = (*this)[from + step];
        if (a <= 0 || b <= 0) return false;
        // Two equal pieces change nothing: the swap counts when the board already has the line.
        if (a == b) return OnLine(from) || OnLine(from + step);
        return LinesAwayFrom(from + step, a, step, across) || LinesAwayFrom(from, b, -step, across);
    }

private:
    std::array<int8_t, static_cast<size_t>(kStride * (BoardGrid::kHeight + 4))> cells_;
};

// Calls found(from, to) for each swap that makes a line, in the fixed order, until it returns false.
template <typename Found>
void ForEachMove(const BoardGrid& grid, Found&& found) {
    const PaddedValues values(grid);
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            const int at = PaddedValues::At(x, y);
            if (x + 1 < BoardGrid::kWidth && values.SwapMakesLine(at, PaddedValues::kRight, PaddedValues::kDown) &&
                !found(Point{x, y}, Point{x + 1, y})) {
                return;
            }
            if (y + 1 < BoardGrid::kHeight && values.SwapMakesLine(at, PaddedValues::kDown, PaddedValues::kRight) &&
                !found(Point{x, y}, Point{x, y + 1})) {
                return;
            }
        }
    }
}

}  // namespace

void FindMoves(const BoardGrid& grid, std::vector<Move>& out) {
    out.clear();
    ForEachMove(grid, [&out](Point from, Point to) {
        out.push_back({from, to});
        return true;
    });
}

bool HasMove(const BoardGrid& grid) {
    bool any = false;
    ForEachMove(grid, [&any](Point, Point) {
        any = true;
        return false;
    });
    return any;
}

std::optional<Move> HintMove(const BoardGrid& grid, std::vector<Move>& moves) {
    FindMoves(grid, moves);
    if (moves.empty()) return std::nullopt;
    for (const Move& m : moves) {
        BoardGrid swapped = grid;
        const int from = grid.getValueAtPoint(m.from);
        swapped.setValueAtPoint(m.from, grid.getValueAtPoint(m.to));
        swapped.setValueAtPoint(m.to, from);
        if (IsConnected(swapped, m.from, true).size() >= 4 || IsConnected(swapped, m.to, true).size() >= 4) return m;
    }
    return moves.front();
}

bool HasReadyMadeLine(const BoardGrid& grid) {
    const PaddedValues values(grid);
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            if (values.OnLine(PaddedValues::At(x, y))) return true;
        }
    }
    return false;
}

}  // namespace game

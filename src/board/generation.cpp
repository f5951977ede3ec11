/*
 * Fills the grid in two passes that share one random generator: InitializeValues must run first,
 * then RemoveReadyMadeLines redraws the cells that lie on a line.
 */
#include "board/generation.h"

#include <algorithm>

#include "records/array_layout.h"
#include "board/matching.h"
#include "platform/core/random.h"

namespace game {

int DrawKind(plat::Rng& random, int kinds) {
    int r = random.Range(0, 100);
    // With 4 kinds, r = 99 gives 99 / 25 + 1 = 4. The count must divide 100: with 3, r = 99 would
    // give 99 / 33 + 1 = 4, a kind too many.
    return r / (100 / kinds) + 1;
}

int DrawKindExcept(plat::Rng& random, int kinds, const std::vector<int>& remove) {
    std::vector<int> left;
    for (int k = 1; k <= kinds; ++k) {
        if (std::find(remove.begin(), remove.end(), k) == remove.end()) left.push_back(k);
    }
    if (left.empty()) return 0;
    return left[static_cast<size_t>(random.Range(0, static_cast<int>(left.size())))];
}

void InitializeValues(BoardGrid& grid, const ArrayLayout& layout, plat::Rng& random, int kinds) {
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            int value = layout.rows[static_cast<size_t>(y)].row[static_cast<size_t>(x)] ? -1 : DrawKind(random, kinds);
            // Replaces the whole node, so its piece pointer becomes null too.
            grid.node(x, y) = Node(value, {x, y});
        }
    }
}

void RemoveReadyMadeLines(BoardGrid& grid, plat::Rng& random, int kinds) {
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            Point p{x, y};
            if (grid.getValueAtPoint(p) <= 0) continue;
            std::vector<int> excluded;
            // An emptied cell stays empty (every kind was tried), even should empty neighbours line up.
            while (grid.getValueAtPoint(p) > 0 && !IsConnected(grid, p, true).empty()) {
                int v = grid.getValueAtPoint(p);
                if (std::find(excluded.begin(), excluded.end(), v) == excluded.end()) excluded.push_back(v);
                // Each pass excludes one more kind, so the loop ends after at most `kinds`
                // redraws, the last one giving 0.
                grid.setValueAtPoint(p, DrawKindExcept(random, kinds, excluded));
            }
        }
    }
}

}  // namespace game

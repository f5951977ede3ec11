/*
 * Follows a bomb chain reaction over the grid, only reading it. ExplodeWaves starts from the
 * caller's first wave, collects the blasts of the bombs in it through CalculateExplosionPoints as
 * the next wave, and passes the cells to the caller's blowUp until no blast is added.
 * ChooseBombType is separate from that loop and yields one of the type numbers that select a blast
 * pattern.
 */
#include "board/blasts.h"

#include <algorithm>
#include <string>

#include "board/directions.h"
#include "board/matching.h"
#include "board/node_piece.h"
#include "platform/core/log.h"

namespace game {
namespace {

constexpr Point kHorizontalBlast[] = {{1, 0}, {2, 0}, {-1, 0}, {-2, 0}};
constexpr Point kVerticalBlast[] = {{0, 1}, {0, 2}, {0, -1}, {0, -2}};

void AddPattern(Point core, const Point* offsets, size_t count, int colour, BlastMap& into) {
    for (size_t i = 0; i < count; ++i) into.Add(Point::add(core, offsets[i]), colour);
}

}  // namespace

int ChooseBombType(const BoardGrid& grid, Point p) {
    int a = AxisConnected(grid, p, true);
    int b = AxisConnected(grid, p, false);
    size_t n = IsConnected(grid, p, true).size();
    // The cross goes first because its counts can also pass the next test: a = 4, b = 2 gives 4,
    // while a = 3, b = 2 gives 1.
    if (a == 4 || b == 4) return 4;
    if ((a >= 2 && b >= 3) || (a >= 3 && b >= 2)) return 1;
    if (a > b && n == 4) return 2;
    if (b > a && n == 4) return 3;
    return 1;
}

void CalculateExplosionPoints(const BoardGrid& grid, Point core, BlastMap& explosionPoints) {
    const NodePiece* piece = BoardGrid::Inside(core) ? grid.getNodeAtPoint(core).getPiece() : nullptr;
    if (!piece) {
        plat::Log::Write("No Bomb to calculate");
        return;
    }
    int colour = grid.getValueAtPoint(core) - 1;
    switch (piece->bombType) {
        case 1: AddPattern(core, kRadius.data(), kRadius.size(), colour, explosionPoints); break;
        case 2: AddPattern(core, kHorizontalBlast, 4, colour, explosionPoints); break;
        case 3: AddPattern(core, kVerticalBlast, 4, colour, explosionPoints); break;
        case 4:
            AddPattern(core, kHorizontalBlast, 4, colour, explosionPoints);
            AddPattern(core, kVerticalBlast, 4, colour, explosionPoints);
            break;
        default: break;
    }
}

int ExplodeWaves(const BoardGrid& grid, const BlastMap& firstWave, PointList& alreadyExploded,
                 const std::function<void(Point cell, int colour)>& blowUp) {
    const BlastMap* wave = &firstWave;
    BlastMap buffers[2];  // the next wave is built in one while the other is being blown up
    for (int waves = 1;; ++waves) {
        // Wave 1 fills buffers[1], wave 2 buffers[0], wave 3 buffers[1] again, so the map being
        // read is not the one being cleared and filled.
        BlastMap& nextWave = buffers[waves % 2];
        nextWave.clear();
        for (const auto& [cell, colour] : *wave) {
            if (!BoardGrid::Inside(cell)) {
                plat::Log::Write(std::to_string(cell.x) + "/" + std::to_string(cell.y) + "is not located in board");
                continue;
            }
            // This also ends the chain: two bombs in each other's reach would otherwise set each
            // other off forever.
            if (std::find(alreadyExploded.begin(), alreadyExploded.end(), cell) != alreadyExploded.end()) continue;
            const Node& node = grid.getNodeAtPoint(cell);
            if (node.value == -1) continue;
            alreadyExploded.push_back(cell);
            // The blast is worked out before blowUp runs, since it needs the cell's piece and
            // value, which the callback may change.
            if (const NodePiece* piece = node.getPiece(); piece && piece->isBomb) {
                CalculateExplosionPoints(grid, cell, nextWave);
            }
            blowUp(cell, colour);
        }
        if (nextWave.empty()) return waves;
        wave = &nextWave;
    }
}

}  // namespace game

#include "policy.h"

#include <utility>

#include "board/matching.h"
#include "board/node_piece.h"
#include "platform/core/random.h"

namespace autoplay {
namespace {

constexpr int kPerBomb = 3;
constexpr int kPerBombMade = 5;

}  // namespace

const char* PolicyName(Policy policy) { return policy == Policy::Random ? "random" : "greedy"; }

std::optional<Policy> PolicyFromName(const std::string& name) {
    if (name == "random") return Policy::Random;
    if (name == "greedy") return Policy::Greedy;
    return std::nullopt;
}

int ClearValue(const game::BoardGrid& grid, game::Move move) {
    game::BoardGrid after = grid;
    game::Node& from = after.getNodeAtPoint(move.from);
    game::Node& to = after.getNodeAtPoint(move.to);
    std::swap(from.value, to.value);
    std::swap(from.piece, to.piece);
    const game::PointList atTo = game::IsConnected(after, move.to, true);
    const game::PointList atFrom = game::IsConnected(after, move.from, true);
    game::PointList cleared = atTo;
    game::AddPoints(cleared, atFrom);
    int value = static_cast<int>(cleared.size());
    for (game::Point p : cleared) {
        const game::NodePiece* piece = after.getNodeAtPoint(p).piece;
        if (piece && piece->isBomb) value += kPerBomb;
    }
    for (const game::PointList* group : {&atTo, &atFrom}) {
        if (group->size() >= 4) value += kPerBombMade;
    }
    return value;
}

std::optional<game::Move> ChooseMove(const game::BoardGrid& grid, Policy policy, plat::Rng& random,
                                     std::vector<game::Move>& moves) {
    game::FindMoves(grid, moves);
    if (moves.empty()) return std::nullopt;
    if (policy == Policy::Random) return moves[static_cast<size_t>(random.Range(0, static_cast<int>(moves.size())))];
    // The first of the best, in the finder's order, so that a seed always plays the same.
    game::Move best = moves.front();
    int bestValue = -1;
    for (const game::Move& m : moves) {
        const int value = ClearValue(grid, m);
        if (value > bestValue) {
            best = m;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace autoplay

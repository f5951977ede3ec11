#pragma once
// How the auto-player picks its swap among those that make a line.
#include <optional>
#include <string>
#include <vector>

#include "board/board_grid.h"
#include "board/move_finder.h"

namespace plat {
class Rng;
}

namespace autoplay {

enum class Policy {
    Random,  // any swap that makes a line, each as likely
    Greedy,  // the swap whose immediate clear is largest
};

const char* PolicyName(Policy policy);
std::optional<Policy> PolicyFromName(const std::string& name);

// The worth of a swap to the greedy player, from a copy of the board with the swap made: the
// cells of the match groups of both cells, 3 more for each bomb among them and 5 more for each of
// the two groups of four cells or more (it makes a bomb).
int ClearValue(const game::BoardGrid& grid, game::Move move);

// The policy's swap, or none when no swap makes a line. `moves` is working room, reused.
std::optional<game::Move> ChooseMove(const game::BoardGrid& grid, Policy policy, plat::Rng& random,
                                     std::vector<game::Move>& moves);

}  // namespace autoplay

/*
 * Computes a move's points in single precision and adds them to a score, capping both at the
 * largest int.
 */
#include "board/scoring.h"

#include <climits>
#include <algorithm>
#include <cstdint>

namespace game {

int MovePoints(int pieceValue, int comboCount, int piecesCount, int explosionCount) {
    // One combo step weighs 1.0 and two weigh 1.05; the explosion points stay outside this factor.
    const float factor = 0.95f + static_cast<float>(comboCount) * 0.05f;
    const float blasts = static_cast<float>(int64_t{pieceValue} * explosionCount);
    const float cleared = factor * static_cast<float>(int64_t{piecesCount} * pieceValue);
    const float points = blasts + cleared;
    // 2^31 is the first float beyond int.
    return points < 2147483648.0f ? static_cast<int>(points) : INT_MAX;
}

int AddPoints(int score, int points) {
    // The sum is made in 64 bits so that it cannot overflow before the cap applies.
    return static_cast<int>(std::min<int64_t>(int64_t{score} + points, INT_MAX));
}

}  // namespace game

#include "board/scoring.h"

namespace game {

int MovePoints(int pieceValue, int comboCount, int piecesCount, int explosionCount) {
    const float factor = 0.95f + static_cast<float>(comboCount) * 0.05f;
    const float blasts = static_cast<float>(pieceValue * explosionCount);
    const float cleared = factor * static_cast<float>(piecesCount * pieceValue);
    return static_cast<int>(blasts + cleared);
}

}  // namespace game

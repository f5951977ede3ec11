#pragma once
// The points of one move, weighted by its combo steps.

namespace game {

// truncate(float(pieceValue x explosionCount) + (0.95 + comboCount x 0.05) x float(piecesCount x
// pieceValue)), every operation in single precision: two steps of six cells give 62, not 63.
int MovePoints(int pieceValue, int comboCount, int piecesCount, int explosionCount);

}  // namespace game

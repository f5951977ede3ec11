#pragma once
// The points of one move, weighted by its combo steps, and the score they add to.

namespace game {

// truncate(float(pieceValue x explosionCount) + (0.95 + comboCount x 0.05) x float(piecesCount x
// pieceValue)), every operation in single precision: two steps of six cells give 62, not 63. The
// products are exact before they become floats, and points beyond int are held at INT_MAX.
int MovePoints(int pieceValue, int comboCount, int piecesCount, int explosionCount);

// The score after a move's points; held at INT_MAX, the most a best score can be saved as.
int AddPoints(int score, int points);

}  // namespace game

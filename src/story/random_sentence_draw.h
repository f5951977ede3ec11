#pragma once
// Which random sentence comes next: any of them but the one shown last, so no sentence follows
// itself, drawn at once from the others (a draw that is redrawn until it differs would never end
// with a single sentence). With fewer than two there is no choice, and the first is given.
namespace game {

// `lastRandom` is the index drawn last (0 before the first draw); the result lies in 0 .. count - 1.
int DrawRandomSentence(int count, int lastRandom);

}  // namespace game

#include "story/random_sentence_draw.h"

#include "platform/core/random.h"

namespace game {

int DrawRandomSentence(int count, int lastRandom) {
    if (count < 2) return 0;
    // One of the count - 1 others, uniformly: the draw skips over the last one.
    const int r = plat::Random::Range(0, count - 1);
    return lastRandom >= 0 && lastRandom < count && r >= lastRandom ? r + 1 : r;
}

}  // namespace game

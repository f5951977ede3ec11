#pragma once
// What the end of each chapter dialogue gives the player, by dialogue number: coins and badges,
// paid in that order. Most dialogues give one badge, dialogue 11 gives coins and a badge, and
// dialogues 0, 1, 10 and 12 give nothing.
#include <vector>

namespace game {

struct DialogueReward {
    int coins = 0;
    std::vector<int> badges;
};

DialogueReward RewardOfDialogue(int number);

}  // namespace game

#include "story/dialogue_rewards.h"

namespace game {

DialogueReward RewardOfDialogue(int number) {
    // Dialogues 2 to 9 give badges 0 to 7 (closing badge 7's pop-up then earns badge 8).
    if (number >= 2 && number <= 9) return {0, {number - 2}};
    if (number == 11) return {200, {12}};
    if (number == 13) return {0, {13}};
    return {};
}

}  // namespace game

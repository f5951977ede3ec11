/*
 * Chooses between two texts by the current language.
 */
#include "ui/language.h"

#include "ui/game_flow.h"

namespace game {

bool IsGerman(const std::string& language) { return language == kGerman; }

bool GermanIsChosen() {
    GameFlow* flow = GameFlow::Provider();
    return flow && IsGerman(flow->CurrentLanguage());
}

// The result refers to an argument, so it must not be kept beyond a temporary passed in.
const std::string& InCurrentLanguage(const std::string& english, const std::string& german) {
    return GermanIsChosen() ? german : english;
}

}  // namespace game

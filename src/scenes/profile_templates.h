#pragma once
// The templates of the player's name and profile pop-ups.
#include "platform/scene/view_object.h"

namespace game {

// The longest name a player can give, in characters.
inline constexpr size_t kPlayerNameCharacterLimit = 16;

// The player-name pop-up after the story: a name field, its hint and the confirm button.
plat::ViewTemplate WelcomeScreenTemplate();

void RegisterProfileTemplates();

}  // namespace game

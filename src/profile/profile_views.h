#pragma once
// What the profile's pop-ups share: showing a changed name or icon wherever the player sees them,
// the info pop-up that tells of a change, and the click of their buttons.
#include <string>

namespace game {

// The profile pop-up of this scene and the world map's heads-up display show the saved name and
// icon again; either that is not up is passed over.
void RefreshProfileViews();
// The info pop-up with the info symbol, in the player's language; its button only closes it.
void OpenProfileInfo(const std::string& title, const std::string& deTitle, const std::string& text,
                     const std::string& deText);

}  // namespace game

#pragma once
// The templates of the player's name and profile pop-ups, and the player's icons.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/view_object.h"

namespace game {

// The longest name a player can give, in characters.
inline constexpr size_t kPlayerNameCharacterLimit = 16;

// The player's icons in the order "ProfileImage" numbers them: the free kittens first, then the
// cats sold in the store, each by its store item's name.
struct ProfileIconArt {
    const char* picture;
    const char* storeName;  // empty for a free icon
};
inline constexpr ProfileIconArt kProfileIcons[] = {
    {"kitten", ""},
    {"kittenWave", ""},
    {"kittenJump", ""},
    {"profileIconRira", "Rira"},
    {"profileIconVazozoz", "Vazozoz"},
    {"profileIconDuzore", "Duzore"},
    {"profileIconRoz", "Roz"},
};
inline constexpr int kFreeProfileIcons = 3;

// An icon slot: a plate that takes taps, its first child "Icon" showing the icon.
plat::ViewObject& ProfileIconSlot(plat::ViewObject& parent, const std::string& name, const std::string& icon,
                                  float size, plat::Vec2 offset);

// The player-name pop-up after the story: a name field, its hint, the free icons to start with and
// the confirm button.
plat::ViewTemplate WelcomeScreenTemplate();
// The change-name pop-up over the profile: the name now, a field for the new one, confirm and cancel.
plat::ViewTemplate ChangePlayerNameScreenTemplate();
// The profile pop-up: name, icon, progress, two pages of badges and the ways to change name and icon.
plat::ViewTemplate ProfileScreenTemplate();
// The change-icon pop-up: the preview and a slot for every icon, the store's locked until bought.
plat::ViewTemplate PlayerIconChoiceScreenTemplate();

// All four under their names, with their longest texts.
void RegisterProfileTemplates();
// The profile's and the change-icon pop-up's share of it.
void RegisterProfileScreenTemplates();

}  // namespace game

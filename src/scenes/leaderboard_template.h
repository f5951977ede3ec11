#pragma once
// The leaderboard pop-up and the leaderboard buttons. Paths below the pop-up's root:
//   Panel/ChapterTitle, Panel/Background/Picture (the chapter's), Panel/Background/Level1..8,
//   Panel/Chapter1..8, Panel/SecretChapter9, Panel/SecretChapter10, Panel/Close
#include "platform/core/math.h"
#include "platform/scene/view_object.h"

namespace game {

plat::ViewTemplate LeaderboardScreenTemplate();

// A round "LeaderboardButton" with the podium symbol: the general one opens the leaderboard pop-up,
// a level one the selected level's leaderboard.
void LeaderboardButton(plat::ViewObject& parent, bool general, plat::Vec2 anchor, float size, plat::Vec2 offset);

}  // namespace game

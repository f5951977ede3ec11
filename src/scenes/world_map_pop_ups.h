#pragma once
// The pop-ups of the world map and the review request object. Paths below a pop-up's root:
//   LevelScreen:           Panel/Title, Panel/Stars/Star1..3, Panel/Highscore, Panel/NextTarget/Stars,
//                          Panel/NextTarget/Points, Panel/Podium, Panel/LeaderboardButton, Panel/PlayButton,
//                          Panel/Close
//   UnlockChapterScreen:   Panel/Stars/Label, Panel/UnlockButton (its Label), Panel/Close
//   ZividirariChestScreen: Panel/Chest, Panel/Content, Panel/Close
#include "platform/scene/view_object.h"

namespace game {

plat::ViewTemplate LevelScreenTemplate();
plat::ViewTemplate UnlockChapterScreenTemplate();
plat::ViewTemplate ZividirariChestScreenTemplate();
// The object a review request is made from; the request itself comes with the review service.
plat::ViewTemplate ReviewRequestTemplate();

}  // namespace game

#pragma once
// The world map: one chapter page at a time under its heads-up display. The view paths a play
// script or a test taps by:
//   MainUI/Chapter                                 the chapter page shown (see chapter_page_template.h)
//   MainUI/Chapter/1-1                             a level button, named by its level identifier
//   MainUI/Chapter/NextChapterButton               on to the next chapter (pages 1 to 7)
//   MainUI/Chapter/PreviousChapterButton           back to the chapter before (pages 2 to 8)
//   MainUI/HUD/Bar/MainMenuButton                  back to the main menu
//   MainUI/HUD/Bar/PlayerName, .../Stars/Label     the player's name and total stars
//   MainUI/HUD/Bar/ProfileIcon                     the player's icon
//   MainUI/HUD/Bar/ProfileButton                   under the icon and the name: opens the profile
//   MainUI/ProfileScreen/Panel/EditNameButton, .../EditIconButton, .../Page1Button, .../Page2Button,
//     .../Badges/BadgeSlot0..11, .../Close           the profile pop-up
//   MainUI/ChangePlayerNameScreen/Panel/NameInput, .../ConfirmButton, .../Close   the change-name pop-up
//   MainUI/ChangePlayerIconScreen/Panel/Icon0..6, .../ConfirmButton, .../Close    the change-icon pop-up
//   MainUI/HUD/Bar/Hearts/Heart0..4, .../HeartsTimer, .../Coins/Label
//   MainUI/HUD/ChapterPanel/Number, .../Title, .../Stars/Label
//   MainUI/HUD/SecretChapter9/Button, MainUI/HUD/SecretChapter10/Button   once bought
//   MainUI/HUD/ShopButton, MainUI/HUD/LeaderboardButton                    the store, the leaderboards
//   MainUI/LeaderboardScreen/Panel/Chapter1..8, .../Panel/Background/Level1..8   the leaderboard pop-up
//   MainUI/LevelScreen/Panel/PlayButton, MainUI/LevelScreen/Panel/Close   the level pop-up
//   MainUI/UnlockChapterScreen/Panel/UnlockButton, .../Panel/Close        the chapter unlock pop-up
//   MainUI/ZividirariChestScreen/Panel/Close                              the treasure chest pop-up
#include "platform/scene/view_object.h"

namespace game {

// The heads-up display with its WorldMapUI, filling the root it is built into.
void BuildWorldMapHud(plat::ViewObject& hud);
void BuildWorldMapScene();

}  // namespace game

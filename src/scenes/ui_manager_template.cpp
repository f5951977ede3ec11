/*
 * Sets up two long-lived objects of the game: the UIManager with its pop-up templates and shared
 * pictures, and the PlayerProfile with its heart refill rate. The pop-ups are handed over as
 * templates, functions that build a view once they are given a root, so no pop-up view is made
 * here. The content is read while these functions run, so it has to be ready before they are
 * called.
 */
#include "scenes/ui_manager_template.h"

#include "platform/scene/view_object.h"
#include "progress/player_profile.h"
#include "records/game_content.h"
#include "scenes/badge_templates.h"
#include "scenes/dialogue_templates.h"
#include "scenes/game_over_template.h"
#include "scenes/games_service_templates.h"
#include "scenes/leaderboard_template.h"
#include "scenes/pop_up_templates.h"
#include "scenes/profile_templates.h"
#include "scenes/store_templates.h"
#include "scenes/world_map_pop_ups.h"
#include "ui/ui_manager.h"

namespace game {

void BuildUIManager(plat::ViewObject& root) {
    UIManager& ui = root.AddComponent<UIManager>();
    // A pop-up added to UIManager needs its template assigned in this block as well.
    ui.infoScreenPrefab = InfoScreenTemplate();
    ui.confirmationScreenPrefab = ConfirmationScreenTemplate();
    ui.leaveGameScreenPrefab = LeaveGameScreenTemplate();
    ui.settingScreenPrefab = SettingScreenTemplate();
    ui.outOfHeartsScreenPrefab = OutOfHeartsScreenTemplate();
    ui.gameOverScreenPrefab = GameOverScreenTemplate();
    ui.shopScreenPrefab = ShopScreenTemplate();
    ui.transactionScreenPrefab = TransactionScreenTemplate();
    ui.levelScreenPrefab = LevelScreenTemplate();
    ui.unlockChapterScreenPrefab = UnlockChapterScreenTemplate();
    ui.zividirariChestScreenPrefab = ZividirariChestScreenTemplate();
    ui.badgeScreenPrefab = BadgeScreenTemplate();
    ui.welcomeScreenPrefab = WelcomeScreenTemplate();
    ui.GPSLoginPromptPrefab = GPSLoginPromptTemplate();
    ui.profilePrefab = ProfileScreenTemplate();
    ui.changePlayerNameScreenPrefab = ChangePlayerNameScreenTemplate();
    ui.changePlayerIconScreenPrefab = PlayerIconChoiceScreenTemplate();
    ui.dialogueScreenPrefab = DialogueScreenTemplate();
    ui.tutorialScreenPrefab = TutorialScreenTemplate(Content().tutorial);
    ui.leaderBoardPrefab = LeaderboardScreenTemplate();

    ui.star = "starLit";
    ui.emptyStar = "starUnlit";
    ui.previouslyReceivedStar = "starPrevious";
    // Counted from index 0: the picture of one star is at 0, that of three stars at 2.
    ui.multistars = {"stars1", "stars2", "stars3"};
    ui.lockSymbol = "iconLock";
    ui.infoSymbol = "iconInfo";
    ui.heart = "iconHeart";
    ui.emptyHeart = "iconHeartEmpty";
    ui.levelUnlockable = "levelUnlockable";
    ui.coinSprite = "iconCoin";
    // The empty sprite at index 0 shifts the podiums so that index and place agree: index 1 is
    // podium1, index 3 is podium3.
    ui.placementImage = {plat::Sprite{}, "podium1", "podium2", "podium3"};  // no place shows nothing
    ui.checkmark = "iconCheckmark";
    // The pictures are appended in the order of kProfileIcons, so an index into one list fits the
    // other. Reordering that table moves the icons here too.
    for (const ProfileIconArt& icon : kProfileIcons) ui.profileImageIcons.emplace_back(icon.picture);
}

void BuildPlayerProfile(plat::ViewObject& root) {
    // The rate is set after AddComponent has returned, so the constructor of PlayerProfile cannot
    // rely on it.
    root.AddComponent<PlayerProfile>().heartsFillRate = Content().player.heartsFillRate;
}

}  // namespace game

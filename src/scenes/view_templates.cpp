/*
 * Enters the views of the game into the platform's template registry, pairing a name and a builder
 * with the child paths expected below the root and, for the board's views, with an area.
 * RegisterViewTemplates is the way in: it registers the menu and the game over screen itself,
 * leaves level, board and map views to local helpers, and calls the Register functions of other
 * files for the rest. Some entries wrap a builder in a lambda that sizes, shows or binds the view,
 * so that it can stand without its scene. Paths are plain strings, so renaming a child in a
 * template means changing its path here too.
 */
#include "scenes/view_templates.h"

#include <string>

#include "platform/services/service_views.h"
#include "platform/ui/template_registry.h"
#include "scenes/badge_templates.h"
#include "scenes/board_templates.h"
#include "scenes/chapter_page_template.h"
#include "scenes/dialogue_templates.h"
#include "scenes/game_over_template.h"
#include "scenes/games_service_templates.h"
#include "scenes/leaderboard_template.h"
#include "scenes/level_views.h"
#include "scenes/main_menu_scene.h"
#include "scenes/pop_up_templates.h"
#include "scenes/profile_templates.h"
#include "scenes/store_templates.h"
#include "scenes/story_template.h"
#include "scenes/world_map_pop_ups.h"
#include "scenes/world_map_scene.h"
#include "ui/unlock_chapter_screen.h"

namespace game {
namespace {

// Pieces, blocks and effects are made inside the board's area of cells.
constexpr plat::Vec2 kBoardArea{512.0f, 768.0f};
// Passed to ExplosionTemplates. The loop over its result goes by the size of the returned list, so
// the names follow what comes back and not this number.
constexpr int kPieceKinds = 5;

// The level's parts are registered one by one, without the level scene around them. Builders that
// need a sized root get one from their lambda.
void RegisterLevelViews() {
    std::vector<std::string> topBar = {top_bar::kScore, top_bar::kBest, top_bar::kTurns, top_bar::kHeartsTimer,
                                       top_bar::kCoins};
    // Hearts are numbered from 0, so the paths end at Heart(kHeartCount - 1) under the kHearts
    // view.
    for (int i = 0; i < top_bar::kHeartCount; ++i) topBar.push_back(std::string(top_bar::kHearts) + "/Heart" + std::to_string(i));
    plat::RegisterTemplate({"TopBar", BuildTopBar, topBar});
    // One builder serves both meters; the flag picks the name and the size, 60 by 700 upright and
    // 720 by 60 lying. The lambda captures it by value, because it may run after the loop has
    // ended.
    for (bool vertical : {false, true}) {
        plat::RegisterTemplate({vertical ? "VerticalStarMeter" : "HorizontalStarMeter",
                                [vertical](plat::ViewObject& meter) {
                                    meter.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f},
                                                       vertical ? plat::Vec2{60, 700} : plat::Vec2{720, 60}, {});
                                    BuildStarMeter(meter, vertical);
                                    // Shows the meter in whatever state BuildStarMeter left it.
                                    meter.SetActive(true);
                                },
                                {"Fill", "Star1", "Star2", "Star3"}});
    }
    // The frame goes around the board as drawn, so its area is the cell area times the board's
    // scale. Pieces and blocks below use the unscaled area.
    plat::RegisterTemplate({"BoardFrame", BuildBoardFrame, {"BoardFrame"}, kBoardArea * kBoardScale});
    // Paths start below the root, so the button is itself a child of the root, with its icon
    // inside.
    plat::RegisterTemplate({"ExitButton", BuildExitButton, {"ExitButton/Icon"}});
    plat::RegisterTemplate({"RestartButton", BuildRestartButton, {"RestartButton/Icon"}});
    plat::RegisterTemplate({"KittenStage",
                            [](plat::ViewObject& stage) {
                                stage.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {600, 800}, {});
                                BuildKittenStage(stage);
                                // Shown here so that the stage is not empty. The child is looked
                                // up by name and used at once, so BuildKittenStage has to keep
                                // making a DancingKitten.
                                stage.Find("DancingKitten")->SetActive(true);
                            },
                            {"DancingKitten", "DancingKitten/Picture"}});
}

void RegisterBoardTemplates() {
    plat::RegisterTemplate({"Piece", PieceTemplate(), {"Picture"}, kBoardArea});
    plat::RegisterTemplate({"PieceCoin", PieceCoinTemplate(), {}, {64.0f, 64.0f}});
    plat::RegisterTemplate({"KilledPiece", KilledPieceTemplate(1.0f, 1.0f), {}, kBoardArea});  // any flight
    std::vector<plat::ViewTemplate> blocks = BlockTemplates();
    // Blocks are named from 0 and explosions from 1: the first entries are Block0 and Explosion1.
    // The names depend on list order, so an entry inserted in the middle renames those after it.
    for (size_t i = 0; i < blocks.size(); ++i) {
        plat::RegisterTemplate({"Block" + std::to_string(i), blocks[i], {}, kBoardArea});
    }
    std::vector<plat::ViewTemplate> explosions = ExplosionTemplates(kPieceKinds);
    for (size_t i = 0; i < explosions.size(); ++i) {
        plat::RegisterTemplate({"Explosion" + std::to_string(i + 1), explosions[i], {}, kBoardArea});
    }
}

void RegisterWorldMapTemplates() {
    // Chapters count from 1, and the number goes into both the name and the template, giving
    // ChapterPage1 to ChapterPage10.
    for (int chapter = 1; chapter <= 10; ++chapter) {
        plat::RegisterTemplate({"ChapterPage" + std::to_string(chapter), ChapterPageTemplate(chapter), {"Background", "Trail"}});
    }
    plat::RegisterTemplate({"WorldMapHUD", BuildWorldMapHud,
                            {"Bar/MainMenuButton", "Bar/ProfileButton", "Bar/ProfileIcon", "Bar/PlayerName", "Bar/Stars/Label",
                             "Bar/Hearts/Heart4", "Bar/HeartsTimer", "Bar/Coins/Label", "ChapterPanel/Number",
                             "ChapterPanel/Title", "ChapterPanel/Stars/Label", "SecretChapter9/Button",
                             "SecretChapter10/Button", "LeaderboardButton"}});
    // Star3 is the last of the three stars LevelScreenTemplate asks for, so its path stands for
    // the whole row.
    plat::RegisterTemplate({"LevelScreen", LevelScreenTemplate(),
                            {"Panel/Title", "Panel/Stars/Star3", "Panel/Highscore", "Panel/NextTarget/Stars",
                             "Panel/NextTarget/Points", "Panel/Podium", "Panel/LeaderboardButton", "Panel/PlayButton",
                             "Panel/Close"}});
    plat::RegisterTemplate({"UnlockChapterScreen",
                            [](plat::ViewObject& root) {
                                // The game's own template runs first, because it adds the screen
                                // component and sets the unlockButton pointer used below.
                                UnlockChapterScreenTemplate()(root);
                                // Its button is bound at each opening, which gives it the click first.
                                auto* screen = root.GetComponent<UnlockChapterScreen>();
                                // The action is empty, so a tap on the registered view unlocks
                                // nothing.
                                screen->unlockButton->AddListener(*screen, [] {});
                            },
                            {"Panel/Stars/Label", "Panel/UnlockButton", "Panel/Close"}});
    plat::RegisterTemplate(
        {"ZividirariChestScreen", ZividirariChestScreenTemplate(), {"Panel/Chest", "Panel/Content", "Panel/Close"}});
    // No paths: this template names its root and adds one component, without any children.
    plat::RegisterTemplate({"ReviewRequest", ReviewRequestTemplate(), {}});
    plat::RegisterTemplate({"LeaderboardScreen", LeaderboardScreenTemplate(),
                            {"Panel/ChapterTitle", "Panel/Background/Picture", "Panel/Background/Level1",
                             "Panel/Background/Level8", "Panel/Chapter1", "Panel/Chapter8", "Panel/SecretChapter9",
                             "Panel/SecretChapter10", "Panel/Close"}});
}

}  // namespace

// Templates are not found by themselves: a new template file needs its Register call added here.
void RegisterViewTemplates() {
    // The menu's view fills its canvas.
    plat::ViewTemplate menu = [](plat::ViewObject& ui) {
        ui.rect().Stretch();
        BuildMainMenuView(ui);
    };
    plat::RegisterTemplate({"MainMenu", menu,
                            {"Title", "Kitten", "StartButton", "StartButton/Label", "QuitButton", "QuitButton/Label",
                             "SettingsButton"}});
    RegisterLevelViews();
    plat::RegisterTemplate({"GameOverScreen", GameOverScreenTemplate(),
                            {"Panel/Banner", "Panel/Level", "Panel/Stars/Star3", "Panel/Score", "Panel/Record",
                             "Panel/Coins/Label", "Panel/NextTarget/Points", "Panel/MapButton", "Panel/PlayButton",
                             "Panel/LeaderboardButton"}});
    RegisterBoardTemplates();
    RegisterPopUpTemplates();
    RegisterProfileTemplates();
    RegisterStoreTemplates();
    RegisterWorldMapTemplates();
    RegisterBadgeTemplates();
    RegisterStoryTemplate();
    RegisterDialogueTemplates();
    RegisterGamesServiceTemplates();
    // These screens belong to the platform, not the game, and are registered along with the game's
    // own.
    plat::RegisterServiceScreenTemplates();
}

}  // namespace game

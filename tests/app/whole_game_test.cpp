// The game from a fresh store as a player goes through it: the menu's start and the story, the
// map, level 1-1 played to its results, back to the map where 1-2 waits to be unlocked and then
// is; a level left through the exit question for a map that runs; the debug keys' stars and
// progress opening chapter 2; and the reset that leaves only the chapters behind.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "board/match3.h"
#include "board/move_finder.h"
#include "flow/game_manager.h"
#include "flow/world_map_fixture.h"
#include "platform/scene/engine.h"
#include "progress/saved_keys.h"

namespace game::testing {
namespace {

class WholeGame : public WorldMapTest {
protected:
    WholeGame() : WorldMapTest(Seeded()) {}
    static harness::HarnessConfig Seeded() {
        harness::HarnessConfig config;
        config.seed = 5;  // a play of 1-1 that earns stars
        return config;
    }

    const std::string& scene() { return game_.engine().activeSceneName(); }
    float timeScale() { return game_.engine().timeScale(); }

    // Every turn the swap the hint would show, dragged on the screen, until the results.
    void PlayToTheResults() {
        game_.engine().SetRenderer(nullptr);  // a minute of play, undrawn
        Match3& board = *game_.engine().FindWithTag("Match3")->GetComponent<Match3>();
        std::vector<Move> moves;
        for (int frame = 0; !board.levelOver(); ++frame) {
            ASSERT_LT(frame, 60 * 900) << "the level did not end";
            if (board.turns > 0 && board.IsAtRest()) {
                const std::optional<Move> move = HintMove(board.board, moves);
                if (move && game_.DragCell(move->from, move->to)) continue;
            }
            game_.Step();
        }
        game_.StepSeconds(0.5);  // the results appear
    }
    // The start button of a fresh store, through the story and the player's name, to the map.
    void FirstStart() {
        TapAndSettle("MainUI/StartButton");
        ASSERT_TRUE(game_.ReadThroughTheStory());
        ASSERT_TRUE(game_.GiveThePlayersName());
        Settle();
        ASSERT_EQ(scene(), "Worldmap");
    }
    void TapAndSettle(const std::string& path) {
        ASSERT_TRUE(game_.Tap(path)) << path;
        Settle();
    }
};

TEST_F(WholeGame, FromAFreshStoreThroughTheFirstLevelToTheSecondUnlocked) {
    ASSERT_EQ(scene(), "MainMenu");
    FirstStart();
    ui_ = UIManager::Instance();
    EXPECT_EQ(store().GetInt(keys::kHearts), 5);
    EXPECT_EQ(Picture(Level("1-2") + "/Lock"), "iconLock");

    TapAndSettle(Level("1-1"));
    EXPECT_EQ(TopPopUp(), "LevelScreen");
    TapAndSettle("MainUI/LevelScreen/Panel/PlayButton");
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(store().GetInt(keys::kHearts), 4);
    EXPECT_EQ(store().GetInt(keys::kChestLevelCount), 1);

    PlayToTheResults();
    ASSERT_GT(store().GetInt(keys::LevelStars("1-1")), 0) << "this seed's play wins the level";
    EXPECT_EQ(store().GetInt(keys::kLastCompletedLevel), 11);
    TapAndSettle("MainUI/GameOverScreen/Panel/MapButton");
    ASSERT_EQ(scene(), "Worldmap");
    ui_ = UIManager::Instance();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(Picture(Level("1-2") + "/Lock"), "levelUnlockable");
    EXPECT_FALSE(Shown(Level("1-1") + "/Lock"));

    TapAndSettle(Level("1-2"));
    EXPECT_EQ(store().GetInt("1-2-Unlocked"), 1);
    EXPECT_EQ(TopPopUp(), "LevelScreen");
    EXPECT_EQ(Text("MainUI/LevelScreen/Panel/Title"), "1-2");
    TapAndSettle("MainUI/LevelScreen/Panel/Close");

    // Drawn anew, the page shows 1-2 unlocked, and the exit question of its board leads back to a
    // map that runs.
    OpenMap();
    EXPECT_FALSE(Shown(Level("1-2") + "/Lock"));
    TapAndSettle(Level("1-2"));
    TapAndSettle("MainUI/LevelScreen/Panel/PlayButton");
    ASSERT_EQ(scene(), "Game");
    TapAndSettle("MainUI/ExitButton");
    EXPECT_EQ(timeScale(), 0.0f) << "the question pauses the board";
    TapAndSettle("MainUI/ConfirmationScreen/Panel/Yes");
    ASSERT_EQ(scene(), "Worldmap");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(store().GetInt(keys::kHearts), 3);
}

TEST_F(WholeGame, TheDebugKeysStarsAndProgressOpenChapterTwoAndAResetLeavesOnlyTheChapters) {
    FirstStart();
    for (int i = 0; i < 18; ++i) game_.Key(SDLK_KP_8);  // 1-8 completed
    for (int i = 0; i < 3; ++i) game_.Key(SDLK_s);      // 15 stars
    game_.Step();
    EXPECT_EQ(store().GetInt(keys::kStars), 15);
    OpenMap();  // the page drawn anew counts the completed level

    TapAndSettle("MainUI/Chapter/NextChapterButton");
    EXPECT_EQ(TopPopUp(), "UnlockChapterScreen");
    TapAndSettle("MainUI/UnlockChapterScreen/Panel/UnlockButton");
    EXPECT_EQ(store().GetInt("UnlockedChapter"), 2);
    TapAndSettle("MainUI/InfoScreen/Panel/Button");
    TapAndSettle("MainUI/Chapter/NextChapterButton");
    EXPECT_EQ(store().GetInt("Chapter"), 2);
    EXPECT_EQ(Picture(Level("2-1") + "/Lock"), "levelUnlockable");

    // The reset asks in the menu's settings; the progress is gone, and the next start is a first
    // one, on chapter 1's page.
    GameManager::Instance()->LoadMainMenu();
    Settle();
    ui_ = UIManager::Instance();
    TapAndSettle("MainUI/SettingsButton");
    TapAndSettle("MainUI/SettingScreen/Panel/Reset");
    TapAndSettle("MainUI/ConfirmationScreen/Panel/Yes");
    ASSERT_EQ(scene(), "MainMenu");
    EXPECT_EQ(timeScale(), 1.0f);
    for (const char* gone : {keys::kHearts, keys::kStars, keys::kLastCompletedLevel, "1-1-Unlocked"}) {
        EXPECT_FALSE(store().HasKey(gone)) << gone;
    }
    EXPECT_EQ(store().GetInt("UnlockedChapter"), 1);
    FirstStart();
    EXPECT_EQ(store().GetInt(keys::kHearts), 5);
    EXPECT_EQ(Text("MainUI/HUD/ChapterPanel/Title"), "THE GRASSLANDS");
}

}  // namespace
}  // namespace game::testing

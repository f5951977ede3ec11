// The ways between the scenes: the start button (a first start on the way), level starts from the
// map and restarts from the board and what each counts, the board's two questions in both
// languages, and the progress reset; and every scene a way leads to starts with the game running,
// though the question that led there had it paused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "flow/scene_buttons.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"
#include "ui/pop_up_fixture.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

constexpr const char* kQuestion = "MainUI/ConfirmationScreen";

class SceneFlowTest : public PopUpTest {
protected:
    harness::GameHarness& game() { return game_; }
    plat::PrefsStore& store() { return game_.store(); }
    const std::string& scene() { return game_.engine().activeSceneName(); }
    bool QuestionShown() { return Shown("ConfirmationScreen"); }
    // A level of chapter 1 selected, as a tap on the map does, and its board shown; the map's
    // first dialogue was met on the way.
    void OnTheBoard(int hearts = 5) {
        store().SetInt(keys::kHearts, hearts);
        store().SetInt(keys::kLastShownDialogue, 0);
        GameManager::Instance()->SetLevelStats(*Content().levels.Find("1-2"));
        game_.engine().LoadScene("Game");
        game_.Step(2);
        ASSERT_EQ(scene(), "Game");
    }
    void Answer(const char* answer) {
        game_.Step();  // a pop-up takes no tap in the frame it appears
        ASSERT_TRUE(game_.Tap(std::string(kQuestion) + "/Panel/" + answer));
        game_.StepSeconds(0.3);  // the scene load, or the question's leaving motion
    }
};

// ---------------------------------------------------------------- the start button

TEST_F(SceneFlowTest, TheFirstStartTellsTheStoryAndGivesFiveHeartsOnTheWayToTheMapALaterOneKeepsThem) {
    ASSERT_FALSE(store().HasKey(keys::kHearts));
    ASSERT_TRUE(game().Tap("MainUI/StartButton"));
    EXPECT_TRUE(game().LogContains("Start button clicked"));
    game().StepSeconds(3.0);
    EXPECT_EQ(scene(), "MainMenu") << "the map waits for the story's end";
    // Until the story is told there is no player yet: a game closed now tells it again.
    EXPECT_FALSE(store().HasKey(keys::kHearts));
    ASSERT_TRUE(game().ReadThroughTheStory());
    game().StepSeconds(1.0);
    EXPECT_EQ(scene(), "MainMenu") << "the map waits for the player's name";
    ASSERT_TRUE(game().GiveThePlayersName("Mira"));
    game().Step();
    EXPECT_EQ(scene(), "Worldmap");
    EXPECT_EQ(store().GetString(keys::kPlayerName), "Mira");
    EXPECT_EQ(store().GetInt(keys::kHearts), 5);

    store().SetInt(keys::kHearts, 2);
    GameManager::Instance()->LoadMainMenu();
    game().Step(2);
    ASSERT_TRUE(game().Tap("MainUI/StartButton"));
    game().Step();
    EXPECT_EQ(scene(), "Worldmap");
    EXPECT_EQ(store().GetInt(keys::kHearts), 2);
}

TEST_F(SceneFlowTest, TheMenusQuitButtonAsksAndAMainMenuButtonLeadsBackToTheMenu) {
    ASSERT_TRUE(game().Tap("MainUI/QuitButton"));
    EXPECT_EQ(Open(), std::vector<std::string>{"LeaveGameScreen"});
    EXPECT_FALSE(game().engine().quitRequested());

    GameManager::Instance()->LoadWorldMap();
    game().Step(2);
    plat::ViewObject& back = game().Find("MainUI")->AddChild("MenuButton");
    back.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {});
    back.AddComponent<plat::Image>();
    back.AddComponent<plat::Button>();
    back.AddComponent<OpenMainMenuButton>();
    game().Step();
    ASSERT_TRUE(game().Tap("MainUI/MenuButton"));
    game().Step();
    EXPECT_EQ(scene(), "MainMenu");
}

// Every way's button clicks, but the restart button: its question clicks when it is answered.
TEST_F(SceneFlowTest, TheButtonsClickButTheRestartButton) {
    struct Case {
        const char* scene;
        const char* button;
        bool clicks;
    };
    const Case cases[] = {
        {"MainMenu", "StartButton", true},
        {"MainMenu", "QuitButton", true},
        {"Game", "ExitButton", true},
        {"Game", "RestartButton", false},
    };
    store().SetInt(keys::kHearts, 5);
    GameManager::Instance()->SetLevelStats(*Content().levels.Find("1-2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(game().engine().LoadScene(c.scene));
        game().Step(2);
        plat::AudioSource& click = AudioManager::Instance()->UIClickNeutral;
        click.Stop();
        ASSERT_TRUE(game().Tap(std::string("MainUI/") + c.button));
        EXPECT_EQ(click.IsPlaying(), c.clicks);
    }
}

// ---------------------------------------------------------------- starts, restarts and the chest count

TEST_F(SceneFlowTest, AStartFromTheMapCountsTowardsTheChestARestartFromTheBoardOnlyCostsAHeart) {
    store().SetInt(keys::kHearts, 5);
    GameManager* manager = GameManager::Instance();
    manager->SetLevelStats(*Content().levels.Find("1-2"));
    manager->LoadWorldMap();
    game().Step(2);
    manager->StartLevel();
    game().Step(2);
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(store().GetInt(keys::kHearts), 4);
    EXPECT_EQ(store().GetInt(keys::kChestLevelCount), 1);

    ASSERT_TRUE(game().Tap("MainUI/RestartButton"));
    Answer("Yes");
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(store().GetInt(keys::kHearts), 3);
    EXPECT_EQ(store().GetInt(keys::kChestLevelCount), 1);
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(timeScale(), 1.0f);
}

// ---------------------------------------------------------------- the board's questions

TEST_F(SceneFlowTest, TheBoardsQuestionsAskInTheLanguageOfTheGame) {
    struct Case {
        const char* language;
        const char* button;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"English", "ExitButton", "Exit", "Are you sure you want to exit the level?"},
        {"German", "ExitButton", "Level beenden", "Bist du dir sicher, dass du das Level beenden möchtest?"},
        {"English", "RestartButton", "Restart",
         "Are you sure you want to restart the level?\n This will cost you 1x heart."},
        {"German", "RestartButton", "Neustart",
         "Bist du sicher, dass du das Level neustarten möchtest?\n Diese Aktion kostet dich 1x Herz."},
    };
    OnTheBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.button);
        GameManager::Instance()->language = c.language;
        ASSERT_TRUE(game().Tap(std::string("MainUI/") + c.button));
        EXPECT_EQ(Text(std::string(kQuestion) + "/Panel/Title"), c.title);
        EXPECT_EQ(Text(std::string(kQuestion) + "/Panel/Content"), c.text);
        Answer("No");
    }
}

TEST_F(SceneFlowTest, NoToAQuestionClosesOnlyItAndTheGameGoesOnUnlessAnotherPopUpIsOpen) {
    OnTheBoard();
    GameManager* manager = GameManager::Instance();
    struct Case {
        const char* label;
        std::function<void()> ask;
        bool overSettings;  // the question comes over an open pop-up, which keeps the game paused
    };
    const Case cases[] = {
        {"the exit button", [&] { ASSERT_TRUE(game().Tap("MainUI/ExitButton")); }, false},
        {"the restart button", [&] { ASSERT_TRUE(game().Tap("MainUI/RestartButton")); }, false},
        {"leaving, over the settings", [&] { manager->LoadWorldMapWithConfirmation(); }, true},
        {"restarting, over the settings", [&] { manager->ReloadLevelWithConfirmation(); }, true},
        {"resetting, over the settings", [&] { manager->ResetGameProgressWithConfirmation(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.overSettings) ui_->OpenSettingScreen();
        c.ask();
        EXPECT_EQ(timeScale(), 0.0f);
        Answer("No");
        EXPECT_FALSE(QuestionShown());
        EXPECT_EQ(scene(), "Game");
        EXPECT_EQ(store().GetInt(keys::kHearts), 5);
        EXPECT_EQ(Open(), c.overSettings ? std::vector<std::string>{"SettingScreen"} : std::vector<std::string>{});
        EXPECT_EQ(timeScale(), c.overSettings ? 0.0f : 1.0f);
        ui_->CloseAllPopUps();
        game().StepSeconds(0.3);
    }
}

TEST_F(SceneFlowTest, YesToExitLeavesForTheMapWithTheGameRunningAndTheHeartsKept) {
    OnTheBoard();
    ASSERT_TRUE(game().Tap("MainUI/ExitButton"));
    ASSERT_EQ(timeScale(), 0.0f);
    Answer("Yes");
    EXPECT_EQ(scene(), "Worldmap");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(store().GetInt(keys::kHearts), 5);
    EXPECT_TRUE(Open().empty());
    // Game time runs on the map: a wait of game seconds ends.
    const double before = game().engine().time();
    game().StepSeconds(1.0);
    EXPECT_GT(game().engine().time(), before + 0.9);
}

TEST_F(SceneFlowTest, ARestartWithoutHeartsStaysOnTheBoardWithTheOutOfHeartsPopUp) {
    OnTheBoard(0);
    ASSERT_TRUE(game().Tap("MainUI/RestartButton"));
    Answer("Yes");
    EXPECT_EQ(scene(), "Game");
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(store().GetInt(keys::kHearts), 0);
    EXPECT_EQ(Open(), std::vector<std::string>{"OutOfHeartsScreen"});
}

// ---------------------------------------------------------------- the reset

TEST_F(SceneFlowTest, AResetLeavesOnlyTheChaptersThenTheMenuComesBackRunningForAFirstStart) {
    store().SetInt(keys::kHearts, 3);
    store().SetInt(keys::kChapter, 4);
    store().SetInt(keys::kLastCompletedLevel, 31);
    store().SetInt(keys::kCoins, 70);
    GameManager::Instance()->ResetGameProgress();
    EXPECT_EQ(store().Keys(), (std::vector<std::string>{"Chapter", "UnlockedChapter"}));
    EXPECT_EQ(store().GetInt(keys::kChapter), 1);
    EXPECT_EQ(store().GetInt(keys::kUnlockedChapter), 1);
    game().Step(2);
    EXPECT_EQ(scene(), "MainMenu");

    // Through the settings and the question, which has the game paused when the menu loads.
    store().SetInt(keys::kHearts, 3);
    ASSERT_TRUE(game().Tap("MainUI/SettingsButton"));
    game().Step();
    ASSERT_TRUE(game().Tap("MainUI/SettingScreen/Panel/Reset"));
    Answer("Yes");
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(QuestionShown());
    // The menu's manager has stored the language and the day again, as at any start.
    EXPECT_EQ(store().Keys(), (std::vector<std::string>{"Chapter", "Language", "LastStart", "UnlockedChapter"}));
    ASSERT_TRUE(game().Tap("MainUI/StartButton"));
    EXPECT_NE(game().Find("MainUI/IntroStory"), nullptr) << "a first start again, with its story";
}

}  // namespace
}  // namespace game::testing

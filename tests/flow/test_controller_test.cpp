// The debug keys: each changes the progress through the game's own operations and says what it did,
// several in one frame each act in their order, they keep working in every scene, and while a text
// field has the keyboard they are the player's typing, not shortcuts.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "harness/game_harness.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text_input.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"

namespace game::testing {
namespace {

// googletest builds the fixture anew for each test, so a test starts on its own game and fresh
// temporary store, while the cases looped over inside one test share both.
class DebugKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps googletest from running the test body, so no test steps a
        // game that did not start.
        ASSERT_TRUE(game_.started()) << game_.error();
        game_.Step(2);
    }

    plat::PrefsStore& store() { return game_.store(); }
    // The keys go down together, in one frame.
    void Press(std::initializer_list<int32_t> keycodes) {
        // Cleared first, so that Said() returns the lines of this press alone and none from the
        // start or an earlier case.
        plat::Log::ClearCaptured();
        for (int32_t k : keycodes) game_.engine().input().PushKeyDown(k);
        game_.Step();
    }
    // The debug keys' own lines, in order.
    std::vector<std::string> Said() {
        std::vector<std::string> said;
        for (const std::string& line : game_.LogLines()) {
            // rfind with position 0 matches only at the start of the line, so other lines logged
            // in the same frame are left out.
            if (line.rfind("LastcompletedLevel: ", 0) == 0 || line.rfind("UnlockedChapter: ", 0) == 0) {
                said.push_back(line);
            }
        }
        return said;
    }

    harness::GameHarness game_;
};

TEST_F(DebugKeysTest, EachKeyChangesItsProgressAndSaysWhatItDid) {
    struct Case {
        const char* key;
        int32_t keycode;
        int lastCompletedBefore;
        int coins, totalCoins, stars, lastCompleted;  // after
        std::vector<std::string> said;
    };
    // The level keys move by one from the saved value: 17 becomes 18, and 0 becomes -1, as the
    // step down does not stop at 0. Keypad 5 only reports, and its line shows the chapters 3 and 2
    // that the loop saves.
    const Case cases[] = {
        {"space", SDLK_SPACE, 0, 50, 50, 0, 0, {}},
        {"S", SDLK_s, 0, 0, 0, 5, 0, {}},
        {"keypad 8, into chapter 2", SDLK_KP_8, 17, 0, 0, 0, 18, {"LastcompletedLevel: 18"}},
        {"keypad 6, below nothing", SDLK_KP_6, 0, 0, 0, 0, -1, {"LastcompletedLevel: -1"}},
        {"keypad 5", SDLK_KP_5, 23, 0, 0, 0, 23, {"UnlockedChapter: 3 Chapter: 2"}},
        {"a key of no shortcut", SDLK_a, 23, 0, 0, 0, 23, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Coins and stars are expected as absolute values, so what an earlier case earned has to
        // go: without this the 50 coins of the space key would still be there for S.
        store().DeleteAll();
        store().SetInt(keys::kChapter, 2);
        store().SetInt(keys::kUnlockedChapter, 3);
        store().SetInt(keys::kLastCompletedLevel, c.lastCompletedBefore);
        // Taken after the case's own values are saved, so a difference later can only be a key
        // that the press or its frame added or removed.
        const std::vector<std::string> keysBefore = store().Keys();
        Press({c.keycode});
        EXPECT_EQ(store().GetInt(keys::kCoins), c.coins);
        EXPECT_EQ(store().GetInt(keys::kTotalCoins), c.totalCoins);
        EXPECT_EQ(store().GetInt(keys::kStars), c.stars);
        EXPECT_EQ(store().GetInt(keys::kLastCompletedLevel), c.lastCompleted);
        EXPECT_EQ(Said(), c.said);
        if (c.keycode == SDLK_KP_5 || c.keycode == SDLK_a) {
            EXPECT_EQ(store().Keys(), keysBefore) << "nothing saved";
        }
    }
}

TEST_F(DebugKeysTest, KeysOfOneFrameEachActInTheirOrderAndKeepWorkingInEveryScene) {
    Press({SDLK_KP_5, SDLK_KP_8, SDLK_SPACE, SDLK_KP_8, SDLK_s});
    // Keypad 5 is pushed first but its line comes second: the order is the shortcuts' own, not
    // that of the presses. Keypad 8 is pushed twice in the frame and still counts once, from 0 to
    // 1.
    EXPECT_EQ(Said(), (std::vector<std::string>{"LastcompletedLevel: 1", "UnlockedChapter: 1 Chapter: 1"}));
    EXPECT_EQ(store().GetInt(keys::kCoins), 50);
    EXPECT_EQ(store().GetInt(keys::kStars), 5);

    for (const char* scene : {"Worldmap", "Game", "MainMenu"}) {
        SCOPED_TRACE(scene);
        if (std::string(scene) == "Game") GameManager::Instance()->SetLevelStats(*Content().levels.Find("1-1"));
        ASSERT_TRUE(game_.engine().LoadScene(scene));
        game_.Step(2);
        // Read again after each load and compared as a difference, since the level keeps rising
        // from scene to scene.
        const int level = store().GetInt(keys::kLastCompletedLevel);
        Press({SDLK_KP_8});
        EXPECT_EQ(store().GetInt(keys::kLastCompletedLevel), level + 1);
    }
}

TEST_F(DebugKeysTest, WhileATextFieldHasTheKeyboardTypingChangesNoProgress) {
    plat::ViewObject& field = game_.Find("MainUI")->AddChild("NameField");
    field.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {600, 120}, {});
    field.AddComponent<plat::Image>();
    plat::TextInput& input = field.AddComponent<plat::TextInput>();
    game_.Step();
    input.ActivateInputField();
    game_.Step();

    // "Sam ", each letter a key and its text, then Return to end the edit with one more S.
    for (int32_t k : {SDLK_s, SDLK_a, SDLK_m, SDLK_SPACE, SDLK_KP_8, SDLK_KP_5}) Press({k});
    // The field still has the keyboard when this frame begins, so the S that shares the frame with
    // Return must count as typing too.
    Press({SDLK_s, SDLK_RETURN});
    EXPECT_FALSE(input.isFocused());
    EXPECT_EQ(store().GetInt(keys::kStars), 0);
    EXPECT_EQ(store().GetInt(keys::kCoins), 0);
    EXPECT_EQ(store().GetInt(keys::kLastCompletedLevel), 0);
    // Each Press clears the log, so this covers the last frame only; the saved values above cover
    // all the keys typed before it.
    EXPECT_TRUE(Said().empty());

    // The same key now earns its 5 stars, which shows that the zeros above came from the field's
    // focus and not from shortcuts that had stopped working.
    Press({SDLK_s});
    EXPECT_EQ(store().GetInt(keys::kStars), 5) << "the keys are shortcuts again";
}

}  // namespace
}  // namespace game::testing

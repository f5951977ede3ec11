// The player's name: at least four characters and at most sixteen, counted as characters, so
// umlauts and emoji count once; no control characters or line breaks, typed or set; the name
// confirmed after the story is saved, goes on to the map and is still there at the next start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/flow_fixture.h"
#include "flow/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text_input.h"
#include "profile/user_input_controller.h"
#include "progress/saved_keys.h"
#include "scenes/profile_templates.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {
namespace {

// Checks the name rules at three depths: the bare check function, the field of the welcome pop-up,
// and a whole game played to the map and launched again. The check function returns acceptance and
// a hint, which the pop-up turns into a button state and an error text. The field cleans and cuts
// its text before the controller sees it, so username() is compared with the kept text, not the
// given one.
const std::string kTooShort = "Please enter a username with at least 4 characters";

TEST(PlayerNameCheck, CountsCharactersNotBytes) {
    struct Case {
        std::string name;
        int minLength;
        bool accepted;
        std::string hint;
    };
    // An empty name is refused even where the minimum is 0 or -1, which its length would satisfy,
    // and its hint then leaves out the number. "Jörg" passes with exactly four characters in five
    // bytes.
    const Case cases[] = {
        {"Mia", 4, false, kTooShort},
        {"Zoë", 4, false, kTooShort},       // four bytes, three characters
        {"🐱🐱🐱", 4, false, kTooShort},      // twelve bytes
        {"Mias", 4, true, ""},
        {"Jörg", 4, true, ""},
        {"", 0, false, "Please enter a username"},
        {"", -1, false, "Please enter a username"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + std::to_string(c.minLength));
        const NameCheck check = CheckPlayerName(c.name, c.minLength);
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.hint, c.hint);
    }
}

TEST_F(PopUpTest, TheNameHintSpeaksGermanForAGermanPlayer) {
    GameManager::Instance()->SetCurrentLanguage("German");
    EXPECT_EQ(CheckPlayerName("Zoë", 4).hint, "Bitte gib einen Namen mit mindestens 4 Zeichen ein");
    EXPECT_EQ(CheckPlayerName("", 0).hint, "Bitte gib einen Namen ein");
}

class NamePopUpTest : public PopUpTest {
protected:
    // The welcome pop-up is opened before welcomeScreen is read for its controller, and the half
    // second lets it settle before a test taps the field.
    void SetUp() override {
        PopUpTest::SetUp();
        ui_->OpenPlayerNameInputScreen();
        game_.StepSeconds(0.5);
        name_ = ui_->welcomeScreen->GetComponent<UserInputController>();
    }
    void TypeIntoTheField(const std::string& text) {
        ASSERT_TRUE(game_.Tap("MainUI/WelcomeScreen/Panel/NameInput"));
        game_.Type(text);
    }
    UserInputController* name_ = nullptr;
};

TEST_F(NamePopUpTest, TheConfirmWaitsForTheFourthCharacterWithTheHintUntilThen) {
    EXPECT_FALSE(name_->button->interactable());
    TypeIntoTheField("Zoë");
    EXPECT_FALSE(name_->button->interactable());
    EXPECT_EQ(name_->errorText->text(), kTooShort);
    EXPECT_EQ(name_->errorText->color().r, 1.0f);
    // The field still has the focus, so this adds to "Zoë" and makes "Zoës", the fourth character.
    game_.Type("s");
    EXPECT_TRUE(name_->button->interactable());
    EXPECT_EQ(name_->errorText->text(), "");
    EXPECT_EQ(name_->username(), "Zoës");
}

TEST_F(NamePopUpTest, ControlCharactersAndLineBreaksNeverReachTheNameAndTheLimitCountsCharacters) {
    struct Case {
        std::string given;
        std::string kept;
    };
    const Case cases[] = {
        {"Jo\nhn\r\tny\x7f", "Johnny"},
        {"Tom\xc2\x85my", "Tommy"},  // a C1 line break
        {std::string(20, 'a'), std::string(kPlayerNameCharacterLimit, 'a')},
    };
    for (const Case& c : cases) {
        // SetText replaces the whole content, so no case builds on the one before.
        name_->input->SetText(c.given);
        EXPECT_EQ(name_->username(), c.kept);
    }
    std::string cats;
    for (int i = 0; i < 20; ++i) cats += "🐱";
    // The last case left sixteen letters in the field, which is the limit. Without clearing it
    // there would be no room for a single cat.
    name_->input->SetText("");
    TypeIntoTheField(cats);
    std::string sixteen;
    // Twenty cats are 80 bytes, and the sixteen expected here are 64. A limit counted in bytes
    // would keep just four.
    for (size_t i = 0; i < kPlayerNameCharacterLimit; ++i) sixteen += "🐱";
    EXPECT_EQ(name_->username(), sixteen) << "cut between characters, never inside one";
}

TEST(PlayerName, AnUmlautAndEmojiNameConfirmedAfterTheStoryGoesToTheMapAndOutlivesARelaunch) {
    const std::string name = "Jörg 🐱";
    // Declared outside the block because both launches start from it. The block ends the first
    // game before the second begins, so the name can come back through the saved store alone.
    SavedProgress progress;
    {
        std::unique_ptr<harness::GameHarness> game = progress.Start();
        ASSERT_TRUE(game->Tap("MainUI/StartButton"));
        ASSERT_TRUE(game->ReadThroughTheStory());
        ASSERT_TRUE(game->GiveThePlayersName(name));
        game->Step(2);
        EXPECT_EQ(game->engine().activeSceneName(), "Worldmap");
    }
    std::unique_ptr<harness::GameHarness> game = progress.Start();
    EXPECT_EQ(game->store().GetString(keys::kPlayerName), name);
    ASSERT_TRUE(game->Tap("MainUI/StartButton"));
    game->Step(2);
    ASSERT_EQ(game->engine().activeSceneName(), "Worldmap");
    plat::ViewObject* shown = game->Find("MainUI/HUD/Bar/PlayerName");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<plat::TextLabel>()->text(), name);
}

}  // namespace
}  // namespace game::testing

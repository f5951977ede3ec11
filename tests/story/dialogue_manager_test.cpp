// The cats' dialogues as the player meets them: lines that stay up at least half a second of real
// time while the game is paused, the rewards each dialogue pays once and by its own number, a
// dialogue cut short by a close of every pop-up or a scene load, the pop-up it closes, and the
// random sentences with their count, their badge and their draw.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "records/game_content.h"
#include "story/dialogue_fixture.h"
#include "story/random_sentence_draw.h"

namespace game::testing {
namespace {

TEST_F(DialogueTest, EachLineStaysHalfASecondWhileTheGameIsPausedAndAnEarlyTapCountsAtItsEnd) {
    manager_->StartDialogue(4);
    game_.Step();
    EXPECT_EQ(Open(), (std::vector<std::string>{"DialogueScreen"}));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(Line(), "Line 1");
    EXPECT_EQ(Speaker(), "Rira");

    TapDialogue();  // early: held until the half second is over
    game_.StepSeconds(0.3);
    EXPECT_EQ(Line(), "Line 1");
    game_.StepSeconds(0.2);
    EXPECT_EQ(Line(), "Line 2");
    EXPECT_EQ(Speaker(), "Kitten");
    EXPECT_EQ(Open().size(), 1u) << "one entry, however many lines";

    game_.StepSeconds(1.0);  // no tap, no going on
    EXPECT_EQ(Line(), "Line 2");
    TapDialogue();
    game_.Step();
    EXPECT_EQ(Line(), "Line 3");
    EXPECT_EQ(timeScale(), 0.0f);

    TapThrough(1);
    EXPECT_FALSE(DialogueShown());
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(manager_->Talking());
}

TEST_F(DialogueTest, EachDialoguePaysItsOwnRewardOnceWhenItsLastLineIsTappedAway) {
    struct Case {
        int number;
        std::vector<int> badges;
        int coins;
    };
    // Dialogue 11's coins lift the total over 100, which earns badge 9 on the way, before its own.
    const Case cases[] = {{0, {}, 0},  {1, {}, 0},          {2, {0}, 0},  {5, {3}, 0},  {9, {7}, 0},
                          {10, {}, 0}, {11, {9, 12}, 200}, {12, {}, 0}, {13, {13}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        badges_.unlocked.clear();
        store().SetInt(keys::kCoins, 0);
        manager_->StartDialogue(c.number);
        EXPECT_EQ(store().GetInt(keys::kLastShownDialogue), c.number) << "saved as shown at its start";
        // The saved number moves on before the end (the map could start the next): the reward
        // is still this dialogue's.
        store().SetInt(keys::kLastShownDialogue, 3);
        EXPECT_TRUE(badges_.unlocked.empty());
        TapThrough(1);
        EXPECT_EQ(badges_.unlocked, c.badges);
        EXPECT_EQ(store().GetInt(keys::kCoins), c.coins);
        game_.StepSeconds(2.0);  // nothing more comes
        EXPECT_EQ(badges_.unlocked, c.badges);
    }
}

TEST_F(DialogueTest, ADialogueLeftInTheMiddleStaysShownAndGivesNothing) {
    manager_->StartDialogue(5);
    game_.StepSeconds(1.0);
    EXPECT_EQ(store().GetInt(keys::kLastShownDialogue), 5);
    EXPECT_TRUE(badges_.unlocked.empty());
}

// Whatever cuts a dialogue short, it ends there without a reward; the next dialogue runs alone
// and pays only its own.
TEST_F(DialogueTest, ADialogueCutShortEndsThereAndTheNextPaysOnlyItsOwnOnce) {
    struct Case {
        const char* name;
        std::function<void()> cut;  // none: the next dialogue cuts it short
    };
    const Case cases[] = {
        {"every pop-up closed", [this] { ui_->CloseAllPopUps(); }},
        {"a scene loaded", [this] { ASSERT_TRUE(game_.engine().LoadScene("MainMenu")); }},
        {"the next dialogue started", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        badges_.unlocked.clear();
        manager_->StartDialogue(4);  // badge 2, three lines
        game_.StepSeconds(0.6);
        if (c.cut) {
            c.cut();
            game_.StepSeconds(0.5);
            EXPECT_FALSE(manager_->Talking()) << "it has ended by itself";
        }
        manager_->StartDialogue(5);  // badge 3, one line
        TapThrough(1);
        game_.StepSeconds(2.0);
        EXPECT_EQ(badges_.unlocked, std::vector<int>{3});
        EXPECT_FALSE(DialogueShown());
        EXPECT_EQ(timeScale(), 1.0f);
    }
}

TEST_F(DialogueTest, ADialogueClosesItsOwnPopUpAndLeavesTheOneOnTop) {
    manager_->StartDialogue(2);
    game_.StepSeconds(0.6);
    ui_->OpenInfoScreen("Chest", "Open me", ui_->infoSymbol, false);  // the map's chest comes over it
    game_.Step();
    manager_->ButtonClicked();  // as the dialogue's own tap does
    game_.Step();
    Settle();
    EXPECT_EQ(Open(), (std::vector<std::string>{"InfoScreen"}));
    EXPECT_TRUE(Shown("InfoScreen"));
    EXPECT_FALSE(DialogueShown());
    EXPECT_EQ(timeScale(), 0.0f) << "the chest is still open";
    EXPECT_EQ(badges_.unlocked, std::vector<int>{0});
}

TEST_F(DialogueTest, TenRandomSentencesAreCountedAndEveryLaterOneEarnsTheBadgeWhenDismissed) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        plat::Log::ClearCaptured();
        manager_->StartRandomSentence();
        EXPECT_TRUE(plat::Log::Contains(std::to_string(std::min(n - 1, 10))));
        EXPECT_EQ(store().GetInt(keys::kRandomDialogueCount), std::min(n, 10));
        game_.Step();
        EXPECT_TRUE(DialogueShown());
        TapDialogue();  // no least time for a sentence
        game_.Step();
        Settle();
        EXPECT_FALSE(DialogueShown());
        EXPECT_EQ(badges_.unlocked, std::vector<int>(static_cast<size_t>(std::max(0, n - 10)), 11));
    }
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(DialogueTest, TwoSentencesAlternateStartingWithTheSecond) {
    std::vector<std::string> shown;
    for (int n = 0; n < 5; ++n) {
        manager_->StartRandomSentence();
        game_.Step();
        shown.push_back(Line());
        TapDialogue();
        game_.Step();
        Settle();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Sentence 2", "Sentence 1", "Sentence 2", "Sentence 1", "Sentence 2"}));
}

TEST(RandomSentenceDraw, NeverGivesTheLastOneAgainAndGivesTheOnlyOneAtOnce) {
    plat::Random::Seed(3);
    for (int count : {2, 3, 7}) {
        SCOPED_TRACE(count);
        std::set<int> seen;
        int last = 0;
        for (int i = 0; i < 300; ++i) {
            const int next = DrawRandomSentence(count, last);
            ASSERT_NE(next, last);
            ASSERT_GE(next, 0);
            ASSERT_LT(next, count);
            seen.insert(next);
            last = next;
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(count)) << "every sentence comes up";
    }
    EXPECT_EQ(DrawRandomSentence(1, 0), 0);
    EXPECT_EQ(DrawRandomSentence(0, 0), 0);
}

TEST_F(DialogueTest, TheKittenOnTheMenuHasACatSayARandomSentence) {
    ASSERT_TRUE(game_.Tap("MainUI/Kitten"));
    game_.Step();
    EXPECT_TRUE(DialogueShown());
    EXPECT_EQ(Line(), "Sentence 2");
    EXPECT_EQ(store().GetInt(keys::kRandomDialogueCount), 1);
}

// The game's own dialogue 0 over the map at its first visit, as the player meets it.
TEST_F(PopUpTest, TheFirstVisitToTheMapShowsTheFirstDialogueUntilItsLinesAreTappedAway) {
    ASSERT_TRUE(game_.engine().LoadScene("Worldmap"));
    game_.Step(3);
    const game::Dialogue& first = Content().dialogues.dialogues[0];
    EXPECT_EQ(game_.store().GetInt(keys::kLastShownDialogue), 0);
    EXPECT_TRUE(Shown("DialogueScreen"));
    EXPECT_EQ(Text("MainUI/DialogueScreen/Panel/Content"), first.dialoguePieces[0].text);
    EXPECT_EQ(timeScale(), 0.0f);
    for (size_t i = 0; i < first.dialoguePieces.size(); ++i) {
        game_.StepSeconds(DialogueManager::kPieceSeconds);
        ASSERT_TRUE(game_.Tap("MainUI/DialogueScreen/Panel/Content")) << i;
    }
    game_.Step();
    Settle();
    EXPECT_FALSE(Shown("DialogueScreen"));
    EXPECT_EQ(timeScale(), 1.0f);
}

class GermanDialogueTest : public DialogueTest {
protected:
    static harness::HarnessConfig German() {
        harness::HarnessConfig config;
        config.language = "German";
        return config;
    }
    GermanDialogueTest() : DialogueTest(German()) {}
};

TEST_F(GermanDialogueTest, TheSpeakersAndLinesAreGerman) {
    manager_->StartDialogue(4);
    game_.StepSeconds(DialogueManager::kPieceSeconds);
    EXPECT_EQ(Line(), "Line eins");
    TapDialogue();
    game_.Step();
    EXPECT_EQ(Line(), "Line zwei");
    EXPECT_EQ(Speaker(), "Kätzchen");
}

}  // namespace
}  // namespace game::testing

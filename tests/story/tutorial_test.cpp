// The tutorial over the first level's board: opened once at a fresh store's first level start,
// saved as shown at once, its steps with their indicators, skip, and the language of its texts.
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"
#include "story/tutorial_screen.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {
namespace {

// The level, the unseen tutorial and the language are set together because each matters to what
// opens: with tutorialSeen left true the level would start without the pop-up these tests look
// for.
harness::HarnessConfig FreshStoreOnLevel(const std::string& language = "") {
    harness::HarnessConfig config;
    config.level = "1-1";
    config.tutorialSeen = false;
    config.language = language;
    return config;
}

// The configuration is handed on to the base fixture's constructor, so a derived fixture picks
// another language by passing its own, as GermanTutorialTest does.
class TutorialTest : public PopUpTest {
protected:
    explicit TutorialTest(harness::HarnessConfig config = FreshStoreOnLevel()) : PopUpTest(std::move(config)) {}

    // Looked up afresh on each call, so no pointer is kept over frames in which the screen may
    // close. It is null when the pop-up is not found, and Indicator relies on it being open.
    TutorialScreen* tutorial() {
        plat::ViewObject* o = PopUp("TutorialScreen");
        return o ? o->GetComponent<TutorialScreen>() : nullptr;
    }
    plat::Color Indicator(int step) { return tutorial()->indications[static_cast<size_t>(step)]->color(); }
    std::string StepText() { return Text("MainUI/TutorialScreen/Panel/Text"); }
    // The frame stepped after the tap lets its effect show before the caller reads the text or the
    // indicators.
    void TapTutorial() {
        EXPECT_TRUE(game_.Tap("MainUI/TutorialScreen/Panel/Text"));
        game_.Step();
    }
    int steps() { return static_cast<int>(Content().tutorial.enExplanations.size()); }
};

TEST_F(TutorialTest, OpensOnTheFirstStepOverTheLiveBoardAndIsSavedAsShownAtOnce) {
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(Open(), (std::vector<std::string>{"TutorialScreen"}));
    EXPECT_EQ(timeScale(), 1.0f) << "the board stays live";
    // No tap has happened yet, so the saved 1 shows that the opening itself writes the key, not
    // the last step.
    EXPECT_EQ(game_.store().GetInt(keys::kTutorialCompleted), 1);
    EXPECT_EQ(StepText(), Content().tutorial.enExplanations[0]);
    EXPECT_EQ(Indicator(0), TutorialScreen::kCurrentIndicator);
}

TEST_F(TutorialTest, EachTapShowsTheNextStepAndMarksItsIndicatorAndTheTapAfterTheLastCloses) {
    ASSERT_GE(steps(), 3);
    // With three texts this taps twice, reaching steps 1 and 2; the tap after the loop is then the
    // third and closes the screen.
    for (int step = 1; step < steps(); ++step) {
        SCOPED_TRACE(step);
        TapTutorial();
        EXPECT_EQ(StepText(), Content().tutorial.enExplanations[static_cast<size_t>(step)]);
        EXPECT_EQ(Indicator(step - 1), TutorialScreen::kDoneIndicator);
        EXPECT_EQ(Indicator(step), TutorialScreen::kCurrentIndicator);
        EXPECT_EQ(tutorial()->anim->currentState(), "next");
    }
    TapTutorial();
    Settle();
    EXPECT_FALSE(Shown("TutorialScreen"));
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(TutorialTest, SkipClosesItAtAnyStep) {
    for (int taps : {0, 2, steps() - 1}) {
        SCOPED_TRACE(taps);
        if (!Shown("TutorialScreen")) {
            ui_->OpenTutorialScreen();  // shown again it goes on where it was; the steps matter not here
            game_.Step();
        }
        // A reopened screen keeps its step, so the number of taps alone is no bound;
        // activeTutorial() ends the tapping at the step count.
        for (int i = 0; i < taps && tutorial()->activeTutorial() < steps(); ++i) TapTutorial();
        ASSERT_TRUE(game_.Tap("MainUI/TutorialScreen/Panel/Skip"));
        Settle();
        EXPECT_FALSE(Shown("TutorialScreen"));
        EXPECT_TRUE(Open().empty());
    }
}

TEST_F(TutorialTest, ItClosesItsOwnPopUpAndLeavesTheOneOnTop) {
    // Opened second, so it lies above the tutorial; closing whatever is on top would remove this
    // one instead.
    ui_->OpenInfoScreen("Info", "Over the tutorial", ui_->infoSymbol, false);
    game_.Step();
    tutorial()->CloseTutorial();
    Settle();
    EXPECT_EQ(Open(), (std::vector<std::string>{"InfoScreen"}));
    EXPECT_TRUE(Shown("InfoScreen"));
    EXPECT_FALSE(Shown("TutorialScreen"));
}

TEST_F(TutorialTest, IsNotShownAtTheNextLevelStartEvenWhenTheFirstWasLeftDuringIt) {
    // The scene is loaded again without a tap or a skip, so the key saved at opening is what keeps
    // the tutorial away.
    ASSERT_TRUE(game_.engine().LoadScene("Game"));
    game_.Step(3);
    EXPECT_EQ(PopUp("TutorialScreen"), nullptr);
    EXPECT_TRUE(Open().empty());
}

class GermanTutorialTest : public TutorialTest {
protected:
    GermanTutorialTest() : TutorialTest(FreshStoreOnLevel("German")) {}
};

TEST_F(GermanTutorialTest, ShowsTheGermanTexts) {
    EXPECT_EQ(StepText(), Content().tutorial.deExplanations[0]);
    // The second text is read too, since the language must hold for a step reached by a tap as
    // well as for the first.
    TapTutorial();
    EXPECT_EQ(StepText(), Content().tutorial.deExplanations[1]);
}

}  // namespace
}  // namespace game::testing

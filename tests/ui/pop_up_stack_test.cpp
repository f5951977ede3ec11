// The pop-up stack: the open sequence, the four closings and pausing, the generic pop-ups and
// their buttons, as the player meets them in the running game.
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/button.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"
#include "ui/generic_pop_ups.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

// The tests open and close pop-ups through the UI manager or by tapping their buttons, and check
// that three things agree: the list of open pop-ups, what is visible, and the engine's time scale.
// Closing takes the entry off the list at once, but the object stays visible until its leaving
// motion ends, so Settle has to come before a check that it is hidden. Within a scene a pop-up's
// object is reused, so each opening must replace its texts and button behaviour. The time scale
// returns to 1 when the last pausing pop-up closes.
TEST_F(PopUpTest, AnInfoPopUpOpenedAgainIsTheSameObjectWithTheNewTextsAndOneEntry) {
    ui_->OpenInfoScreen("First", "One", ui_->infoSymbol, false);
    plat::ViewObject* first = PopUp("InfoScreen");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(timeScale(), 0.0f);
    ui_->ClosePopUp();
    Settle();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);

    ui_->OpenInfoScreen("Second", "Two", ui_->lockSymbol, false);
    EXPECT_EQ(PopUp("InfoScreen"), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "Second");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"), "Two");
    EXPECT_EQ(Open(), Names{"InfoScreen"});
}

// The list goes from Info to Info, Setting and then to Setting, Info: the existing entry moves to
// the end, and the object moves with it among its siblings.
TEST_F(PopUpTest, OpeningAnOpenPopUpBringsItToTheFrontInsteadOfAddingASecondEntry) {
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);
    ui_->OpenSettingScreen();
    ui_->OpenInfoScreen("Info", "again", ui_->infoSymbol, false);  // a level tapped twice
    EXPECT_EQ(Open(), (Names{"SettingScreen", "InfoScreen"}));
    plat::ViewObject* info = PopUp("InfoScreen");
    EXPECT_EQ(info->siblingIndex(), info->parent()->childCount() - 1);  // drawn on top

    // Two closings must be enough for two pop-ups. A duplicate entry would survive them and keep
    // the game paused.
    ui_->ClosePopUp();
    ui_->ClosePopUp();
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(timeScale(), 1.0f);  // not left paused with nothing on screen
    Settle();
    EXPECT_FALSE(Shown("InfoScreen"));
    EXPECT_FALSE(Shown("SettingScreen"));
}

// Closing one pop-up may resume the game only if the list is empty afterwards, so the first
// closing leaves the time scale at 0.
TEST_F(PopUpTest, ClosingTheTopPopUpOverAnotherKeepsTheGamePausedUntilTheLastCloses) {
    ui_->OpenSettingScreen();
    ui_->OpenConfirmationScreen("Reset", "Sure?");
    ui_->ClosePopUp();
    Settle();
    EXPECT_FALSE(Shown("ConfirmationScreen"));
    EXPECT_TRUE(Shown("SettingScreen"));
    EXPECT_EQ(timeScale(), 0.0f);
    ui_->ClosePopUp();
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PopUpTest, ClosingAllHidesEveryOpenPopUpAndResumes) {
    ui_->OpenSettingScreen();
    ui_->OpenLeaveGameScreen();
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);
    // The list is empty at once, while the three objects need the leaving motion to finish before
    // they are hidden.
    ui_->CloseAllPopUps();
    EXPECT_TRUE(Open().empty());
    Settle();
    for (const char* name : {"SettingScreen", "LeaveGameScreen", "InfoScreen"}) EXPECT_FALSE(Shown(name)) << name;
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PopUpTest, ClosingWithNothingOpenResumesAndHidesAStrayPopUp) {
    // Paused by hand, with no pop-up behind it, to show that a closing with an empty list still
    // resumes the game.
    game_.engine().SetTimeScale(0.0f);
    ui_->ClosePopUp();
    EXPECT_EQ(timeScale(), 1.0f);

    ui_->OpenLeaveGameScreen();
    ui_->activePopUps.clear();  // shown, but not on the list
    // Earlier output must go first, or an old message could satisfy the check below.
    plat::Log::ClearCaptured();
    ui_->ClosePopUp();
    EXPECT_TRUE(game_.LogContains("LeaveGameScreenwas not found in active PopUps"));
    Settle();
    EXPECT_FALSE(Shown("LeaveGameScreen"));
}

TEST_F(PopUpTest, ClosingAGivenPopUpTakesItOutOfTheMiddleOrClosesAllWhenItIsNotOpen) {
    ui_->OpenSettingScreen();
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);
    ui_->OpenLeaveGameScreen();
    ui_->ClosePopUp(PopUp("InfoScreen"));
    EXPECT_EQ(Open(), (Names{"SettingScreen", "LeaveGameScreen"}));
    EXPECT_EQ(timeScale(), 0.0f);

    plat::Log::ClearCaptured();
    // The info pop-up is no longer on the list, so this call falls back to closing everything, and
    // both remaining entries go.
    ui_->ClosePopUp(PopUp("InfoScreen"));  // closed already
    EXPECT_TRUE(game_.LogContains("Popup InfoScreen has not been found. Closing all"));
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PopUpTest, ClosingWithABadgeClosesTheTopAndUnlocksTheBadge) {
    ui_->OpenInfoScreen("Badge", "", ui_->infoSymbol, false);
    // The overload taking a number closes the top pop-up first and then unlocks that badge. The
    // announcement is therefore opened after the closing and is the only entry left.
    ui_->ClosePopUp(9);
    EXPECT_EQ(Open(), (Names{"BadgeScreen"}));  // the badge's announcement, the game paused for it
    EXPECT_EQ(timeScale(), 0.0f);
    ui_->ClosePopUp(9);  // unlocked already: nothing opens, and the game runs again
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PopUpTest, AfterASceneChangeTheFirstOpeningBuildsThePopUpAnewUnderTheNewMainUI) {
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);
    // A handle turns false once its object is destroyed, where a raw pointer would be left
    // dangling.
    plat::Handle<plat::ViewObject> old(PopUp("InfoScreen"));
    game_.engine().LoadScene("MainMenu");
    game_.Step(2);
    EXPECT_FALSE(old);  // gone with its scene
    // The manager outlives the scene, so its list must not keep entries for objects that went with
    // it.
    EXPECT_TRUE(Open().empty());
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);
    plat::ViewObject* info = PopUp("InfoScreen");
    ASSERT_NE(info, nullptr);
    // The new pop-up has to hang under the MainUI of the scene just loaded, as the old parent no
    // longer exists.
    EXPECT_EQ(info->parent(), game_.engine().FindWithTag("MainUI"));
}

// ---------------------------------------------------------------- the generic pop-ups' buttons

TEST_F(PopUpTest, AnInfoThatRestartsTheLevelStartsItAndALaterPlainOneOnlyCloses) {
    game_.store().SetInt(keys::kHearts, 5);
    // The restart button starts whichever level GameManager holds, so one has to be set first.
    GameManager::Instance()->SetLevelStats(*Content().levels.Find("1-1"));

    // A plain message after a restarting one: its button must not spend a heart.
    ui_->OpenInfoScreen("Hearts", "Bought", ui_->infoSymbol, true);
    ui_->ClosePopUp();
    ui_->OpenInfoScreen("Note", "Only a note", ui_->infoSymbol, false);
    // A pop-up takes no tap in the frame it appears, so one frame has to pass before the button is
    // tapped.
    game_.Step();
    ASSERT_TRUE(game_.Tap("MainUI/InfoScreen/Panel/Button"));
    Settle();
    EXPECT_FALSE(Shown("InfoScreen"));
    EXPECT_EQ(game_.store().GetInt(keys::kHearts), 5);
    EXPECT_EQ(game_.engine().activeSceneName(), "MainMenu");

    ui_->OpenInfoScreen("Hearts", "Bought", ui_->infoSymbol, true);
    game_.Step();
    ASSERT_TRUE(game_.Tap("MainUI/InfoScreen/Panel/Button"));
    // The scene changes in the step after the tap. Starting the level costs one heart, so 5
    // becomes 4.
    game_.Step();
    EXPECT_EQ(game_.store().GetInt(keys::kHearts), 4);
    EXPECT_EQ(game_.engine().activeSceneName(), "Game");
}

TEST_F(PopUpTest, StartingALevelWithoutHeartsOpensTheOutOfHeartsPopUpAndTakesNothing) {
    game_.store().SetInt(keys::kHearts, 0);
    ui_->OpenInfoScreen("Hearts", "", ui_->infoSymbol, true);
    // The start is refused before anything is written: the hearts stay at 0 and the chest count
    // gets no key. The info pop-up opened before is closed, which leaves only the message about
    // hearts.
    GameManager::Instance()->StartLevel();
    EXPECT_EQ(Open(), Names{"OutOfHeartsScreen"});
    EXPECT_EQ(game_.store().GetInt(keys::kHearts), 0);
    EXPECT_FALSE(game_.store().HasKey(keys::kChestLevelCount));
    game_.Step();
    ASSERT_TRUE(game_.Tap("MainUI/OutOfHeartsScreen/Panel/Close"));
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PopUpTest, TheLeaveGamePopUpQuitsOnYesAndOnlyClosesOnNo) {
    ui_->OpenLeaveGameScreen();
    game_.Step();
    ASSERT_TRUE(game_.Tap("MainUI/LeaveGameScreen/Panel/No"));
    Settle();
    EXPECT_FALSE(Shown("LeaveGameScreen"));
    // Both buttons close or quit through the same pop-up, so the quit flag is checked after No as
    // well; Yes only sets the flag, and the engine can still be asked about it.
    EXPECT_FALSE(game_.engine().quitRequested());
    ui_->OpenLeaveGameScreen();
    game_.Step();
    ASSERT_TRUE(game_.Tap("MainUI/LeaveGameScreen/Panel/Yes"));
    EXPECT_TRUE(game_.engine().quitRequested());
}

TEST_F(PopUpTest, ACloseButtonActsOnTheTopPopUpOrOnAllOfThem) {
    ui_->OpenSettingScreen();
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);
    game_.Step();
    plat::ViewObject* close = game_.Find("MainUI/SettingScreen/Panel/Close");
    // The component is called directly because the info pop-up lies over the settings' button.
    ClosePopUpButton* button = close->GetComponent<ClosePopUpButton>();
    button->OnClick();  // the settings' own button, yet the info on top closes
    EXPECT_EQ(Open(), Names{"SettingScreen"});
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);
    // With this flag set, the same button empties the whole list instead of taking off the top
    // entry.
    button->closeAllPopUps = true;
    button->OnClick();
    EXPECT_TRUE(Open().empty());
}

// Two taps in one frame: a button that opens a question, and a tap where the question's yes will be.
TEST_F(PopUpTest, APopUpTakesNoTapInTheFrameItAppears) {
    int yes = 0;
    plat::ViewObject& opener = game_.Find("MainUI")->AddChild("Opener");
    opener.rect().Place({0.5f, 0.0f}, {0.5f, 0.0f}, {300, 120}, {0, 20});
    opener.AddComponent<plat::Image>();
    opener.AddComponent<plat::Button>().AddTemplateListener([&] {
        // Only the opening made by this listener counts answers in yes; the one below, used for
        // measuring, binds none. The counter is captured by reference, so the button must not be
        // clicked once the test body has ended.
        ui_->OpenConfirmationScreen("Buy", "Sure?")->BindAnswers([&] { ++yes; });
    });
    // Where yes lies as the question appears (it grows from there), and once it stands.
    ui_->OpenConfirmationScreen("Buy", "Sure?");
    // Measured twice because the panel is still growing in the first frame, so the button's centre
    // differs from where it ends up.
    const plat::Vec2 yesAppearing = game_.ScreenCentre("MainUI/ConfirmationScreen/Panel/Yes");
    Settle();
    const plat::Vec2 yesButton = game_.ScreenCentre("MainUI/ConfirmationScreen/Panel/Yes");
    ui_->ClosePopUp();
    Settle();

    const plat::Vec2 at = game_.ScreenCentre("MainUI/Opener");
    // All four pointer events are queued before the single Step, so the tap on the opener and the
    // tap on the coming yes fall in the same frame.
    for (plat::Vec2 p : {at, yesAppearing}) {
        game_.engine().input().PushPointer(plat::PointerAction::Press, p);
        game_.engine().input().PushPointer(plat::PointerAction::Release, p);
    }
    game_.Step();
    EXPECT_TRUE(Shown("ConfirmationScreen"));
    EXPECT_EQ(yes, 0);
    Settle();
    // The count going to 1 shows that the question was only closed to taps in its first frame, and
    // that the earlier tap was dropped, not kept for later.
    game_.Press(yesButton);  // a later tap is the player's answer
    game_.Release(yesButton);
    EXPECT_EQ(yes, 1);
}

TEST_F(PopUpTest, APopUpGrowsInAndWhileItLeavesItTakesNoTaps) {
    ui_->OpenSettingScreen();
    plat::ViewObject* panel = game_.Find("MainUI/SettingScreen/Panel");
    EXPECT_LT(panel->rect().localScale().x, 1.0f);
    Settle();
    EXPECT_FLOAT_EQ(panel->rect().localScale().x, 1.0f);

    ui_->OpenLeaveGameScreen();
    game_.Step();
    // The position is taken while the question is open, because the second tap has to hit the same
    // spot while it is leaving.
    const plat::Vec2 no = game_.ScreenCentre("MainUI/LeaveGameScreen/Panel/No");
    game_.Press(no);
    game_.Release(no);  // closes the question, which now leaves
    game_.Press(no);
    game_.Release(no);  // lands on the leaving question: the settings beneath stay open
    EXPECT_EQ(Open(), Names{"SettingScreen"});
    Settle();
    EXPECT_FALSE(Shown("LeaveGameScreen"));
    EXPECT_TRUE(Shown("SettingScreen"));

    ui_->ClosePopUp();
    // The leaving motion has already begun, and its end must not hide a pop-up that has been
    // opened again meanwhile.
    ui_->OpenSettingScreen();  // opened again while it leaves: it stays
    Settle();
    EXPECT_TRUE(Shown("SettingScreen"));
    // Taps are refused while a pop-up leaves, so the reopening has to allow them again.
    ASSERT_TRUE(game_.Tap("MainUI/SettingScreen/Panel/Close"));
    EXPECT_TRUE(Open().empty());
}

// A plain TEST without the fixture, so no game and no manager is running. The accessor has to
// return null and log it instead of creating a manager.
TEST(PopUpManagerAccessor, WithoutAManagerItLogsAndGivesNone) {
    plat::Log::ClearCaptured();
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_TRUE(plat::Log::Contains("UIManager is null!"));
}

}  // namespace
}  // namespace game::testing

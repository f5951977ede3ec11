// The player-name pop-up's start: the games-service name when the player agreed to the service
// and is signed in, cleaned and cut as typed text is; and the free icon chosen there.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text_input.h"
#include "profile/profile_fixture.h"
#include "profile/user_input_controller.h"
#include "scenes/profile_templates.h"

namespace game::testing {
namespace {

// Opens the welcome pop-up with a fake games account in different states and checks the name it
// starts with, then what a confirm saves. The consent and the account have to be in place before
// the pop-up opens, because the name is taken at that moment. The last test uses the plain fixture
// without an account and follows a tapped icon from the pop-up to the map.
class StartingNameTest : public ProfileTest {
protected:
    // The account is a member that the game knows by its address, so it is withdrawn before the
    // fixture goes. This also runs after tests that have no account provided.
    void TearDown() override {
        GamesAccount::Withdraw(&account_);
        ProfileTest::TearDown();
    }
    // The pop-up as the story's end opens it, once its first frame has run.
    UserInputController& OpenNamePopUp() {
        ui_->OpenPlayerNameInputScreen();
        Settle();
        return *ui_->welcomeScreen->GetComponent<UserInputController>();
    }

    FakeGamesAccount account_;
};

TEST_F(StartingNameTest, TheServiceNameIsTakenOnlyWithConsentAndSignedInCleanedAndCutToTheFieldsLimit) {
    struct Case {
        const char* what;
        int consent;  // 0: never asked
        bool provided;
        bool loggedIn;
        std::string serviceName;
        std::string shown;
        bool confirmable;
    };
    const std::string cats = "🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱🐱";  // twenty
    const Case cases[] = {
        {"signed in", 1, true, true, "Jörg", "Jörg", true},
        {"signed in with a short name", 1, true, true, "Zoë", "Zoë", false},
        {"a long name", 1, true, true, cats, cats.substr(0, 16 * 4), true},
        {"line breaks and tabs", 1, true, true, "Jo\nhn\tny", "Johnny", true},
        {"signed out", 1, true, false, "Jörg", "", false},
        {"consent refused", 2, true, true, "Jörg", "", false},
        {"never asked", 0, true, true, "Jörg", "", false},
        {"no games service", 1, false, true, "Jörg", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pop-up of the previous case is destroyed, since it would still hold that case's
        // name. In the first round there is none yet.
        if (ui_->welcomeScreen) game_.engine().Destroy(ui_->welcomeScreen.get());
        ui_->CloseAllPopUps();
        game_.Step();
        if (c.consent) {
            store().SetInt(keys::kGPSConsent, c.consent);
        } else {
            store().DeleteKey(keys::kGPSConsent);
        }
        account_.loggedIn = c.loggedIn;
        account_.name = c.serviceName;
        // Back to -1, so a length left from an earlier case cannot pass for a new request.
        account_.askedLength = -1;
        if (c.provided) {
            GamesAccount::Provide(&account_);
        } else {
            GamesAccount::Withdraw(&account_);
        }
        UserInputController& name = OpenNamePopUp();
        EXPECT_EQ(name.input->text(), c.shown);
        EXPECT_EQ(name.username(), c.shown);
        EXPECT_EQ(name.button->interactable(), c.confirmable);
        // The account is asked for the field's limit of 16 however short its name is. Where no
        // name is shown, the request is not checked.
        if (!c.shown.empty()) {
            EXPECT_EQ(account_.askedLength, static_cast<int>(kPlayerNameCharacterLimit));
        }
    }
    // The log runs on through all eight cases, so this is their total: the one case with consent
    // but no account.
    EXPECT_EQ(game_.LogCount("PlayGamesController is null!"), 1) << "asked for once, with consent only";
}

TEST_F(StartingNameTest, TheTakenNameIsSavedOnConfirmAsIsOrAsTheFieldWasChanged) {
    store().SetInt(keys::kGPSConsent, 1);
    account_.name = "Jörg";
    GamesAccount::Provide(&account_);
    UserInputController& name = OpenNamePopUp();
    // Confirmed first with the field untouched, then again on the same controller after an edit,
    // so the second save has to replace the first.
    name.ConfirmSelection();
    EXPECT_EQ(store().GetString(keys::kPlayerName), "Jörg");
    name.input->SetText("Jörgen");
    name.ConfirmSelection();
    EXPECT_EQ(store().GetString(keys::kPlayerName), "Jörgen");
}

TEST_F(ProfileTest, AStartingIconTappedInTheNamePopUpIsPreviewedSavedAndShownOnTheMap) {
    ui_->OpenPlayerNameInputScreen();
    Settle();
    EXPECT_EQ(Picture("MainUI/WelcomeScreen/Panel/Preview"), Icon(0));
    TapAndSettle("MainUI/WelcomeScreen/Panel/Icon2");
    EXPECT_EQ(Picture("MainUI/WelcomeScreen/Panel/Preview"), Icon(2));
    // Here the tap itself saves, before any confirm, unlike the icon choice in the profile.
    EXPECT_EQ(store().GetInt(keys::kProfileImage), 2);
    TapAndSettle("MainUI/WelcomeScreen/Panel/Icon1");
    EXPECT_EQ(store().GetInt(keys::kProfileImage), 1);
    // Without consent the field starts empty, so a name of at least four characters has to be
    // typed before the confirm can lead on to the map.
    ASSERT_TRUE(game_.Tap("MainUI/WelcomeScreen/Panel/NameInput"));
    game_.Type("Mias");
    TapAndSettle("MainUI/WelcomeScreen/Panel/ConfirmButton");
    game_.Step(3);
    ASSERT_EQ(game_.engine().activeSceneName(), "Worldmap");
    EXPECT_EQ(Picture("MainUI/HUD/Bar/ProfileIcon"), Icon(1));
}

}  // namespace
}  // namespace game::testing

// Signing in to the games service: asked once at the first launch, the answer kept as the player's
// consent, a silent sign-in at later launches for a player who agreed, and the settings' panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "harness/game_harness.h"
#include "online/play_games_controller.h"
#include "platform/services/games_service.h"
#include "platform/services/service_views.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/saved_keys.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

// This path has no closing slash and kArea has one, so callers add "/Panel/..." to the first and a
// bare child name to the second.
constexpr const char* kPrompt = "MainUI/GPSLoginPrompt";
constexpr const char* kArea = "MainUI/SettingScreen/Panel/SignInArea/";

// Launches of one device: each Launch starts the game again on the same store.
class SignIn : public ::testing::Test {
protected:
    // Returns with the game started and two frames stepped, which is enough for the prompt to be
    // open. The start is checked with EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    harness::GameHarness& Launch(const std::string& language = "") {
        // The old game must go before the new one is built. Assigning over game_ alone would
        // construct the second while the first still lived on the same data directory.
        game_.reset();
        harness::HarnessConfig config;
        // Leaves the sign-in question open to the game, so whether it asks depends on what the
        // store in dataDir holds.
        config.signInAnswered = false;
        config.dataDir = dataDir_.string();
        config.language = language;
        game_ = std::make_unique<harness::GameHarness>(config);
        EXPECT_TRUE(game_->started()) << game_->error();
        game_->Step(2);
        return *game_;
    }
    void SetUp() override {
        // The test's name is part of the directory, so tests of this fixture don't read each
        // other's saved consent.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("catnip-sign-in-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since a saved consent would keep the first
        // launch from asking. A missing directory is no error here.
        std::filesystem::remove_all(dataDir_);
    }
    void TearDown() override {
        // The game is destroyed before its data directory is deleted under it.
        game_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Asks the manager's own record of open screens, whereas Shown asks the scene. The instance is
    // fetched on every call because Launch replaces the game.
    bool PromptOpen() { return UIManager::Instance()->IsOpen(UIManager::Instance()->GPSLoginPrompt); }
    int Consent() { return game_->store().GetInt(keys::kGPSConsent); }
    plat::GamesService& Service() { return plat::GamesService::Get(); }
    bool SheetOpen() { return Service().IsSignInSheetOpen(); }
    // Compares whole strings, so "Authenticate" doesn't match a recorded "Authenticate silent". A
    // test that wants neither has to ask for both.
    bool Called(const std::string& call) {
        for (const std::string& c : Service().calls()) {
            if (c == call) return true;
        }
        return false;
    }
    std::string Text(const std::string& path) {
        plat::ViewObject* o = game_->Find(path);
        return o ? o->GetComponent<plat::TextLabel>()->text() : "<none>";
    }
    // A missing object counts as hidden, so a mistyped path would satisfy EXPECT_FALSE. The
    // settings test therefore sees each path it expects hidden shown at another moment.
    bool Shown(const std::string& path) {
        plat::ViewObject* o = game_->Find(path);
        return o && o->activeInHierarchy();
    }
    // Signed in through the prompt and the service's sheet.
    void SignInOnThePrompt() {
        // Needs the prompt open. The first wait lets the service's sheet appear, the second lets
        // its answer reach the game. A failed ASSERT leaves only this helper, not the calling
        // test.
        ASSERT_TRUE(game_->Tap(std::string(kPrompt) + "/Panel/LoginButton"));
        game_->StepSeconds(0.5);
        Service().AnswerSignInSheet(true);
        game_->StepSeconds(0.5);
        ASSERT_TRUE(Service().IsAuthenticated());
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<harness::GameHarness> game_;
};

TEST_F(SignIn, TheFirstLaunchAsksPausedAndADeclineIsKeptSoNoLaterLaunchAsksOrSignsIn) {
    Launch();
    EXPECT_TRUE(PromptOpen());
    // Game time stands still while the question is open, and the decline below must set it going
    // again.
    EXPECT_EQ(game_->engine().timeScale(), 0.0f);
    // An unanswered question is a missing key, which is different from a stored denial.
    EXPECT_FALSE(game_->store().HasKey(keys::kGPSConsent));
    EXPECT_EQ(Text(std::string(kPrompt) + "/Panel/LoginButton/Label"), "Login");

    ASSERT_TRUE(game_->Tap(std::string(kPrompt) + "/Panel/DenyButton"));
    game_->StepSeconds(0.5);
    EXPECT_EQ(Consent(), PlayGamesController::kConsentDenied);
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(game_->engine().timeScale(), 1.0f);

    // The launch configuration is the same as before, so it is the stored denial that keeps the
    // prompt away.
    Launch();
    game_->StepSeconds(1.0);
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(Called("Authenticate silent"));
    EXPECT_FALSE(Called("Authenticate"));
    EXPECT_FALSE(Service().IsAuthenticated());
}

TEST_F(SignIn, ALoginOnThePromptClosesItAtOnceAndLaterLaunchesSignInSilently) {
    Launch();
    ASSERT_TRUE(game_->Tap(std::string(kPrompt) + "/Panel/LoginButton"));
    // The test steps no frames between the tap and these checks, so saving the consent and closing
    // the prompt can't wait for the service's answer.
    EXPECT_EQ(Consent(), PlayGamesController::kConsentGiven) << "consent counts from the request on";
    EXPECT_FALSE(PromptOpen()) << "closed before the result is known";
    EXPECT_FALSE(Service().IsAuthenticated());
    game_->StepSeconds(0.5);
    ASSERT_TRUE(SheetOpen()) << "a button's sign-in may ask the player on the service's sheet";
    Service().AnswerSignInSheet(true);
    game_->StepSeconds(0.5);
    EXPECT_TRUE(game_->LogContains("Logged in to Google Play Games Servies"));
    EXPECT_TRUE(PlayGamesController::Instance()->IsLoggedIn());

    Launch();
    EXPECT_FALSE(PromptOpen());
    // The request is already recorded after Launch's two frames, while its result is awaited for
    // another half second below.
    EXPECT_TRUE(Called("Authenticate silent"));
    EXPECT_FALSE(SheetOpen()) << "the launch's sign-in never shows the sheet";
    game_->StepSeconds(0.5);
    EXPECT_TRUE(game_->LogContains("Logged in to Google Play Games Servies"));
    EXPECT_TRUE(PlayGamesController::Instance()->IsLoggedIn());
}

TEST_F(SignIn, AFailedSignInIsOnlyLoggedKeepsTheConsentAndTheNextLaunchTriesAgainSilently) {
    Launch();
    ASSERT_TRUE(game_->Tap(std::string(kPrompt) + "/Panel/LoginButton"));
    game_->StepSeconds(0.5);
    Service().AnswerSignInSheet(false);  // the player cancels the service's sheet
    game_->StepSeconds(0.5);
    EXPECT_TRUE(game_->LogContains("Unable to sign in to Google Play Games Services"));
    // Consent records that the player agreed, not that the sign-in worked. Resetting it on failure
    // would stop the silent attempt that the next launch makes.
    EXPECT_EQ(Consent(), PlayGamesController::kConsentGiven);

    Launch();
    EXPECT_TRUE(Called("Authenticate silent"));
    game_->StepSeconds(0.5);
    EXPECT_TRUE(game_->LogContains("Unable to sign in to Google Play Games Services"));
    EXPECT_FALSE(SheetOpen());
}

TEST_F(SignIn, ThePromptsButtonsCloseThePromptNotThePopUpOnTopOfIt) {
    Launch();
    UIManager& ui = *UIManager::Instance();
    ui.OpenInfoScreen("Info", "Over the prompt", ui.infoSymbol, false);
    game_->Step(2);
    // The handler is called directly, as the info screen lies over the prompt's buttons. Closing
    // whichever pop-up is on top would take away the wrong one.
    PlayGamesController::Instance()->DenyConsent();
    game_->StepSeconds(0.5);
    EXPECT_FALSE(PromptOpen());
    EXPECT_TRUE(Shown("MainUI/InfoScreen")) << "the pop-up on top stays";

    // Consent has been answered by now, so the prompt is opened by hand to try the login handler
    // in the same arrangement.
    ui.OpenGPSLoginPrompt();
    ui.OpenInfoScreen("Info", "Over the prompt", ui.infoSymbol, false);
    game_->Step(2);
    PlayGamesController::Instance()->AuthenticateUser(true);
    game_->StepSeconds(0.5);
    EXPECT_FALSE(PromptOpen());
    EXPECT_TRUE(Shown("MainUI/InfoScreen"));

    // With no prompt open, nothing closes.
    PlayGamesController::Instance()->DenyConsent();
    game_->StepSeconds(0.5);
    EXPECT_TRUE(Shown("MainUI/InfoScreen"));
}

TEST_F(SignIn, TheSettingsPanelShowsTheStateOfTheMomentAndItsButtonSignsOutOrIn) {
    // In German the two button labels differ by one prefix: "Abmelden" signs out and "Anmelden"
    // signs in.
    Launch("German");
    SignInOnThePrompt();
    UIManager::Instance()->OpenSettingScreen();
    game_->StepSeconds(0.5);
    EXPECT_TRUE(Shown(std::string(kArea) + "NameArea"));
    EXPECT_FALSE(Shown(std::string(kArea) + "LoginText"));
    EXPECT_EQ(Text(std::string(kArea) + "NameArea/Username"), "Whisker Fan");
    EXPECT_EQ(Text(std::string(kArea) + "Button/Label"), "Abmelden");
    EXPECT_EQ(game_->Find(std::string(kArea) + "Button")->GetComponent<plat::Image>()->sprite().name, "buttonRed");

    ASSERT_TRUE(game_->Tap(std::string(kArea) + "Button"));
    // Signing out also stores a denial, so the next launch neither signs the player back in nor
    // asks again.
    EXPECT_EQ(Consent(), PlayGamesController::kConsentDenied);
    EXPECT_TRUE(game_->LogContains("User logged out"));
    // No frame is stepped after the tap, so the panel has to be redrawn as part of handling it.
    EXPECT_FALSE(Shown(std::string(kArea) + "NameArea"));
    EXPECT_TRUE(Shown(std::string(kArea) + "LoginText"));
    EXPECT_EQ(Text(std::string(kArea) + "Button/Label"), "Anmelden");
    EXPECT_EQ(game_->Find(std::string(kArea) + "Button")->GetComponent<plat::Image>()->sprite().name, "buttonGreen");
    // A change of language while the panel shows keeps the button's meaning.
    ASSERT_TRUE(game_->Tap("MainUI/SettingScreen/Panel/English"));
    EXPECT_EQ(Text(std::string(kArea) + "Button/Label"), "Login");
    ASSERT_TRUE(game_->Tap("MainUI/SettingScreen/Panel/German"));
    EXPECT_EQ(Text(std::string(kArea) + "Button/Label"), "Anmelden");

    // The sign-in is still on its way when the panel is drawn again: it shows the player signed out.
    game_->Step(2);
    ASSERT_TRUE(game_->Tap(std::string(kArea) + "Button"));
    EXPECT_EQ(Consent(), PlayGamesController::kConsentGiven);
    // Consent is already given here, yet the label still offers the sign-in: it follows the
    // service's state, not the saved answer.
    EXPECT_EQ(Text(std::string(kArea) + "Button/Label"), "Anmelden");
    game_->StepSeconds(0.5);
    Service().AnswerSignInSheet(true);
    game_->StepSeconds(0.5);
    ASSERT_TRUE(Service().IsAuthenticated());
    // The test closes and reopens the panel to see the new state, and doesn't expect an open panel
    // to change when the result arrives.
    UIManager::Instance()->ClosePopUp();
    game_->StepSeconds(0.5);
    UIManager::Instance()->OpenSettingScreen();
    game_->StepSeconds(0.5);
    EXPECT_EQ(Text(std::string(kArea) + "Button/Label"), "Abmelden") << "shown again, it is drawn again";
}

TEST_F(SignIn, TheServiceNameIsCutToItsFirstCharactersCountedAsCharacters) {
    Launch();
    SignInOnThePrompt();
    // Lengths count characters, not bytes. "Bartholomew" has 11 letters, so a cut at 12 keeps the
    // space. "Jörg 🐱" is 6 characters but 10 bytes in UTF-8, and a cut at 6 bytes would lose the
    // cat. A length beyond the name returns it whole, and 0 returns nothing.
    struct Case {
        const char* name;
        int length;
        const char* expected;
    } cases[] = {
        {"Felix", 12, "Felix"},
        {"Bartholomew Whiskerton", 12, "Bartholomew "},
        {"Jörg 🐱 Müller-Lüdenscheidt", 6, "Jörg 🐱"},
        {"Felix", 0, ""},
    };
    for (const Case& c : cases) {
        Service().SetLocalPlayer("player-0001", c.name);
        EXPECT_EQ(PlayGamesController::Instance()->ReturnUsername(c.length), c.expected) << c.name;
    }
    // The last name set is still "Felix", so the empty result comes from being signed out.
    Service().SignOut();
    EXPECT_EQ(PlayGamesController::Instance()->ReturnUsername(12), "") << "no name while signed out";
}

}  // namespace
}  // namespace game

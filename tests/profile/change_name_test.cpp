// Changing the name from the profile: checked and cleaned as the first name was, saved, shown on
// the profile and the map, and told with a message in the player's language; wherever the pop-up
// was opened from.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf8.h"
#include "platform/ui/button.h"
#include "platform/ui/text_input.h"
#include "profile/profile_fixture.h"
#include "profile/user_input_controller.h"
#include "scenes/profile_templates.h"

namespace game::testing {
namespace {

// Drives the change-name pop-up through taps, typing and direct calls, then compares the store,
// the labels and the list of open pop-ups. Each test starts with "Mia" saved, so a refused change
// can be told from an accepted one. The usual path is profile, edit button, field, confirm, with
// name_ giving access to the controller behind the pop-up. The German fixture repeats that path
// under another configuration.
class ChangeNameTest : public ProfileTest {
protected:
    explicit ChangeNameTest(harness::HarnessConfig config = {}) : ProfileTest(std::move(config)) {}

    void SetUp() override {
        ProfileTest::SetUp();
        store().SetString(keys::kPlayerName, "Mia");
    }
    // The profile has to be open already, since its edit button is what gets tapped. A failed
    // assertion leaves just this helper, so name_ is set once the pop-up is known to be shown.
    void OpenChangeName() {
        TapAndSettle("MainUI/ProfileScreen/Panel/EditNameButton");
        ASSERT_TRUE(Shown("ChangePlayerNameScreen"));
        name_ = PopUp("ChangePlayerNameScreen")->GetComponent<UserInputController>();
    }
    void TypeName(const std::string& text) {
        ASSERT_TRUE(game_.Tap("MainUI/ChangePlayerNameScreen/Panel/NameInput"));
        game_.Type(text);
    }
    void Confirm() { TapAndSettle("MainUI/ChangePlayerNameScreen/Panel/ConfirmButton"); }

    // Not owned: it points at a component of the open pop-up and is null until a test has opened
    // one.
    UserInputController* name_ = nullptr;
};

TEST_F(ChangeNameTest, ANewNameIsSavedShownOnTheProfileAndTheMapAndToldWithAMessage) {
    OnTheMap();
    OpenProfile();
    OpenChangeName();
    EXPECT_EQ(Text("MainUI/ChangePlayerNameScreen/Panel/CurrentName"), "Mia");
    TypeName("Zoë 🐱");
    Confirm();
    EXPECT_EQ(store().GetString(keys::kPlayerName), "Zoë 🐱");
    EXPECT_EQ(Open(), (std::vector<std::string>{"ProfileScreen", "InfoScreen"}));
    EXPECT_FALSE(Shown("ChangePlayerNameScreen"));
    EXPECT_EQ(InfoTitle(), "Success");
    EXPECT_EQ(InfoText(), "You have changed your username.");
    EXPECT_EQ(Picture("MainUI/InfoScreen/Panel/Symbol"), ui_->infoSymbol.name);
    EXPECT_EQ(Text("MainUI/ProfileScreen/Panel/PlayerName"), "Zoë 🐱");
    EXPECT_EQ(Text("MainUI/HUD/Bar/PlayerName"), "Zoë 🐱");
    TapAndSettle("MainUI/InfoScreen/Panel/Button");
    EXPECT_EQ(Open(), std::vector<std::string>{"ProfileScreen"}) << "the info only closes itself";
}

TEST_F(ChangeNameTest, ANameTooShortIsRefusedEvenWhenConfirmedWithoutTheButtonAndControlCharactersNeverReachIt) {
    OpenProfile();
    OpenChangeName();
    TypeName("Zoë");
    EXPECT_FALSE(name_->button->interactable());
    EXPECT_EQ(name_->errorText->text(), "Please enter a username with at least 4 characters");
    // Calls the handler directly, past the disabled button, so the refusal has to come from the
    // handler's own check.
    name_->ChangeUsername();
    Settle();
    EXPECT_EQ(store().GetString(keys::kPlayerName), "Mia");
    EXPECT_TRUE(Shown("ChangePlayerNameScreen"));
    EXPECT_FALSE(Shown("InfoScreen"));

    // Set rather than typed, to test the field's cleaning on its own. Dropping the three control
    // characters leaves "Johnny" and twenty y's, 26 characters, which the limit of 16 cuts to
    // "Johnny" and ten y's.
    name_->input->SetText("Jo\nhn\tny\x7f" + std::string(20, 'y'));
    EXPECT_TRUE(name_->button->interactable());
    Confirm();
    const std::string kept = store().GetString(keys::kPlayerName);
    EXPECT_EQ(kept.substr(0, 6), "Johnny");
    EXPECT_EQ(plat::utf8::CountCodePoints(kept), kPlayerNameCharacterLimit);
}

TEST_F(ChangeNameTest, OpenedOverAnotherPopUpOrOffTheMapItStillSavesAndTellsWithoutAWordAboutTheMap) {
    // Neither the profile nor the map is up here, so the confirm has no name label of theirs to
    // refresh.
    ui_->OpenSettingScreen();
    ui_->OpenChangePlayerNameScreen();
    Settle();
    name_ = PopUp("ChangePlayerNameScreen")->GetComponent<UserInputController>();
    TypeName("Mias");
    Confirm();
    EXPECT_EQ(store().GetString(keys::kPlayerName), "Mias");
    EXPECT_EQ(Open(), (std::vector<std::string>{"SettingScreen", "InfoScreen"}));
    EXPECT_EQ(game_.LogCount("WorldMapUI is null!"), 0);
}

class GermanChangeNameTest : public ChangeNameTest {
protected:
    GermanChangeNameTest() : ChangeNameTest(InGerman()) {}
};

TEST_F(GermanChangeNameTest, TheMessageIsGerman) {
    OpenProfile();
    OpenChangeName();
    TypeName("Jörg");
    Confirm();
    EXPECT_EQ(InfoTitle(), "Erfolg");
    EXPECT_EQ(InfoText(), "Du hast deinen Spielernamen erfolgreich geändert.");
}

}  // namespace
}  // namespace game::testing

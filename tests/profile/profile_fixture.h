#pragma once
// The whole game headless, in the main menu or on the world map, with the profile's pop-ups at hand
// and a games account that a test signs in and out.
#include <string>

#include "flow/game_manager.h"
#include "flow/world_map_fixture.h"
#include "platform/store/prefs_store.h"
#include "platform/text/utf8.h"
#include "platform/ui/image.h"
#include "profile/player_icon_choice.h"
#include "profile/profile_screen.h"
#include "progress/saved_keys.h"
#include "story/dialogues.h"
#include "ui/games_account.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {

// A games account as the service gives it: a sign-in flag and a name, cut to the length asked.
class FakeGamesAccount : public GamesAccount {
public:
    bool loggedIn = true;
    std::string name;
    mutable int askedLength = -1;

    bool IsLoggedIn() const override { return loggedIn; }
    std::string ReturnUsername(int length) const override {
        askedLength = length;
        return name.substr(0, plat::utf8::PrefixBytes(name, static_cast<size_t>(length)));
    }
    void GetUserRank(const std::string&, plat::OwnedCall<int>) override {}
    void ShowLeaderBoard(const std::string&, bool) override {}
};

class ProfileTest : public PopUpTest {
protected:
    explicit ProfileTest(harness::HarnessConfig config = {}) : PopUpTest(std::move(config)) {}

    void SetUp() override {
        PopUpTest::SetUp();
        Dialogues::Provide(&unshownDialogues_);
    }
    void TearDown() override { Dialogues::Withdraw(&unshownDialogues_); }

    void OnTheMap() {
        GameManager::Instance()->LoadWorldMap();
        game_.Step(3);
        ASSERT_EQ(game_.engine().activeSceneName(), "Worldmap");
    }
    // A tap as the player gives it, on a pop-up up for a frame at least; then its motion is over.
    void TapAndSettle(const std::string& path) {
        game_.Step();
        ASSERT_TRUE(game_.Tap(path)) << path;
        Settle();
    }
    void OpenProfile() {
        ui_->OpenProfileScreen();
        Settle();
    }
    void OpenIconChoice() {
        TapAndSettle("MainUI/ProfileScreen/Panel/EditIconButton");
        ASSERT_TRUE(Shown("ChangePlayerIconScreen"));
    }

    ProfileScreen& Profile() { return *ui_->profileScreen->GetComponent<ProfileScreen>(); }
    PlayerIconChoiceScreen& IconChoice() {
        return *PopUp("ChangePlayerIconScreen")->GetComponent<PlayerIconChoiceScreen>();
    }
    std::string Picture(const std::string& path) {
        plat::ViewObject* o = game_.Find(path);
        return o ? o->GetComponent<plat::Image>()->sprite().name : "<none>";
    }
    std::string Icon(int index) { return ui_->profileImageIcons.at(static_cast<size_t>(index)).name; }
    std::string InfoTitle() { return Text("MainUI/InfoScreen/Panel/Title"); }
    std::string InfoText() { return Text("MainUI/InfoScreen/Panel/Content"); }
    plat::PrefsStore& store() { return game_.store(); }

    UnshownDialogues unshownDialogues_;
};

}  // namespace game::testing

#pragma once
// The whole game in the main menu with the app's rewarded-video service, its video ready, a selected
// level for a heart reward's message to start, and a treasure chest pop-up of the test's own that
// holds the coin button.
#include <string>

#include "flow/game_manager.h"
#include "platform/services/rewarded_video.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"
#include "scenes/pop_up_templates.h"
#include "scenes/reward_buttons.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {

inline constexpr const char* kHeartsButton = "MainUI/OutOfHeartsScreen/Panel/VideoButton";
inline constexpr const char* kCoinsButton = "MainUI/ZividirariChestScreen/Panel/VideoButton";
inline constexpr const char* kInfo = "MainUI/InfoScreen/Panel/";

class VideoTest : public PopUpTest {
protected:
    explicit VideoTest(harness::HarnessConfig config = {}) : PopUpTest(std::move(config)) {}

    void SetUp() override {
        PopUpTest::SetUp();
        video_ = &plat::RewardedVideoService::Get();
        WaitForTheNextVideo();
        GameManager::Instance()->SetLevelStats(*Content().levels.Find("1-1"));
        // A player past the cats' dialogues, whom the map shows none.
        game_.store().SetInt(keys::kLastShownDialogue, 13);
    }
    int Saved(const char* key) { return game_.store().GetInt(key); }
    void SetHearts(int hearts) { game_.store().SetInt(keys::kHearts, hearts); }
    void WaitForTheNextVideo() { game_.StepSeconds(plat::RewardedVideoService::kDefaultLoadSeconds + 0.1); }

    void OpenOutOfHearts() {
        ui_->OpenOutOfHeartsScreen();
        Settle();
    }
    // Opened as the world map opens its chest: created under the main UI, listed as open and held
    // by the pop-up manager.
    void OpenChest() {
        plat::ViewObject& chest = game_.engine().Instantiate(
            [](plat::ViewObject& root) {
                plat::ViewObject& panel = PopUpPanel(root, "ZividirariChestScreen", {880, 640});
                plat::kit::Banner(panel, "Title", {"Treasure chest", "Schatztruhe"}, 760);
                CoinsVideoButton(panel, {0.5f, 0.0f}, {0, 160});
            },
            ui_->mainUI.get());
        ui_->zividirariChestScreen = UIManager::Screen(&chest);
        ui_->activePopUps.push_back(ui_->zividirariChestScreen);
        Settle();
    }

    plat::Button* ButtonAt(const std::string& path) {
        plat::ViewObject* o = game_.Find(path);
        return o ? o->GetComponent<plat::Button>() : nullptr;
    }

    enum class Ending { Finish, Skip };
    // Taps the button and watches its video to the end (then Close) or to Skip, as the player does.
    void Watch(const std::string& button, Ending ending) {
        ASSERT_TRUE(ButtonAt(button)->interactable()) << button;
        ASSERT_TRUE(game_.Tap(button));
        ASSERT_TRUE(video_->IsShowing());
        const bool finish = ending == Ending::Finish;
        game_.StepSeconds(finish ? plat::RewardedVideoService::kDefaultVideoSeconds + 0.1
                                 : plat::RewardedVideoService::kSkipAfterSeconds + 0.1);
        ASSERT_TRUE(game_.Tap(finish ? "Services/VideoPanel/Panel/Close" : "Services/VideoPanel/Panel/Skip"));
        game_.StepSeconds(plat::StandInService::kDefaultAnswerDelay + 0.1);
    }

    std::string Symbol() { return game_.Find(std::string(kInfo) + "Symbol")->GetComponent<plat::Image>()->sprite().name; }

    plat::RewardedVideoService* video_ = nullptr;  // the app's, initialised by the game manager
};

}  // namespace game::testing

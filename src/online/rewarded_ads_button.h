#pragma once
// A button that shows one rewarded video and, once the video was watched to the end, pays the reward
// set on it: hearts, then a message whose button starts the selected level; or 10 to 50 coins, then
// the treasure chest closes. Only the button that asked for a video hears how it went, so two reward
// buttons alive together never both pay. One finished video spends the button: it does nothing more
// until its pop-up is built again (with the next scene).
//
// The button is usable exactly while a video of its placement is ready: it is checked each time the
// button is shown and when the service says a video has loaded.
#include <string>

#include "platform/scene/component.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/button.h"

namespace game {

class UIManager;

class RewardedAdsButton : public plat::Component, public plat::RewardedVideoListener {
public:
    static constexpr const char* kHearts = "Hearts";
    static constexpr const char* kCoins = "Coins";

    // Hearts a heart reward gives; a player who already holds this many gets none.
    int heartsToRefill = 0;
    plat::Button* myButton = nullptr;
    std::string mySurfacingId = plat::RewardedVideoService::kDefaultPlacement;
    // kHearts or kCoins; anything else pays nothing.
    std::string reward;

    void ShowRewardedVideo();

    void OnVideoReady(const std::string& placementId) override;
    void OnVideoError(const std::string&) override {}
    void OnVideoStarted(const std::string&) override {}
    void OnVideoEnded(const std::string& placementId, plat::VideoResult result) override;

    bool spent() const { return spent_; }

protected:
    void OnEnabled() override;
    void OnFirstRun() override;
    void OnDestroyed() override;

private:
    void PayHearts(UIManager& ui);
    void PayCoins(UIManager& ui);
    void Spend();

    bool spent_ = false;
};

}  // namespace game

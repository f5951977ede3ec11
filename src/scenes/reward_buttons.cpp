#include "scenes/reward_buttons.h"

#include <string>

#include "online/rewarded_ads_button.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"

namespace game {
namespace {

namespace kit = plat::kit;

constexpr plat::Vec2 kSize{700, 140};
constexpr float kIconSize = 96.0f;
constexpr float kRewardIconSize = 72.0f;
// The hearts a video gives: enough for a few tries, and the guard against a player filling up on
// videos while holding that many.
constexpr int kVideoHearts = 3;

// The video symbol at the left, the reward's picture at the right, the words between them.
RewardedAdsButton& VideoButton(plat::ViewObject& panel, const kit::Wording& text, const plat::Sprite& rewardIcon,
                               plat::Vec2 anchor, plat::Vec2 offset) {
    plat::Button& button =
        kit::TextButton(panel, "VideoButton", text, kit::ButtonKind::Other, anchor, kSize, offset, nullptr);
    plat::ViewObject& o = button.viewObject();
    kit::Picture(kit::Placed(o, "Icon", {0.0f, 0.5f}, {kIconSize, kIconSize}, {24, 4}), "iconVideo")
        .SetPreserveAspect(true);
    kit::Picture(kit::Placed(o, "Reward", {1.0f, 0.5f}, {kRewardIconSize, kRewardIconSize}, {-28, 4}), rewardIcon)
        .SetPreserveAspect(true);
    plat::RectTransform& label = o.Find("Label")->rect();
    label.SetSizeDelta({-(kIconSize + kRewardIconSize + 80.0f), -24.0f});
    label.SetAnchoredPosition({(kIconSize - kRewardIconSize) * 0.5f, 4.0f});
    RewardedAdsButton& ads = o.AddComponent<RewardedAdsButton>();
    ads.myButton = &button;
    return ads;
}

}  // namespace

RewardedAdsButton& HeartsVideoButton(plat::ViewObject& panel, plat::Vec2 anchor, plat::Vec2 offset) {
    RewardedAdsButton& ads = VideoButton(panel, {"Watch a video: +" + std::to_string(kVideoHearts), "Video ansehen: +" + std::to_string(kVideoHearts)},
                    "iconHeart", anchor, offset);
    ads.reward = RewardedAdsButton::kHearts;
    ads.heartsToRefill = kVideoHearts;
    return ads;
}

RewardedAdsButton& CoinsVideoButton(plat::ViewObject& panel, plat::Vec2 anchor, plat::Vec2 offset) {
    RewardedAdsButton& ads =
        VideoButton(panel, {"Watch a video: up to 50", "Video ansehen: bis 50"}, "iconCoin", anchor, offset);
    ads.reward = RewardedAdsButton::kCoins;
    return ads;
}

}  // namespace game

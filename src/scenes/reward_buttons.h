#pragma once
// The rewarded-video buttons of the pop-ups that offer a video: hearts on the out-of-hearts pop-up,
// coins on the daily treasure chest. Each is a "VideoButton" with the video symbol and its reward.
#include "platform/core/math.h"
#include "platform/scene/view_object.h"

namespace game {

class RewardedAdsButton;

RewardedAdsButton& HeartsVideoButton(plat::ViewObject& panel, plat::Vec2 anchor, plat::Vec2 offset);
RewardedAdsButton& CoinsVideoButton(plat::ViewObject& panel, plat::Vec2 anchor, plat::Vec2 offset);

}  // namespace game

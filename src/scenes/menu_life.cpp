#include "scenes/menu_life.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/routine_waits.h"
#include "platform/ui/image.h"

namespace game {
namespace {

constexpr float kCloudSpeed = 6.0f;  // canvas units per second: a cloud crosses in two minutes
constexpr float kCloudFade = 160.0f;      // units at each end of the drift over which a cloud fades
constexpr int kBeatsBetweenBlinks = 4;  // a blink every five seconds
constexpr double kBreathSeconds = 6.25;  // five beats
constexpr float kBreathDepth = 0.035f;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

MenuLife::MenuLife(std::vector<plat::ViewObject*> clouds, plat::ViewObject& kitten, plat::ViewObject& button)
    : kitten_(&kitten), button_(&button) {
    for (size_t i = 0; i < clouds.size(); ++i) {
        clouds_.emplace_back(clouds[i]);
        cloudStart_.push_back(clouds[i]->rect().anchoredPosition().x);
    }
}

void MenuLife::OnEnabled() { StartRoutine(Beat()); }

plat::Routine MenuLife::Beat() {
    double seconds = 0.0;
    for (int beat = 0;; ++beat) {
        Move(seconds);
        if (plat::ViewObject* kitten = kitten_.get()) {
            // One beat with the eyes shut is a blink.
            kitten->GetComponent<plat::Image>()->SetSprite(beat % kBeatsBetweenBlinks == kBeatsBetweenBlinks - 1
                                                               ? "kittenBlink"
                                                               : "kitten");
        }
        co_await plat::WaitForRealSeconds(kBeatSeconds);
        seconds += kBeatSeconds;
    }
}

void MenuLife::Move(double seconds) {
    for (size_t i = 0; i < clouds_.size(); ++i) {
        plat::ViewObject* cloud = clouds_[i].get();
        if (!cloud) continue;
        // The clouds stay inside the canvas (on a wide window anything outside it would show in the
        // bars beside it): each drifts to the right edge, fading, and comes back in at the left.
        const float half = cloud->rect().sizeDelta().x * 0.5f;
        const float span = plat::Engine::kReferenceWidth - 2.0f * half;
        const float along = std::fmod(cloudStart_[i] - half + kCloudSpeed * static_cast<float>(seconds), span);
        plat::Vec2 at = cloud->rect().anchoredPosition();
        cloud->rect().SetAnchoredPosition({half + along, at.y});
        plat::Image* image = cloud->GetComponent<plat::Image>();
        plat::Color c = image->color();
        c.a = std::min(1.0f, std::min(along, span - along) / kCloudFade);
        image->SetColor(c);
    }
    if (plat::ViewObject* button = button_.get()) {
        const float s = 1.0f + kBreathDepth * static_cast<float>(std::sin(seconds * kTwoPi / kBreathSeconds));
        button->rect().SetLocalScale({s, s});
    }
}

}  // namespace game

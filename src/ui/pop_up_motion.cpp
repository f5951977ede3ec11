/*
 * Animates a pop-up's children between 85% and full size and raises a child cover that takes its
 * presses. Appear and Leave each stop the routine under way, so one motion runs at a time.
 * leaving_ is shared: while it is set, ShieldFromInput cannot lower the cover.
 */
#include "ui/pop_up_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "ui/input_shield.h"

namespace game {
namespace {

constexpr const char* kShieldName = "InputShield";
constexpr const char* kBackdropName = "Backdrop";  // stays put: it dims the whole screen
constexpr float kSmallest = 0.85f;

// Overshoots a little and settles: a friendly pop.
float EaseOutBack(float t) {
    constexpr float c = 1.7f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

}  // namespace

void PopUpMotion::OnAttached() {
    plat::ViewObject& shield = viewObject().AddChild(kShieldName);
    shield.rect().Stretch();
    shield.AddComponent<InputShield>();
    shield.SetActive(false);
}

void PopUpMotion::ShieldFromInput(bool on) {
    plat::ViewObject* shield = viewObject().Find(kShieldName);
    // Children added since the last call would otherwise lie above the cover.
    shield->SetAsLastSibling();
    shield->SetActive(on || leaving_);
}

void PopUpMotion::ScaleContents(float scale) {
    for (const auto& child : viewObject().children()) {
        if (child->name() == kBackdropName || child->name() == kShieldName) continue;
        child->rect().SetLocalScale({scale, scale});
    }
}

void PopUpMotion::Appear() {
    motion_.Stop();
    // The stopped Shrink can no longer clear this, and the cover would stay up.
    leaving_ = false;
    motion_ = StartRoutine(Grow());
}

void PopUpMotion::Leave() {
    motion_.Stop();
    leaving_ = true;
    ShieldFromInput(true);
    motion_ = StartRoutine(Shrink());
}

plat::Routine PopUpMotion::Grow() {
    const double start = plat::Engine::Get().realTime();
    for (;;) {
        const float t = std::min(1.0f, static_cast<float>(plat::Engine::Get().realTime() - start) / kAppearSeconds);
        ScaleContents(kSmallest + (1.0f - kSmallest) * EaseOutBack(t));
        if (t >= 1.0f) co_return;
        co_await plat::NextFrame();
    }
}

plat::Routine PopUpMotion::Shrink() {
    const double start = plat::Engine::Get().realTime();
    for (;;) {
        const float t = std::min(1.0f, static_cast<float>(plat::Engine::Get().realTime() - start) / kLeaveSeconds);
        ScaleContents(1.0f - (1.0f - kSmallest) * t * t);
        if (t >= 1.0f) break;
        co_await plat::NextFrame();
    }
    // Cleared before the call below, which would otherwise keep the cover active.
    leaving_ = false;
    ShieldFromInput(false);
    ScaleContents(1.0f);
    viewObject().SetActive(false);
}

}  // namespace game

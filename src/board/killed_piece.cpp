#include "board/killed_piece.h"

#include "platform/core/random.h"
#include "platform/scene/engine.h"

namespace game {
namespace {

// A cleared piece is see-through from the start and gone from sight well before it leaves the
// screen: mid-cascade the board shows only what is still in play.
constexpr float kStartAlpha = 0.75f;
constexpr float kFadeSeconds = 0.6f;
constexpr float kEndScale = 0.3f;

}  // namespace

void KilledPiece::Initialize(const plat::Sprite& piece, plat::Vec2 start) {
    falling = true;
    WakeTicks();
    inactive = false;
    float r = plat::Random::Range(-1.0f, 1.0f);
    moveDir = {r * speed / 2.0f, speed / 2.0f};
    img = viewObject().GetComponentInChildren<plat::Image>();
    rect = &viewObject().rect();
    if (img) img->SetSprite(piece);
    rect->SetAnchoredPosition(start);
    age_ = 0.0f;
    ShowAge();
    decay_.Cancel();  // a reused decoration counts its second afresh
    decay_ = Invoke([this] { Decay(); }, 1.0f);
}

void KilledPiece::OnFrame() {
    if (!falling) {
        SleepTicks();  // off the screen: nothing to do until it is reused
        return;
    }
    plat::Engine& engine = plat::Engine::Get();
    float dt = engine.deltaTime();
    moveDir.y -= dt * gravity;
    moveDir.x = moveDir.x + (0.0f - moveDir.x) * plat::Clamp01(dt);
    rect->SetAnchoredPosition(rect->anchoredPosition() + moveDir * (speed * dt));
    if (age_ < kFadeSeconds) {
        age_ += dt;
        ShowAge();
    }
    plat::Vec2 screen = rect->position();
    float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
    if (screen.x < -64.0f || screen.x > w + 64.0f || screen.y < -64.0f || screen.y > h + 64.0f) falling = false;
}

void KilledPiece::ShowAge() {
    float t = plat::Clamp01(age_ / kFadeSeconds);
    float scale = 1.0f + (kEndScale - 1.0f) * t;
    rect->SetLocalScale({scale, scale});
    if (img) img->SetColor({1, 1, 1, kStartAlpha * (1.0f - t)});
}

}  // namespace game

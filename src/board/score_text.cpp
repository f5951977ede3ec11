/*
 * Animates short-lived pictures and texts and then takes them off the screen. In both components a
 * routine is the clock: it waits, sets isMoving, waits again and ends the showing, while OnFrame
 * moves things only under that flag. ScoreText restores its place and colour and goes inactive,
 * ready to be shown again, whereas TextElement destroys its object.
 */
#include "board/score_text.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/ui/image.h"

namespace game {

plat::Vec2 RiseTowardsTen(plat::Vec2 position, int speed) {
    // At speed 60 a frame of 0.1 s rises 6 units, while one of 0.5 s is held at 10 instead of 30.
    float step = std::min(10.0f, plat::Engine::Get().deltaTime() * static_cast<float>(speed));
    return position + plat::Vec2(0.0f, std::max(0.0f, step));
}

void ScoreText::OnCreated() {
    origPosition = rect().position();
    delayRoutine = {};
    StartRoutine(Delay());
}

plat::Routine ScoreText::Delay() {
    co_await plat::WaitForSeconds(delay);
    isMoving = true;
    co_await plat::WaitForSeconds(destructionTime);
    ResetObject();
}

void ScoreText::Deactivate() {
    // The countdown from an earlier call is stopped first, or it would hide the picture before the
    // new one has run out.
    delayRoutine.Stop();
    delayRoutine = StartRoutine(Delay());
}

void ScoreText::OnFrame() {
    if (!isMoving) return;
    if (movesUp) MoveUp();
    Disappear();
}

void ScoreText::MoveUp() { rect().SetPosition(RiseTowardsTen(rect().position(), speed)); }

void ScoreText::Disappear() {
    if (auto* image = GetComponent<plat::Image>()) {
        // Opacity drops by 1 per second, so over the default 0.8 s of movement it falls from 1 to
        // about 0.2 before ResetObject hides the picture.
        float alpha = image->color().a - plat::Engine::Get().deltaTime();
        image->SetColor({1, 1, 1, alpha});
    }
}

void ScoreText::ResetObject() {
    rect().SetPosition(origPosition);
    if (auto* image = GetComponent<plat::Image>()) image->SetColor({1, 1, 1, 1});
    isMoving = false;
    viewObject().SetActive(false);
}

// Any other type leaves the pointer null: the text then stays still but is destroyed on the same
// schedule.
void TextElement::OnFirstRun() {
    if (type == "Up") {
        typeOfText_ = &TextElement::MoveUp;
    } else if (type == "Shrink") {
        typeOfText_ = &TextElement::Shrink;
    }
    StartRoutine(DelayMovement(delay));
}

plat::Routine TextElement::DelayMovement(float i) {
    co_await plat::WaitForSeconds(i);
    isMoving = true;
    co_await plat::WaitForSeconds(destroyTime);
    plat::Engine::Get().Destroy(&viewObject());
}

void TextElement::OnFrame() {
    if (isMoving && typeOfText_) (this->*typeOfText_)();
}

void TextElement::MoveUp() { rect().SetPosition(RiseTowardsTen(rect().position(), speed)); }

void TextElement::Shrink() {
    plat::Vec2 s = rect().localScale();
    // The step is per frame, not per second: a scale of 1 takes about 100 frames to vanish.
    auto shrink = [](float v) { return v > 0.0f ? v - 0.01f : 0.0f; };
    rect().SetLocalScale({shrink(s.x), shrink(s.y)});
}

}  // namespace game

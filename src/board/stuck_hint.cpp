#include "board/stuck_hint.h"

#include <cmath>

#include "board/match3.h"
#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "platform/scene/engine.h"

namespace game {

void StuckHint::OnFirstRun() {
    board_ = GetComponent<Match3>();
    input_ = GetComponent<MovePieces>();
    lastBusy_ = plat::Engine::Get().time();
}

bool StuckHint::Busy() const {
    plat::Engine& engine = plat::Engine::Get();
    // The first level's tutorial leaves the board live and does not stop the hint either: a nudge
    // under it shows the very swap it explains.
    return !board_ || !board_->IsAtRest() || board_->comboActive || board_->turns <= 0 ||
           board_->catDonationModeActive || (input_ && input_->moving) || engine.input().pointerPressedThisFrame() ||
           engine.timeScale() == 0.0f;
}

void StuckHint::OnFrame() {
    const double now = plat::Engine::Get().time();
    if (Busy()) {
        lastBusy_ = now;
        StopNudging();
    }
    // Frames run only while something happens, so the last busy frame may be the last frame for a
    // while: the check is armed from here and wakes the loop when the stillness would be over. A
    // check already armed stays; it looks again when it comes.
    if (!check_.IsPending() && !hint_) {
        check_ = Invoke([this] { CheckStill(); }, static_cast<float>(lastBusy_ + kStillSeconds - now));
    }
}

void StuckHint::CheckStill() {
    const double now = plat::Engine::Get().time();
    if (Busy()) {
        lastBusy_ = now;  // the next frame arms the check again
        return;
    }
    const double stillFor = now - lastBusy_;
    if (stillFor < kStillSeconds - 1e-4) {
        check_ = Invoke([this] { CheckStill(); }, static_cast<float>(kStillSeconds - stillFor));
        return;
    }
    hint_ = HintMove(board_->board, moves_);
    if (!hint_) {
        lastBusy_ = now;  // the board reshuffles itself
        return;
    }
    pieces_[0] = board_->getNodeAtPoint(hint_->from).getPiece();
    pieces_[1] = board_->getNodeAtPoint(hint_->to).getPiece();
    nudging_ = StartRoutine(Nudge());
}

plat::Routine StuckHint::Nudge() {
    for (;;) {
        for (float t = 0.0f; t < kNudgeSeconds; t += plat::Engine::Get().deltaTime()) {
            Lean(kLean * std::sin(3.14159265f * t / kNudgeSeconds));
            co_await plat::NextFrame();
        }
        Lean(0.0f);
        co_await plat::WaitForSeconds(kRepeatSeconds);
    }
}

void StuckHint::Lean(float units) {
    // Towards each other: `to` is the right or lower neighbour of `from`, and rows grow downwards
    // while board units grow upwards.
    const plat::Vec2 towardsTo{static_cast<float>(hint_->to.x - hint_->from.x),
                               -static_cast<float>(hint_->to.y - hint_->from.y)};
    const plat::Vec2 lean[2] = {towardsTo * units, towardsTo * -units};
    for (int i = 0; i < 2; ++i) {
        plat::RectTransform& rect = pieces_[i]->viewObject().rect();
        rect.SetAnchoredPosition(rect.anchoredPosition() - leaned_[i] + lean[i]);
        leaned_[i] = lean[i];
    }
}

void StuckHint::StopNudging() {
    if (!hint_) return;
    nudging_.Stop();
    Lean(0.0f);
    hint_.reset();
}

}  // namespace game

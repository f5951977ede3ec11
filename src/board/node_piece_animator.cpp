#include "board/node_piece_animator.h"

#include "platform/ui/animator.h"

namespace game {

void NodePieceAnimator::OnFirstRun() { anim = GetComponent<plat::Animator>(); }

void NodePieceAnimator::Send(const char* trigger) {
    // A bomb made in the frame its view was created is sent its trigger before its first run.
    if (!anim) anim = GetComponent<plat::Animator>();
    if (anim) anim->SetTrigger(trigger);
}

void NodePieceAnimator::StartSwing() { Send("Swing"); }
void NodePieceAnimator::StartPulsating() { Send("Pulsate"); }
void NodePieceAnimator::StartExplosion() { Send("Exploding"); }

}  // namespace game

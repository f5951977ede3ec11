#pragma once
// The dancing kitten's moves, played by an animator on its picture: a dance round of four beats
// of the dance song, and the goodbye, a wave that leads into the leap.
#include "platform/ui/animator.h"

namespace game {

// One round of the dance: four beats of the song (150 a minute), paws up and down by turns,
// hopping on each beat. Loops.
plat::AnimationClip KittenDanceClip();
// Three beats of waving from side to side, then the leap.
plat::AnimationClip KittenWaveClip();
// Stretched out for the leap; it holds its last pose.
plat::AnimationClip KittenJumpClip();

// The three clips on the animator, the dance from the start and the trigger "WaveAndJump" from
// any state to the wave.
void AddKittenAnimations(plat::Animator& animator);

}  // namespace game

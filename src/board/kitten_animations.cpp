/*
 * Builds the kitten's three clips in code and wires them into an animator. Each clip's apply
 * function computes the pose from the time t alone, and the lengths are whole beats of 0.4 s. The
 * dance loops until the trigger starts the wave, which leads on to the jump.
 */
#include "board/kitten_animations.h"

#include <cmath>

#include "platform/ui/image.h"

namespace game {
namespace {

constexpr float kBeat = 60.0f / 150.0f;  // the dance song's tempo
constexpr float kPi = 3.14159265359f;
constexpr float kHopHeight = 24.0f;      // picture units
constexpr float kSwayDegrees = 7.0f;

void ShowPicture(plat::ViewObject& target, const char* sprite) {
    if (auto* image = target.GetComponent<plat::Image>()) image->SetSprite(sprite);
}

}  // namespace

plat::AnimationClip KittenDanceClip() {
    plat::AnimationClip clip;
    clip.name = "Dance";
    clip.length = 4 * kBeat;
    clip.loop = true;
    clip.apply = [](plat::ViewObject& target, float t) {
        const float beats = t / kBeat;
        // At t = 0.5 s, beats is 1.25: the second beat, a quarter through, so the kitten leans to
        // -7 degrees at a height of about 17.
        const int beat = static_cast<int>(beats) % 4;
        const float inBeat = beats - std::floor(beats);
        ShowPicture(target, beat % 2 == 0 ? "kittenDance" : "kitten");
        target.rect().SetAnchoredPosition({0.0f, kHopHeight * std::sin(kPi * inBeat)});
        target.rect().SetRotation(beat % 2 == 0 ? kSwayDegrees : -kSwayDegrees);
    };
    return clip;
}

plat::AnimationClip KittenWaveClip() {
    plat::AnimationClip clip;
    clip.name = "Wave";
    clip.length = 3 * kBeat;
    clip.next = "Jump";
    clip.apply = [](plat::ViewObject& target, float t) {
        ShowPicture(target, "kittenWave");
        // The trigger can cut the dance off in mid-hop, so the height is set back to zero here.
        target.rect().SetAnchoredPosition({0.0f, 0.0f});
        target.rect().SetRotation(kSwayDegrees * std::sin(2.0f * kPi * t / kBeat));
    };
    return clip;
}

plat::AnimationClip KittenJumpClip() {
    plat::AnimationClip clip;
    clip.name = "Jump";
    clip.length = kBeat;
    clip.apply = [](plat::ViewObject& target, float t) {
        ShowPicture(target, "kittenJump");
        // A crouch, then stretched out along the leap.
        const float u = std::fmin(t / kBeat, 1.0f);
        // Negative is squat, positive is tall: u = 0.15 gives -0.075, so 1.045 wide and 0.925
        // high; u = 1 gives 0.12, so 0.928 wide and 1.12 high.
        const float stretch = u < 0.3f ? -0.15f * (u / 0.3f) : 0.12f * ((u - 0.3f) / 0.7f);
        target.rect().SetLocalScale({1.0f - stretch * 0.6f, 1.0f + stretch});
        target.rect().SetRotation(-12.0f * u);
    };
    return clip;
}

void AddKittenAnimations(plat::Animator& animator) {
    animator.AddClip(KittenDanceClip());
    animator.AddClip(KittenWaveClip());
    animator.AddClip(KittenJumpClip());
    // These names, like the wave's `next`, must match the clip names set above.
    animator.SetDefaultState("Dance");
    animator.AddTrigger("WaveAndJump", "Wave");
}

}  // namespace game

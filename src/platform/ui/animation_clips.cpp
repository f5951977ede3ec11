/*
 * Builds clips as data: each factory fills in a name and a length and stores a pose function that
 * captures its settings by value, so a clip stays usable after the factory returns. The Animator
 * keeps the time and calls that function; a pose depends on nothing but the time it is given. A
 * length of 0 counts as finished, which gives the end pose without dividing by zero.
 */
#include "platform/ui/animation_clips.h"

#include <cmath>

namespace plat {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPopOvershoot = 1.15f;
constexpr float kPopRiseShare = 0.6f;  // of the clip spent growing to the overshoot
constexpr float kSwingRounds = 2.0f;   // full swings back and forth

// Progress 0..1 through a clip of this length.
float Progress(float t, float length) { return length > 0.0f ? Clamp01(t / length) : 1.0f; }

// Flat at both ends, so the settling starts and stops without a jerk.
float SmoothStep(float u) { return u * u * (3.0f - 2.0f * u); }

// Written so that u = 1 gives exactly b.
float Mix(float a, float b, float u) { return b * u + a * (1.0f - u); }

}  // namespace

AnimationClip PulsateClip(std::string name, float length, float minScale, float maxScale) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = true;
    clip.apply = [length, minScale, maxScale](ViewObject& target, float t) {
        // Starts and ends at minScale, so the loop has no jump; halfway the wave is 1 and the
        // scale is maxScale.
        float wave = 0.5f - 0.5f * std::cos(kTwoPi * Progress(t, length));
        float s = Mix(minScale, maxScale, wave);
        target.rect().SetLocalScale({s, s});
    };
    return clip;
}

AnimationClip SwingClip(std::string name, float length, float degrees) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.apply = [length, degrees](ViewObject& target, float t) {
        float u = Progress(t, length);
        // The fade is already at work on the first peak: 10 degrees reaches about 8.75 at an
        // eighth of the clip.
        target.rect().SetRotation(u >= 1.0f ? 0.0f : degrees * std::sin(kTwoPi * kSwingRounds * u) * (1.0f - u));
    };
    return clip;
}

AnimationClip ScalePopClip(std::string name, float length) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.apply = [length](ViewObject& target, float t) {
        float u = Progress(t, length);
        float s = 0.0f;
        // Both branches give 1.15 at the 0.6 mark, so they join smoothly. Halfway up, at 0.3, the
        // scale is 0.8625.
        if (u < kPopRiseShare) {
            float rise = u / kPopRiseShare;
            s = kPopOvershoot * (1.0f - (1.0f - rise) * (1.0f - rise));  // eases out
        } else {
            s = Mix(kPopOvershoot, 1.0f, SmoothStep((u - kPopRiseShare) / (1.0f - kPopRiseShare)));
        }
        target.rect().SetLocalScale({s, s});
    };
    return clip;
}

}  // namespace plat

#pragma once
// Ready-made clips for common UI motion, posing the animated object's rectangle.
#include <string>

#include "platform/ui/animator.h"

namespace plat {

// A gentle, looping breath of the scale between minScale and maxScale (a smooth sine that starts
// at minScale).
AnimationClip PulsateClip(std::string name, float length, float minScale, float maxScale);
// A short wobble of the rotation, up to `degrees` either way and dying down to 0.
AnimationClip SwingClip(std::string name, float length, float degrees);
// A pop-in of the scale: 0, overshooting to 1.15, settling at 1 (a star appearing).
AnimationClip ScalePopClip(std::string name, float length);

}  // namespace plat

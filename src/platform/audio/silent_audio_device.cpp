#include "platform/audio/silent_audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer.h"

namespace plat {
namespace {

// Frame times like 1/144 s add up to whole frames only within rounding.
constexpr double kFrameTolerance = 1e-6;

}  // namespace

SilentAudioDevice::SilentAudioDevice(Mixer& mixer) : mixer_(mixer) {}

void SilentAudioDevice::Advance(double seconds) {
    if (!(seconds > 0)) return;
    pendingFrames_ += seconds * mixer_.SampleRate();
    const double whole = std::floor(pendingFrames_ + kFrameTolerance);
    pendingFrames_ -= whole;
    for (auto left = static_cast<size_t>(whole); left > 0;) {
        const size_t block = std::min(left, kBlockFrames);
        mixer_.Skip(block);
        left -= block;
    }
}

}  // namespace plat

#pragma once
// No sound: Advance mixes into a scratch buffer and drops it, so positions, loops and clip
// ends move exactly as they would with a sound card.
#include <cstddef>
#include <vector>

#include "platform/audio/audio_device.h"

namespace plat {

class SilentAudioDevice final : public AudioDevice {
public:
    // Advance mixes in blocks of this many frames, as the SDL device does.
    static constexpr size_t kBlockFrames = 1024;

    explicit SilentAudioDevice(Mixer& mixer);

    void Advance(double seconds) override;
    bool IsSilent() const override { return true; }

private:
    Mixer& mixer_;
    std::vector<float> scratch_;
    // The part of a frame not yet mixed, carried to the next call.
    double pendingFrames_ = 0;
};

}  // namespace plat

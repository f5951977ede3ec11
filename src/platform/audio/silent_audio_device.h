#pragma once
// No sound: Advance moves the sources on as the mixer would for a sound card, so positions,
// loops and clip ends move exactly as they would with one, but makes no samples.
#include <cstddef>

#include "platform/audio/audio_device.h"

namespace plat {

class SilentAudioDevice final : public AudioDevice {
public:
    // Advance moves on in blocks of this many frames, as the SDL device mixes.
    static constexpr size_t kBlockFrames = 1024;

    explicit SilentAudioDevice(Mixer& mixer);

    void Advance(double seconds) override;
    bool IsSilent() const override { return true; }

private:
    Mixer& mixer_;
    // The part of a frame not yet mixed, carried to the next call.
    double pendingFrames_ = 0;
};

}  // namespace plat

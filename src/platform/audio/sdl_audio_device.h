#pragma once
// SDL's default output: float32 stereo at the mixer's rate; SDL's audio thread pulls each
// buffer from the mixer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace plat {

class SdlAudioDevice final : public AudioDevice {
public:
    // About 21 ms at 48 kHz: short enough for effects to feel immediate.
    static constexpr int kBufferFrames = 1024;

    // Null, with SDL's reason in `error`, when there is no output (no sound card).
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);
    // Stops the audio thread before the mixer can go away.
    ~SdlAudioDevice() override;

    void Advance(double) override {}
    bool IsSilent() const override { return false; }

private:
    explicit SdlAudioDevice(uint32_t deviceId) : deviceId_(deviceId) {}

    uint32_t deviceId_;
};

}  // namespace plat

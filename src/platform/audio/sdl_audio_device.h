#pragma once
// SDL's default output: 16-bit stereo at the device's own rate, so neither SDL nor the sound
// server has to convert it; SDL's audio thread pulls each buffer from the mixer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace plat {

class SdlAudioDevice final : public AudioDevice {
public:
    // About 21 ms at 48 kHz: short enough for effects to feel immediate.
    static constexpr int kBufferFrames = 1024;

    // Null, with SDL's reason in `error`, when there is no output (no sound card). Sets the
    // mixer's rate to the device's.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);
    // Stops the audio thread pulling from the mixer, so the mixer may go. The device itself is
    // left for the process's end to close: closing it waits for the sound server to drain it,
    // which can hold up quitting by more than a second.
    ~SdlAudioDevice() override;

    void Advance(double) override {}
    bool IsSilent() const override { return false; }

private:
    explicit SdlAudioDevice(uint32_t deviceId) : deviceId_(deviceId) {}

    uint32_t deviceId_;
};

}  // namespace plat

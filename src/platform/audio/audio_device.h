#pragma once
// Where the mixer's sound goes: SDL's output device, or nowhere in headless runs.
#include <memory>

namespace plat {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The game's frame loop calls this every frame with the frame's real seconds. The silent
    // device mixes that much audio so playback moves on as it would with sound; the SDL
    // device, pulled by its own thread, ignores it.
    virtual void Advance(double seconds) = 0;
    virtual bool IsSilent() const = 0;
};

// SDL's default output, or the silent device when `headless` or when SDL has no output to
// give (that logs one line). The mixer must outlive the device.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless, Mixer& mixer);

}  // namespace plat

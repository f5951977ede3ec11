/*
 * Picks the sound output: SDL's unless the run is headless, otherwise the silent device, which
 * also steps in when SDL fails to open.
 */
#include "platform/audio/audio_device.h"

#include <string>

#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/core/log.h"

namespace plat {

std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless, Mixer& mixer) {
    if (!headless) {
        std::string error;
        if (auto device = SdlAudioDevice::Open(mixer, error)) return device;
        Log::Write("No sound output (" + error + "); the game runs silently");
    }
    return std::make_unique<SilentAudioDevice>(mixer);
}

}  // namespace plat

/*
 * Opens SDL's default output and lets its audio thread pull 16-bit frames straight from the mixer.
 * The callback holds a bare pointer to the mixer, so the mixer must outlive the device object,
 * whose destructor pauses the pulling.
 */
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include "platform/audio/mixer.h"

namespace plat {
namespace {

void SDLCALL PullFromMixer(void* mixer, Uint8* stream, int bytes) {
    // A stereo frame is 4 bytes, so a 4096-byte buffer asks for 1024 frames.
    static_cast<Mixer*>(mixer)->MixS16(reinterpret_cast<int16_t*>(stream),
                                       static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    SDL_AudioSpec device{};
    wanted.freq = SDL_GetDefaultAudioInfo(nullptr, &device, 0) == 0 && device.freq > 0 ? device.freq
                                                                                        : Mixer::kDefaultSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = PullFromMixer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        // Balances the SDL_InitSubSystem above when opening fails.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so the rate and the room are set before the first callback. Both
    // come from `obtained`, as the flags let SDL change what was asked for.
    mixer.SetSampleRate(obtained.freq);
    mixer.Reserve(obtained.samples);
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() {
    // Once paused, SDL calls the mixer no more (the callback runs under the device's lock).
    SDL_PauseAudioDevice(deviceId_, 1);
}

}  // namespace plat

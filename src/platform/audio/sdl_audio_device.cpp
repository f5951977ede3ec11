#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include "platform/audio/mixer.h"

namespace plat {
namespace {

void SDLCALL PullFromMixer(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                    static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = PullFromMixer;
    wanted.userdata = &mixer;
    // Any other format or rate the hardware wants is converted by SDL; only the buffer size
    // may differ, which the mixer does not mind.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(deviceId_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace plat

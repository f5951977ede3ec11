#include "platform/audio/mixer.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/strfmt.h"

namespace plat {

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate_ <= 0) {
        Log::Write(Format("Mixer: a sample rate of %d Hz is impossible; mixing at %d Hz",
                          sampleRate_, kDefaultSampleRate));
        sampleRate_ = kDefaultSampleRate;
    }
}

Mixer::~Mixer() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioSource* source : sources_) source->mixer_ = nullptr;
}

void Mixer::Mix(float* out, size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioSource* source : sources_) source->MixInto(out, frames, sampleRate_);
    // Our sounds are made to stay below full scale, so a plain clamp is all the safety needed.
    for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

size_t Mixer::SourceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sources_.size();
}

void Mixer::Register(AudioSource* source) {
    std::lock_guard<std::mutex> lock(mutex_);
    sources_.push_back(source);
}

void Mixer::Unregister(AudioSource* source) {
    std::lock_guard<std::mutex> lock(mutex_);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

}  // namespace plat

/*
 * Walks the registered sources under one mutex, either adding their samples into a cleared buffer
 * or only moving them on. The public calls take the lock and MixLocked relies on it being held,
 * since the mutex is not recursive. The list holds plain pointers, so a source has to be
 * unregistered before it goes, and the destructor clears the pointers leading back here.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/strfmt.h"

namespace plat {

float SoftLimit(float sample) {
    constexpr float t = Mixer::kLimiterThreshold;
    const float level = std::fabs(sample);
    // Written as a negation so that NaN lands here too and becomes silence. An infinite sample
    // takes the curve and comes out as 1.
    if (!(level > t)) return std::isnan(sample) ? 0.0f : sample;
    // Above the threshold the curve starts with the slope 1 it had below it and flattens out at 1.
    const float bent = t + (1.0f - t) * std::tanh((level - t) / (1.0f - t));
    return std::copysign(bent, sample);
}

Mixer::Mixer(int sampleRate) : sampleRate_(kDefaultSampleRate), scratch_(2 * kMixPieceFrames) {
    SetSampleRate(sampleRate);
}

Mixer::~Mixer() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioSource* source : sources_) source->mixer_ = nullptr;
}

int Mixer::SampleRate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sampleRate_;
}

void Mixer::SetSampleRate(int sampleRate) {
    if (sampleRate <= 0) {
        // Logged before the lock is taken, so the audio thread never waits for the log.
        Log::Write(Format("Mixer: a sample rate of %d Hz is impossible; mixing at %d Hz", sampleRate,
                          kDefaultSampleRate));
        sampleRate = kDefaultSampleRate;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    sampleRate_ = sampleRate;
}

void Mixer::Reserve(size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only grows. The constructor's kMixPieceFrames is the least it can be, so the piece in MixS16
    // is never zero and its loop ends.
    if (scratch_.size() < 2 * frames) scratch_.resize(2 * frames);
}

void Mixer::MixLocked(float* out, size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    // The buffer is already cleared, so a paused mixer gives silence and no source moves.
    if (paused_) return;
    for (AudioSource* source : sources_) source->MixInto(out, frames, sampleRate_);
    // Limits the sum, not each source: two samples of 0.5 add up to 1.0 and come out as about
    // 0.94.
    for (size_t i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i]);
}

void Mixer::Mix(float* out, size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    MixLocked(out, frames);
}

void Mixer::Skip(size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused_) return;
    for (AudioSource* source : sources_) source->SkipFrames(frames, sampleRate_);
}

void Mixer::MixS16(int16_t* out, size_t frames) {
    // Held over all the pieces, so no change from the main thread falls inside one buffer.
    std::lock_guard<std::mutex> lock(mutex_);
    // In pieces as large as the reserved room: SDL may ask for more than it said it would.
    const size_t piece = scratch_.size() / 2;
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(piece, frames - done);
        MixLocked(scratch_.data(), n);
        for (size_t i = 0; i < 2 * n; ++i) {
            // The limiter keeps samples within -1..1, so the result lies in -32767..32767 and the
            // cast cannot overflow.
            out[2 * done + i] = static_cast<int16_t>(std::lround(scratch_[i] * 32767.0f));
        }
        done += n;
    }
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paused_;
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
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [source](AudioSource* s) { return s == source; }),
                   sources_.end());
}

}  // namespace plat

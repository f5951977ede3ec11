#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer.h"

namespace plat {
namespace {

// Steps like 44100/48000 are not exact in binary: summed over a clip they can fall a hair
// short of its end, which would cost one extra output frame of playing.
constexpr double kEndTolerance = 1e-6;

// Adds the clip from `position` on, `step` clip frames per output frame, with linear
// interpolation between neighbouring frames: past the last frame a looping clip leans toward
// its first frame (so the wrap is seamless), any other toward silence. Mono goes to both
// channels. Returns false when a clip that does not loop has run out.
template <int kChannels>
bool AddResampled(const AudioClip& clip, double& position, double step, float gain, bool loop,
                  float* out, size_t frames) {
    const float* data = clip.Samples().data();
    const size_t count = clip.Frames();
    const double end = static_cast<double>(count);
    for (size_t i = 0; i < frames; ++i) {
        const size_t index = static_cast<size_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(index));
        const float* a = data + index * kChannels;
        const float* b = index + 1 < count ? a + kChannels : (loop ? data : nullptr);
        for (int c = 0; c < kChannels; ++c) {
            const float from = a[c];
            const float to = b ? b[c] : 0.0f;
            const float value = (from + (to - from) * t) * gain;
            if constexpr (kChannels == 1) {
                out[2 * i] += value;
                out[2 * i + 1] += value;
            } else {
                out[2 * i + c] += value;
            }
        }
        position += step;
        if (!loop && position + kEndTolerance >= end) return false;
        if (position >= end) position = std::fmod(position, end);
    }
    return true;
}

}  // namespace

AudioSource::AudioSource(Mixer& mixer) : mixer_(&mixer) { mixer.Register(this); }

AudioSource::~AudioSource() {
    if (mixer_) mixer_->Unregister(this);
}

std::unique_lock<std::mutex> AudioSource::Lock() const {
    return mixer_ ? std::unique_lock<std::mutex>(mixer_->mutex_) : std::unique_lock<std::mutex>();
}

void AudioSource::SetClip(AudioClipPtr clip) {
    {
        auto lock = Lock();
        std::swap(clip_, clip);
        state_ = State::Stopped;
        position_ = 0;
    }
    // `clip` now holds the old clip; if it was the last owner its samples are freed here,
    // outside the lock, so the audio thread never waits for that.
}

AudioClipPtr AudioSource::Clip() const {
    auto lock = Lock();
    return clip_;
}

void AudioSource::Play() {
    auto lock = Lock();
    position_ = 0;
    state_ = clip_ && clip_->Frames() > 0 ? State::Playing : State::Stopped;
}

void AudioSource::Stop() {
    auto lock = Lock();
    state_ = State::Stopped;
    position_ = 0;
}

void AudioSource::Pause() {
    auto lock = Lock();
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    auto lock = Lock();
    if (state_ == State::Paused) state_ = State::Playing;
}

bool AudioSource::IsPlaying() const {
    auto lock = Lock();
    return state_ == State::Playing;
}

float AudioSource::Volume() const {
    auto lock = Lock();
    return volume_;
}

void AudioSource::SetVolume(float volume) {
    auto lock = Lock();
    volume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as silence
}

float AudioSource::Pitch() const {
    auto lock = Lock();
    return pitch_;
}

void AudioSource::SetPitch(float pitch) {
    auto lock = Lock();
    // A game routine stepping the pitch by a long frame's time can overshoot below 0.
    pitch_ = pitch > kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
}

bool AudioSource::Loop() const {
    auto lock = Lock();
    return loop_;
}

void AudioSource::SetLoop(bool loop) {
    auto lock = Lock();
    loop_ = loop;
}

double AudioSource::Time() const {
    auto lock = Lock();
    return clip_ ? position_ / clip_->SampleRate() : 0.0;
}

double AudioSource::ClipLength() const {
    auto lock = Lock();
    return clip_ ? clip_->Length() : 0.0;
}

void AudioSource::MixInto(float* out, size_t frames, int outputRate) {
    if (state_ != State::Playing) return;
    const double step = clip_->SampleRate() * static_cast<double>(pitch_) / outputRate;
    const bool stillPlaying =
        clip_->Channels() == 1
            ? AddResampled<1>(*clip_, position_, step, volume_, loop_, out, frames)
            : AddResampled<2>(*clip_, position_, step, volume_, loop_, out, frames);
    if (!stillPlaying) {
        state_ = State::Stopped;
        position_ = 0;
    }
}

}  // namespace plat

#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_position.h"
#include "platform/audio/mixer.h"

namespace plat {
namespace {

// Adds the clip from `position` on, `step` clip frames per output frame, with linear
// interpolation between neighbouring frames: past the last frame a looping clip leans toward
// its first frame (so the wrap is seamless), any other toward silence. Mono goes to both
// channels. `sample(frame, channel)` reads the clip. Returns false when a clip that does not loop
// has run out.
template <int kChannels, typename ReadSample>
bool AddResampled(ReadSample sample, size_t count, double& position, double step, float gain, bool loop,
                  float* out, size_t frames) {
    const double end = static_cast<double>(count);
    for (size_t i = 0; i < frames; ++i) {
        const size_t index = static_cast<size_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(index));
        const bool hasNext = index + 1 < count || loop;
        const size_t next = index + 1 < count ? index + 1 : 0;
        for (int c = 0; c < kChannels; ++c) {
            const float from = sample(index, c);
            const float to = hasNext ? sample(next, c) : 0.0f;
            const float value = (from + (to - from) * t) * gain;
            if constexpr (kChannels == 1) {
                out[2 * i] += value;
                out[2 * i + 1] += value;
            } else {
                out[2 * i + c] += value;
            }
        }
        if (!StepPosition(position, step, end, loop)) return false;
    }
    return true;
}

template <int kChannels>
bool AddClip(const AudioClip& clip, std::vector<int16_t>& block, size_t& blockIndex, double& position,
             double step, float gain, bool loop, float* out, size_t frames) {
    if (!clip.IsImaAdpcm()) {
        const float* data = clip.Samples().data();
        return AddResampled<kChannels>([data](size_t frame, int c) { return data[frame * kChannels + c]; },
                                       clip.Frames(), position, step, gain, loop, out, frames);
    }
    // A block's first frame is in its header; any other needs the block decoded, which is kept
    // until the position leaves it.
    const size_t blockFrames = clip.BlockFrames();
    auto sample = [&](size_t frame, int c) {
        const size_t index = frame / blockFrames, at = frame % blockFrames;
        if (at == 0) return clip.BlockStart(index, c) / 32768.0f;
        if (index != blockIndex) {
            clip.DecodeBlock(index, block.data());
            blockIndex = index;
        }
        return block[at * kChannels + static_cast<size_t>(c)] / 32768.0f;
    };
    return AddResampled<kChannels>(sample, clip.Frames(), position, step, gain, loop, out, frames);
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
    // A clip read at first use is read here, on the game's thread and outside the mixer's lock.
    AudioClipPtr clip = Clip();
    std::vector<int16_t> block;
    if (clip && clip->Loaded().IsImaAdpcm()) {
        block.resize(clip->Loaded().BlockFrames() * static_cast<size_t>(clip->Channels()));
    }
    {
        auto lock = Lock();
        position_ = 0;
        state_ = clip_ == clip && clip && clip->Frames() > 0 ? State::Playing : State::Stopped;
        if (block.size() != block_.size()) std::swap(block, block_);
        blockIndex_ = kNoBlock;
    }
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
    const AudioClip& clip = clip_->Loaded();
    const double step = clip.SampleRate() * static_cast<double>(pitch_) / outputRate;
    const bool stillPlaying =
        clip.Channels() == 1
            ? AddClip<1>(clip, block_, blockIndex_, position_, step, volume_, loop_, out, frames)
            : AddClip<2>(clip, block_, blockIndex_, position_, step, volume_, loop_, out, frames);
    if (!stillPlaying) StopAtEnd();
}

void AudioSource::SkipFrames(size_t frames, int outputRate) {
    if (state_ != State::Playing) return;
    const AudioClip& clip = clip_->Loaded();
    const double step = clip.SampleRate() * static_cast<double>(pitch_) / outputRate;
    if (!SkipPositions(position_, step, static_cast<double>(clip.Frames()), loop_, frames)) StopAtEnd();
}

void AudioSource::StopAtEnd() {
    state_ = State::Stopped;
    position_ = 0;
}

}  // namespace plat

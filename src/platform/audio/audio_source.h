#pragma once
// One voice of the mixer: a clip with play, stop, pause, volume, pitch and looping.
// Sources are made and used on the game's main thread and read by the mixer on the audio
// thread, so every member takes the mixer's lock. A source registers with its mixer for its
// whole life; destroying it, playing or not, simply removes it from the mix.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace plat {

class Mixer;

class AudioSource {
public:
    // Pitch changes speed and pitch together, like a tape: 0.5 is half speed, an octave down.
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 8.0f;

    explicit AudioSource(Mixer& mixer);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A new clip stops the source and rewinds it.
    void SetClip(AudioClipPtr clip);
    AudioClipPtr Clip() const;

    // From the start, also while playing or paused; nothing happens without a clip or with an
    // empty one.
    void Play();
    // Stops and rewinds.
    void Stop();
    // Only while playing; UnPause resumes where Pause left off.
    void Pause();
    void UnPause();
    // False while stopped or paused, and once a clip that does not loop has ended.
    bool IsPlaying() const;

    float Volume() const;
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const;
    void SetPitch(float pitch);  // clamped to kMinPitch..kMaxPitch
    bool Loop() const;
    void SetLoop(bool loop);

    // The playback position in seconds of the clip (so at pitch 0.5 it moves half as fast as
    // the clock); 0 while stopped.
    double Time() const;
    // The clip's length, 0 without a clip.
    double ClipLength() const;

private:
    friend class Mixer;
    enum class State { Stopped, Playing, Paused };

    // The mixer's lock, or none once the mixer is gone.
    std::unique_lock<std::mutex> Lock() const;
    // Called by the mixer with its lock held: adds this source's next `frames` stereo frames
    // at `outputRate` into `out`.
    void MixInto(float* out, size_t frames, int outputRate);
    // The same moves through the clip with no samples made: where nobody listens.
    void SkipFrames(size_t frames, int outputRate);
    void StopAtEnd();

    Mixer* mixer_;
    AudioClipPtr clip_;
    State state_ = State::Stopped;
    double position_ = 0;  // in frames of the clip, fractional
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    // A compressed clip's block being played, decoded.
    static constexpr size_t kNoBlock = static_cast<size_t>(-1);
    std::vector<int16_t> block_;
    size_t blockIndex_ = kNoBlock;
};

}  // namespace plat

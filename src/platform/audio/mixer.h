#pragma once
// Sums every playing AudioSource into interleaved stereo frames at one output rate, through a soft
// limiter. Mix runs on the audio device's thread; sources change on the main thread; one mutex here
// guards both sides.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {

class AudioSource;

// Leaves quiet samples alone and bends loud ones smoothly towards full scale, which they never
// reach: several effects at once (a bomb chain) get louder without the crackle of clipping.
float SoftLimit(float sample);

class Mixer {
public:
    static constexpr int kDefaultSampleRate = 48000;
    // SoftLimit leaves samples up to this level unchanged.
    static constexpr float kLimiterThreshold = 0.75f;
    // MixS16 mixes at least this many frames at a time (more after Reserve).
    static constexpr size_t kMixPieceFrames = 1024;

    explicit Mixer(int sampleRate = kDefaultSampleRate);
    // Sources still alive are detached: they keep working, silently.
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const;
    // The sound device decides the rate once it is open; sources resample to whatever it is.
    void SetSampleRate(int sampleRate);
    // Room for this many frames of 16-bit mixing, so that MixS16 never allocates on the audio thread.
    void Reserve(size_t frames);

    // Overwrites `frames` stereo frames (2 * frames floats) with the sum of the playing
    // sources, resampled by clip rate x pitch and soft-limited. Allocates nothing.
    void Mix(float* out, size_t frames);
    // The same as 16-bit samples, the format the sound device is fed.
    void MixS16(int16_t* out, size_t frames);
    // Moves the playing sources on by `frames` exactly as Mix would, making no samples: the silent
    // device's way of keeping positions, loops and clip ends true at a fraction of the cost.
    void Skip(size_t frames);

    // While the app is in the background every source holds its place and the output is silence.
    void SetPaused(bool paused);
    bool paused() const;

    size_t SourceCount() const;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void MixLocked(float* out, size_t frames);

    int sampleRate_;
    bool paused_ = false;
    mutable std::mutex mutex_;
    std::vector<AudioSource*> sources_;
    std::vector<float> scratch_;  // MixS16's float frames
};

}  // namespace plat

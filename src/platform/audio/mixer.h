#pragma once
// Sums every playing AudioSource into interleaved stereo float frames at one output rate.
// Mix runs on the audio device's thread; sources change on the main thread; one mutex here
// guards both sides.
#include <cstddef>
#include <mutex>
#include <vector>

namespace plat {

class AudioSource;

class Mixer {
public:
    static constexpr int kDefaultSampleRate = 48000;

    explicit Mixer(int sampleRate = kDefaultSampleRate);
    // Sources still alive are detached: they keep working, silently.
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate_; }

    // Overwrites `frames` stereo frames (2 * frames floats) with the sum of the playing
    // sources, resampled by clip rate x pitch and clamped to [-1, 1]. Allocates nothing.
    void Mix(float* out, size_t frames);

    size_t SourceCount() const;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<AudioSource*> sources_;
};

}  // namespace plat

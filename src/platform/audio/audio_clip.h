#pragma once
// Immutable PCM sound: float samples, mono or stereo, at the rate it was made with.
// Clips are shared between sources as AudioClipPtr.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // `samples` are interleaved (L R L R … for stereo). Null, with a log line naming the clip,
    // when the layout is impossible: not 1 or 2 channels, a rate of 0 or less, or a sample
    // count that is not a whole number of frames.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int channels,
                                    int sampleRate);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t Frames() const { return frames_; }
    const std::vector<float>& Samples() const { return samples_; }

    // Seconds at normal pitch: frames / rate.
    double Length() const { return static_cast<double>(frames_) / sampleRate_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    size_t frames_;
};

}  // namespace plat

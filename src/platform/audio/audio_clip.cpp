#include "platform/audio/audio_clip.h"

#include "platform/core/log.h"
#include "platform/core/strfmt.h"

namespace plat {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(samples_.size() / static_cast<size_t>(channels)) {}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                    int sampleRate) {
    std::string problem;
    if (channels != 1 && channels != 2) {
        problem = Format("%d channels; only mono and stereo clips are played", channels);
    } else if (sampleRate <= 0) {
        problem = Format("a sample rate of %d Hz", sampleRate);
    } else if (samples.size() % static_cast<size_t>(channels) != 0) {
        problem = Format("%zu samples are not a whole number of stereo frames", samples.size());
    }
    if (!problem.empty()) {
        Log::Write("Audio clip " + name + " is not made: " + problem);
        return nullptr;
    }
    return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

}  // namespace plat

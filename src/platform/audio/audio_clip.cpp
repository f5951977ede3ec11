/*
 * Builds clips from float samples, compressed blocks or a file path, and gives access to their
 * data. A file clip is only a shell: Loaded() reads the file into a second clip and returns that
 * one, so questions about layout or samples have to go through it.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

#include "platform/audio/ima_adpcm.h"
#include "platform/audio/wav_loader.h"
#include "platform/core/log.h"
#include "platform/core/strfmt.h"

namespace plat {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, size_t frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

// The channel test comes first and so keeps the modulo from dividing by zero. Only stereo can fail
// that last test, for instance with 7 samples.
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
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, frames));
    clip->samples_ = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::FromImaAdpcm(std::string name, std::vector<unsigned char> blocks, size_t blockAlign,
                                     int channels, int sampleRate, size_t frames) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, frames));
    clip->blocks_ = std::move(blocks);
    clip->blockAlign_ = blockAlign;
    clip->blockFrames_ = ImaAdpcmBlockFrames(blockAlign, channels);
    return clip;
}

AudioClipPtr AudioClip::FromFile(std::string name, std::string path) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), 1, 1, 0));
    clip->path_ = std::move(path);
    return clip;
}

const AudioClip& AudioClip::Loaded() const {
    if (path_.empty()) return *this;
    // The flag is set even when loading fails, so a bad file is tried once and not at every
    // question.
    if (!loadTried_) {
        loadTried_ = true;
        loaded_ = LoadWav(path_);
    }
    return loaded_ ? *loaded_ : *this;
}

void AudioClip::DecodeBlock(size_t index, int16_t* out) const {
    const size_t at = index * blockAlign_;
    // The last block may be cut short, so the size is limited to the bytes that remain.
    DecodeImaAdpcmBlock(blocks_.data() + at, std::min(blockAlign_, blocks_.size() - at), channels_, out);
}

// Each channel has 4 header bytes, starting with the sample, low byte first: 0x34 0x12 gives
// 0x1234.
int16_t AudioClip::BlockStart(size_t index, int channel) const {
    const unsigned char* header = blocks_.data() + index * blockAlign_ + 4 * channel;
    return static_cast<int16_t>(header[0] | (header[1] << 8));
}

std::vector<float> AudioClip::DecodedSamples() const {
    const AudioClip& clip = Loaded();
    if (!clip.IsImaAdpcm()) return clip.samples_;
    const size_t ch = static_cast<size_t>(clip.channels_);
    std::vector<int16_t> block(clip.blockFrames_ * ch);
    std::vector<float> samples;
    samples.reserve(clip.frames_ * ch);
    // Whole blocks are decoded, but the last contributes only what is missing: 1000 mono frames in
    // blocks of 505 take 505, then 495.
    for (size_t b = 0; samples.size() < clip.frames_ * ch; ++b) {
        clip.DecodeBlock(b, block.data());
        const size_t take = std::min(block.size(), clip.frames_ * ch - samples.size());
        for (size_t i = 0; i < take; ++i) samples.push_back(block[i] / 32768.0f);
    }
    return samples;
}

}  // namespace plat

#pragma once
// Immutable sound, mono or stereo, at the rate it was made with: float samples, or IMA ADPCM
// blocks that the sources decode as they play (music stays an eighth of its float size), or a
// file read at its first use, so a scene's clips cost nothing until one plays.
// Clips are shared between sources as AudioClipPtr.
#include <cstddef>
#include <cstdint>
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
    // Blocks of `blockAlign` bytes (the last may be shorter), checked by the caller; `frames`
    // may end inside the last block.
    static AudioClipPtr FromImaAdpcm(std::string name, std::vector<unsigned char> blocks, size_t blockAlign,
                                     int channels, int sampleRate, size_t frames);
    // Read with LoadWav at the first question asked of it, which must come from the game's thread
    // (AudioSource::Play asks before the mixer sees the clip). A file that cannot be read is
    // logged then and plays as silence of length 0.
    static AudioClipPtr FromFile(std::string name, std::string path);

    const std::string& Name() const { return name_; }
    int Channels() const { return Loaded().channels_; }
    int SampleRate() const { return Loaded().sampleRate_; }
    size_t Frames() const { return Loaded().frames_; }
    // Seconds at normal pitch: frames / rate.
    double Length() const { return static_cast<double>(Frames()) / SampleRate(); }

    // Every sample as a float, decoded when compressed (for checks and tools).
    std::vector<float> DecodedSamples() const;

    // For the mixer: the clip with its data (itself, or what its file held).
    const AudioClip& Loaded() const;
    const std::vector<float>& Samples() const { return samples_; }
    bool IsImaAdpcm() const { return blockAlign_ > 0; }
    size_t BlockFrames() const { return blockFrames_; }
    // Decodes block `index` into `out` (BlockFrames() frames of room).
    void DecodeBlock(size_t index, int16_t* out) const;
    // The first sample of block `index` in `channel`, which its header holds as it is.
    int16_t BlockStart(size_t index, int channel) const;

private:
    AudioClip(std::string name, int channels, int sampleRate, size_t frames);

    std::string name_;
    int channels_;
    int sampleRate_;
    size_t frames_;
    std::vector<float> samples_;
    std::vector<unsigned char> blocks_;
    size_t blockAlign_ = 0;
    size_t blockFrames_ = 0;
    std::string path_;                   // a clip read at first use
    mutable AudioClipPtr loaded_;
    mutable bool loadTried_ = false;
};

}  // namespace plat

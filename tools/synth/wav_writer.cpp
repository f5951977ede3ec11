/*
 * Builds a complete WAV file in memory from a clip's interleaved float samples. EncodingOf picks
 * the format for a kind of clip, and EncodeWav hands the clip to Pcm16Wav or ImaAdpcmWav. Both
 * convert samples with ToPcm16, fill the chunk payloads through the little-endian Put helpers and
 * let Riff wrap them. The ADPCM path runs the decoder's own channel state while encoding, so each
 * code corrects what a reader will have reconstructed so far.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/ima_adpcm.h"

namespace synth {
namespace {

using Bytes = std::vector<unsigned char>;

// IMA ADPCM blocks of 512 bytes per channel hold 1017 frames, whatever the channels.
constexpr size_t kImaAdpcmBlockBytesPerChannel = 512;

void PutU16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutU32(Bytes& b, uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

// The tag must have four characters, hence the space in "fmt ". An odd payload gets a padding byte
// that the size field leaves out, as RIFF requires.
void PutChunk(Bytes& file, const char* tag, const Bytes& payload) {
    file.insert(file.end(), tag, tag + 4);
    PutU32(file, static_cast<uint32_t>(payload.size()));
    file.insert(file.end(), payload.begin(), payload.end());
    if (payload.size() % 2) file.push_back(0);
}

Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& [tag, payload] : chunks) PutChunk(body, tag, payload);
    Bytes file = {'R', 'I', 'F', 'F'};
    // The size covers "WAVE" and the chunks, but not the eight bytes of "RIFF" and the size
    // itself.
    PutU32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes Fmt(uint16_t tag, int channels, int rate, uint32_t bytesPerSecond, uint16_t blockAlign,
          uint16_t bits) {
    Bytes b;
    PutU16(b, tag);
    PutU16(b, static_cast<uint32_t>(channels));
    PutU32(b, static_cast<uint32_t>(rate));
    PutU32(b, bytesPerSecond);
    PutU16(b, blockAlign);
    PutU16(b, bits);
    return b;
}

int16_t ToPcm16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
}

Bytes Pcm16Wav(const RenderedClip& clip) {
    const auto frameBytes = static_cast<uint16_t>(2 * clip.channels);
    Bytes data;
    data.reserve(2 * clip.samples.size());
    for (float s : clip.samples) PutU16(data, static_cast<uint16_t>(ToPcm16(s)));
    return Riff({{"fmt ", Fmt(1, clip.channels, clip.rate,
                              static_cast<uint32_t>(clip.rate) * frameBytes, frameBytes, 16)},
                 {"data", data}});
}

// The code that brings `state` nearest to `target`, applied to `state`.
unsigned EncodeSample(plat::ImaAdpcmChannel& state, int target) {
    // The difference is taken from the decoded value, not the previous input, so rounding errors
    // do not pile up.
    int diff = target - state.Predictor();
    unsigned code = 0;
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    int step = state.Step();
    // Bit 8 holds the sign; bits 4, 2 and 1 stand for a whole, half and quarter step. With a step
    // of 16, a difference of -25 takes 16, then 8, leaves 1 and gives code 14.
    for (unsigned bit = 4; bit > 0; bit >>= 1, step >>= 1) {
        if (diff >= step) {
            code |= bit;
            diff -= step;
        }
    }
    state.Decode(code);
    return code;
}

// The squared error of encoding `samples` after the first, starting from `stepIndex`.
double EncodingError(const std::vector<int16_t>& samples, int stepIndex) {
    // The first sample costs nothing because the block header stores it exactly. `samples` must
    // not be empty.
    plat::ImaAdpcmChannel state(samples[0], stepIndex);
    double error = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        EncodeSample(state, samples[i]);
        error += std::pow(state.Predictor() - samples[i], 2);
    }
    return error;
}

// Each block starts with every channel's exact sample and step index; then groups of 8 codes
// per channel in turn, low nibble first. The last block is filled up with its final sample;
// the fact chunk tells readers how many frames are real.
Bytes ImaAdpcmWav(const RenderedClip& clip) {
    const auto channels = static_cast<size_t>(clip.channels);
    const size_t blockBytes = kImaAdpcmBlockBytesPerChannel * channels;
    // The 4 header bytes per channel carry one frame and each remaining byte two samples: for
    // stereo, 1 + (1024 - 8) * 2 / 2 = 1017.
    const size_t blockFrames = 1 + (blockBytes - 4 * channels) * 2 / channels;
    const size_t frames = clip.samples.size() / channels;
    // Rounds up, so 1018 frames take two blocks and an empty clip takes none.
    const size_t blocks = (frames + blockFrames - 1) / blockFrames;
    std::vector<std::vector<int16_t>> pcm(channels, std::vector<int16_t>(blocks * blockFrames));
    for (size_t c = 0; c < channels; ++c) {
        for (size_t i = 0; i < pcm[c].size(); ++i) {
            pcm[c][i] = ToPcm16(clip.samples[std::min(i, frames - 1) * channels + c]);
        }
    }
    // Later blocks carry the step index on; the first takes the one that encodes it best.
    std::vector<plat::ImaAdpcmChannel> state;
    // Without blocks there is no first block to copy; `state` then stays empty, and the writing
    // loop below never touches it.
    for (size_t c = 0; c < channels && blocks > 0; ++c) {
        const std::vector<int16_t> firstBlock(pcm[c].begin(), pcm[c].begin() + blockFrames);
        int best = 0;
        double bestError = EncodingError(firstBlock, best);
        for (int index = 1; index <= plat::ImaAdpcmChannel::kMaxStepIndex; ++index) {
            const double error = EncodingError(firstBlock, index);
            // A tie keeps the lower index.
            if (error < bestError) {
                best = index;
                bestError = error;
            }
        }
        // The 0 is only a placeholder: the predictor is replaced at the start of every block.
        state.emplace_back(0, best);
    }
    Bytes data;
    data.reserve(blocks * blockBytes);
    for (size_t first = 0; first < blocks * blockFrames; first += blockFrames) {
        for (size_t c = 0; c < channels; ++c) {
            // Restarting from the exact sample ends any drift at the block boundary, while the
            // step index stays adapted to the signal.
            state[c] = plat::ImaAdpcmChannel(pcm[c][first], state[c].StepIndex());
            PutU16(data, static_cast<uint16_t>(state[c].Predictor()));
            data.push_back(static_cast<unsigned char>(state[c].StepIndex()));
            data.push_back(0);
        }
        // Starts one past the header's frame; the 1016 left divide evenly into 127 groups of 8.
        for (size_t group = first + 1; group < first + blockFrames; group += 8) {
            for (size_t c = 0; c < channels; ++c) {
                for (size_t i = group; i < group + 8; i += 2) {
                    // Each call advances the state, so the earlier sample must be encoded in its
                    // own statement first.
                    const unsigned low = EncodeSample(state[c], pcm[c][i]);
                    const unsigned high = EncodeSample(state[c], pcm[c][i + 1]);
                    data.push_back(static_cast<unsigned char>(low | (high << 4)));
                }
            }
        }
    }
    // An average that includes the headers, multiplied before dividing to keep precision: mono at
    // 44100 Hz gives 44100 * 512 / 1017 = 22201.
    const auto bytesPerSecond =
        static_cast<uint32_t>(static_cast<size_t>(clip.rate) * blockBytes / blockFrames);
    Bytes fmt = Fmt(0x11, clip.channels, clip.rate, bytesPerSecond,
                    static_cast<uint16_t>(blockBytes), 4);
    // ADPCM extends the format chunk with the frames per block, which a reader needs to unpack the
    // data.
    PutU16(fmt, 2);  // two more bytes follow:
    PutU16(fmt, static_cast<uint32_t>(blockFrames));
    Bytes fact;
    PutU32(fact, static_cast<uint32_t>(frames));
    return Riff({{"fmt ", fmt}, {"fact", fact}, {"data", data}});
}

}  // namespace

// Every kind other than Music gets PCM.
WavEncoding EncodingOf(ClipKind kind) {
    return kind == ClipKind::Music ? WavEncoding::ImaAdpcm : WavEncoding::Pcm16;
}

std::vector<unsigned char> EncodeWav(const RenderedClip& clip, WavEncoding encoding) {
    return encoding == WavEncoding::ImaAdpcm ? ImaAdpcmWav(clip) : Pcm16Wav(clip);
}

}  // namespace synth

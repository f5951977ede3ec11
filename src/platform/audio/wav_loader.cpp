/*
 * Reads a whole WAV file into memory, finds its chunks, checks them and builds a clip. LoadWav
 * handles the file itself, ParseWav walks the chunks and picks the format, and then either
 * DecodeSamples makes floats or ReadImaAdpcm checks the blocks and passes them on still
 * compressed. Problems travel back as text in Parsed, so the one log line is written in LoadWav,
 * which then returns null.
 */
#include "platform/audio/wav_loader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/audio/ima_adpcm.h"
#include "platform/core/log.h"
#include "platform/core/strfmt.h"

namespace plat {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatImaAdpcm = 0x11;
// Tools writing more than 16 bits or unusual layouts wrap the real format tag in this one.
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 1000000;

using Bytes = std::vector<unsigned char>;

uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would not fit
// when shifted by 24.
uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool HasTag(const unsigned char* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct WavFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bits = 0;
    uint16_t blockAlign = 0;
    uint16_t samplesPerBlock = 0;  // IMA ADPCM only; 0 when the header leaves it out
};

// Where a chunk's payload lies in the file.
struct ChunkSpan {
    size_t offset = 0;
    size_t size = 0;
};

// Either the clip or what is wrong with the file.
struct Parsed {
    AudioClipPtr clip;
    // LoadWav logs only when this is not empty, so every failure needs a text.
    std::string problem;
};

Parsed Fail(std::string problem) { return {nullptr, std::move(problem)}; }

// Needs 16 bytes for the common fields and 40 for the extensible layout; a shorter chunk gives
// nullopt before anything past its end is read.
std::optional<WavFormat> ReadFormat(const unsigned char* p, size_t size) {
    if (size < 16) return std::nullopt;
    WavFormat f;
    f.tag = ReadU16(p);
    f.channels = ReadU16(p + 2);
    f.sampleRate = ReadU32(p + 4);
    f.blockAlign = ReadU16(p + 12);
    f.bits = ReadU16(p + 14);
    // Read before the extensible tag is unwrapped, so an ADPCM tag found inside that one leaves
    // the field at 0, which skips the comparison in ReadImaAdpcm.
    if (f.tag == kFormatImaAdpcm && size >= 20) f.samplesPerBlock = ReadU16(p + 18);
    if (f.tag == kFormatExtensible) {
        if (size < 40) return std::nullopt;
        f.tag = ReadU16(p + 24);  // the first two bytes of the sub-format identifier
    }
    return f;
}

// `count` is in samples over all channels, not frames. Any tag but PCM is read as 32-bit float, so
// ParseWav must have turned other formats away first.
std::vector<float> DecodeSamples(const unsigned char* p, size_t count, const WavFormat& format) {
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        if (format.tag == kFormatPcm) {
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            samples[i] = static_cast<int16_t>(ReadU16(p + 2 * i)) / 32768.0f;
        } else {
            // The bits are put together from little-endian bytes and then copied, so neither the
            // machine's byte order nor the alignment of `p` matters.
            const uint32_t bits = ReadU32(p + 4 * i);
            std::memcpy(&samples[i], &bits, sizeof bits);
        }
    }
    return samples;
}

// The blocks are checked here (layout, step indices) and kept as they are: sources decode them
// as they play. The fact chunk, when present, gives the exact frames.
Parsed ReadImaAdpcm(const std::string& name, const unsigned char* p, size_t size,
                    const WavFormat& format, std::optional<uint32_t> factFrames) {
    const size_t channels = format.channels;
    const size_t headerBytes = 4 * channels;
    const size_t groupBytes = 4 * channels;
    // Also turns away a block size of 0, with which the loop below would never advance, and sizes
    // below the header, whose subtraction would wrap. A stereo block of 1024 bytes passes: 8 of
    // header and 127 groups of 8, which make 1017 frames.
    if (format.blockAlign <= headerBytes || (format.blockAlign - headerBytes) % groupBytes != 0) {
        return Fail(Format("the IMA ADPCM block size of %u bytes is not a header and whole "
                           "%zu-byte groups",
                           format.blockAlign, groupBytes));
    }
    const size_t blockFrames = ImaAdpcmBlockFrames(format.blockAlign, format.channels);
    if (format.samplesPerBlock != 0 && format.samplesPerBlock != blockFrames) {
        return Fail(Format("the fmt chunk declares %u samples per block but %u-byte blocks hold "
                           "%zu",
                           format.samplesPerBlock, format.blockAlign, blockFrames));
    }
    size_t frames = 0;
    for (size_t at = 0, block = 0; at < size; at += format.blockAlign, ++block) {
        // Only the last block can be shorter. A header with no groups after it is accepted and
        // counts as one frame.
        const size_t bytes = std::min<size_t>(format.blockAlign, size - at);
        if (bytes < headerBytes || (bytes - headerBytes) % groupBytes != 0) {
            return Fail(Format("the data chunk ends inside block %zu", block));
        }
        for (size_t c = 0; c < channels; ++c) {
            const unsigned index = p[at + 4 * c + 2];
            // ImaAdpcmChannel would silently clamp such an index, so a damaged header has to be
            // caught here.
            if (index > ImaAdpcmChannel::kMaxStepIndex) {
                return Fail(Format("block %zu starts with the step index %u, above %d", block,
                                   index, ImaAdpcmChannel::kMaxStepIndex));
            }
        }
        frames += ImaAdpcmBlockFrames(bytes, format.channels);
    }
    if (factFrames) {
        // A count above what the blocks hold would promise frames that have no data; a smaller one
        // just drops the filler at the end of the last block.
        if (*factFrames > frames) {
            return Fail(Format("the fact chunk counts %u frames but the data holds only %zu",
                               *factFrames, frames));
        }
        frames = *factFrames;
    }
    return {AudioClip::FromImaAdpcm(name, std::vector<unsigned char>(p, p + size), format.blockAlign,
                                    format.channels, static_cast<int>(format.sampleRate), frames),
            {}};
}

Parsed ParseWav(const std::string& name, const Bytes& file) {
    // The RIFF tag, a size and the WAVE tag take 12 bytes. The size is not looked at; the bytes
    // really read set the bounds.
    if (file.size() < 12) return Fail(Format("the header is truncated (%zu bytes)", file.size()));
    if (!HasTag(file.data(), "RIFF") || !HasTag(file.data() + 8, "WAVE")) {
        return Fail("it is not a RIFF WAVE file");
    }
    std::optional<ChunkSpan> fmt;
    std::optional<ChunkSpan> data;
    std::optional<uint32_t> factFrames;  // compressed formats: the exact frames per channel
    // Chunks follow one another, each padded to an even size; unknown ones are skipped.
    for (size_t at = 12; file.size() - at >= 8;) {
        const unsigned char* header = file.data() + at;
        // The declared size is not yet checked against the file, so each branch compares it with
        // `available` before using the payload.
        const size_t size = ReadU32(header + 4);
        const size_t payload = at + 8;
        const size_t available = file.size() - payload;
        if (HasTag(header, "data")) {
            if (size > available) {
                return Fail(Format("the data chunk declares %zu bytes but only %zu follow", size,
                                   available));
            }
            // Only the place is noted, so fmt and fact may also come after the data. If a chunk
            // appears twice, the later one counts.
            data = ChunkSpan{payload, size};
        } else if (HasTag(header, "fmt ")) {
            if (size > available) return Fail("the fmt chunk is truncated");
            fmt = ChunkSpan{payload, size};
        } else if (HasTag(header, "fact") && size >= 4 && size <= available) {
            factFrames = ReadU32(file.data() + payload);
        } else if (size > available) {
            break;  // a cut-off trailing chunk of no interest
        }
        // An odd payload has one padding byte: with 5 bytes at offset 20, the next chunk starts at
        // 26.
        at = payload + size + (size & 1);
        // The padding byte may be absent at the end of the file. Without this check `at` would
        // pass the end and the unsigned subtraction in the loop condition would wrap.
        if (at > file.size()) break;
    }
    if (!fmt) return Fail("it has no fmt chunk");
    const std::optional<WavFormat> format = ReadFormat(file.data() + fmt->offset, fmt->size);
    if (!format) return Fail(Format("the fmt chunk is too short (%zu bytes)", fmt->size));
    // Tag and width must match as a pair, since DecodeSamples steps 2 bytes for PCM and 4 for
    // float.
    const bool pcm16 = format->tag == kFormatPcm && format->bits == 16;
    const bool float32 = format->tag == kFormatFloat && format->bits == 32;
    const bool imaAdpcm = format->tag == kFormatImaAdpcm && format->bits == 4;
    if (!pcm16 && !float32 && !imaAdpcm) {
        return Fail(Format("unsupported sample format (format tag %u, %u bits); only 16-bit PCM, "
                           "32-bit float and 4-bit IMA ADPCM are read",
                           format->tag, format->bits));
    }
    if (format->channels != 1 && format->channels != 2) {
        return Fail(Format("it has %u channels; only mono and stereo are read", format->channels));
    }
    // The upper bound also keeps the later casts to int in range.
    if (format->sampleRate == 0 || format->sampleRate > kMaxSampleRate) {
        return Fail(Format("the sample rate of %u Hz is out of range", format->sampleRate));
    }
    if (!data) return Fail("it has no data chunk");
    if (imaAdpcm) {
        return ReadImaAdpcm(name, file.data() + data->offset, data->size, *format, factFrames);
    }
    const size_t frameBytes = size_t{format->channels} * (format->bits / 8);
    // An empty data chunk passes and makes a clip with no samples.
    if (data->size % frameBytes != 0) {
        return Fail(Format("the data chunk holds %zu bytes, not a whole number of %zu-byte frames",
                           data->size, frameBytes));
    }
    // Samples, not frames: 8 bytes of 16-bit stereo are 4 samples in 2 frames.
    const size_t count = data->size / (format->bits / 8);
    return {AudioClip::FromSamples(name, DecodeSamples(file.data() + data->offset, count, *format),
                                   format->channels, static_cast<int>(format->sampleRate)),
            {}};
}

}  // namespace

AudioClipPtr LoadWav(const std::string& path) {
    // With an error_code the filesystem queries return false instead of throwing, so a path that
    // cannot be examined is reported like a missing one.
    std::error_code error;
    std::ifstream in;
    Parsed parsed;
    if (!std::filesystem::exists(path, error)) {
        parsed = Fail("the file does not exist");
    } else if (!std::filesystem::is_regular_file(path, error)) {
        parsed = Fail("it is not a regular file");
    } else if (in.open(path, std::ios::binary); !in) {
        parsed = Fail("the file cannot be opened");
    } else {
        const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The clip is named after the file without folder and extension: "sounds/boom.wav" becomes
        // "boom".
        parsed = in.bad() ? Fail("the file cannot be read")
                          : ParseWav(std::filesystem::path(path).stem().string(), file);
    }
    if (!parsed.problem.empty()) {
        Log::Write("Cannot load the sound " + path + ": " + parsed.problem);
    }
    return parsed.clip;
}

}  // namespace plat

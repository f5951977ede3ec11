#pragma once
// The bytes of a WAV file for a clip: effects as 16-bit PCM, music as IMA ADPCM (4 bits a
// sample, a quarter of the size), both of which plat::LoadWav reads.
#include <vector>

#include "clip_renderer.h"

namespace synth {

enum class WavEncoding { Pcm16, ImaAdpcm };

std::vector<unsigned char> EncodeWav(const RenderedClip& clip, WavEncoding encoding);

WavEncoding EncodingOf(ClipKind kind);

}  // namespace synth

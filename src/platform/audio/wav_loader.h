#pragma once
// Reads a WAV file into a clip: 16-bit PCM, 32-bit float or 4-bit IMA ADPCM (kept compressed),
// mono or stereo, any rate.
#include <string>

#include "platform/audio/audio_clip.h"

namespace plat {

// The clip is named after the file (without folder and extension). A missing or malformed
// file logs "Cannot load the sound <path>: <what is wrong>" and gives null.
AudioClipPtr LoadWav(const std::string& path);

}  // namespace plat

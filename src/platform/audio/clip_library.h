#pragma once
// The game's sounds by name, from the rendered sound folder, shared; each is read at its first use.
#include <string>

#include "platform/audio/audio_clip.h"

namespace plat {

// "<AudioDir>/<name>.wav"; a file that cannot be read is logged once, when first played, and is
// silent.
AudioClipPtr LoadClip(const std::string& name);

}  // namespace plat

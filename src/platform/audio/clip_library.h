#pragma once
// The game's sounds by name, loaded once from the rendered sound folder and shared.
#include <string>

#include "platform/audio/audio_clip.h"

namespace plat {

// "<AudioDir>/<name>.wav"; null (logged once by the loader) when the file cannot be read.
AudioClipPtr LoadClip(const std::string& name);

}  // namespace plat

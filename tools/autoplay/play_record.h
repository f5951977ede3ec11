#pragma once
// A play's result as one line of text, the way a worker process hands it to the parent.
#include <optional>
#include <string>

#include "play.h"

namespace autoplay {

// Space-separated fields, no newline.
std::string EncodeResult(const PlayResult& result);
// None when the text is not a whole result.
std::optional<PlayResult> DecodeResult(const std::string& text);

}  // namespace autoplay

#pragma once
// The font files the system offers for a family and weight, best match first: what the game asks
// for when the font package's own files are not where it installs them.
#include <string>
#include <vector>

namespace plat {

// Desktop: fontconfig's answer. Browser: none (the page carries the font package's files at their
// installed paths, so they are never missing there).
std::vector<std::string> SystemFontFiles(const char* family, bool bold);

}  // namespace plat

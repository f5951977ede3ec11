#pragma once
// The rules every view template keeps, checked on one freshly built instance: every button has
// an action, every path the code reads back resolves, every text fits its box in English and in
// German, nothing lies outside the canvas, and building it logs nothing (but the stars of an unlocked level).
#include <string>
#include <vector>

#include "platform/ui/template_registry.h"

namespace harness {
class GameHarness;
}

namespace plat {
class FontLibrary;
}

namespace scenetest {

// Builds the template under a fresh canvas of the reference size (the game must run at 1080 x
// 1920 pixels, so a canvas unit is a pixel), runs a frame, checks it and destroys it again. Each
// problem is one line naming the object.
std::vector<std::string> ProblemsOf(harness::GameHarness& game, plat::FontLibrary& fonts,
                                    const plat::RegisteredTemplate& entry);

}  // namespace scenetest

#pragma once
// Which parts of the screen a new frame changes, found by comparing its drawing commands with the
// last frame's: a command that appeared, disappeared or changed (its picture, text, colour, place
// or mask) damages its pixels, and so does one drawn in a new order relative to the others (it may
// now cover, or be covered by, a neighbour). Everything else drew the same pixels last time.
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/draw_list.h"

namespace plat {

class DamageFinder {
public:
    // More rectangles than this are merged into their bounding box: each area drawn costs every
    // scaled picture over it once more (a cascade frame is twice as fast with 3 areas as with 12).
    static constexpr size_t kMaxRects = 3;
    // Pairing rectangles costs the cube of their number.
    static constexpr size_t kMaxRectsToPair = 48;

    // The damaged rectangles, clipped to the screen, few and not overlapping much; empty when the
    // frames look the same. Keeps its working memory between frames.
    const std::vector<SDL_Rect>& Find(const DrawList& before, const DrawList& after, int screenWidth,
                                      int screenHeight);

private:
    void Add(const SDL_Rect& rect);
    void Merge();

    std::vector<std::pair<uint64_t, uint32_t>> beforeKeys_, afterKeys_;
    std::vector<int32_t> matchOf_;     // for each command after: the matched command before, or -1
    std::vector<int32_t> runTails_;    // longest increasing run of matches, by its length
    std::vector<int32_t> runLinks_;
    std::vector<bool> beforeMatched_;
    std::vector<bool> inOrder_;
    std::vector<SDL_Rect> rects_;
    SDL_Rect screen_{};
};

}  // namespace plat

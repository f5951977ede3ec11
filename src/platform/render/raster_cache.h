#pragma once
// Large pictures rasterised in an earlier run, kept as raw pixels in a folder: reading one back
// costs a fraction of rasterising its SVG again (the full-screen background: about 1 ms against
// about 19), and most of the first frame's time went into rasterising.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace plat {

class RasterCache {
public:
    // Pictures smaller than this many pixels rasterise in well under a millisecond: not kept.
    static constexpr int kMinPixels = 128 * 128;

    // Every window size keeps pictures of its own; past this many bytes the oldest files go.
    static constexpr uintmax_t kMaxFolderBytes = 64ull * 1024 * 1024;

    explicit RasterCache(std::string folder, uintmax_t maxFolderBytes = kMaxFolderBytes);

    // The picture of this SVG text at this size as rasterised before (the caller frees it), or null.
    SDL_Surface* Find(const std::string& svg, int width, int height) const;
    // Keeps the picture of this SVG text; a folder that cannot be written is logged once and left.
    void Keep(const std::string& svg, SDL_Surface* picture);

private:
    // Named after the text, the size and the rasteriser's version, so a changed picture, a new
    // size or a new SDL_image never finds an old file.
    std::string PathFor(const std::string& svg, int width, int height) const;
    // Removes the oldest pictures until the folder holds at most maxFolderBytes_.
    void Prune() const;

    std::string folder_;
    uintmax_t maxFolderBytes_;
    bool unwritable_ = false;
};

}  // namespace plat

#pragma once
// A frame as the list of SDL drawing commands it is made of. The renderer records a frame's list
// first and compares it with the last one (see damage.h), so only what changed is drawn again.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat {

struct DrawCommand {
    enum class Kind : uint8_t { Fill, Copy };
    Kind kind = Kind::Fill;
    // Copies: a texture at its own size, upright, goes pixel for pixel to `exactDst`; any other
    // copy is scaled (and turned by `angle` degrees, mirrored when `mirrored`) into `dst`.
    bool exact = false;
    bool mirrored = false;
    bool hasSrc = false;
    bool hasClip = false;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_Rect exactDst{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_Color colour{};  // a fill's colour, a copy's colour and alpha modulation
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect clip{};  // the masks around the command, when hasClip

    // Every pixel the command can touch, clipped to its masks (empty when it touches none).
    SDL_Rect Bounds() const;
    // Same hash, same pixels: everything the command draws with goes into it.
    uint64_t Hash() const;
    // Draws the command. A `damage` rectangle limits fills and upright copies to its pixels, which
    // come out exactly as in an unlimited draw (a test compares every frame of a cascade); turned
    // copies, which SDL turns in a picture of their own first, are drawn whole.
    void Replay(SDL_Renderer* renderer, const SDL_Rect* damage) const;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace plat

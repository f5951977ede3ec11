/*
 * Works out where a recorded drawing command lands, reduces it to a number for comparing frames,
 * and issues it to SDL. The damage search pairs commands by Hash and turns those left unpaired
 * into rectangles through Bounds; Replay can then be held to such a rectangle. All three methods
 * take an exact copy's place from exactDst and any other command's from dst, a choice they have to
 * keep making alike. Replay leaves its clip and colours set in SDL, so each call sets those it
 * needs.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace {

// Linear filtering and SDL's rounding of float rectangles reach at most this far past a
// command's rectangle.
constexpr int kBoundsMargin = 2;

class Hasher {
public:
    template <typename T>
    void Add(const T& value) {
        // Values count by their bytes, so 0.0f and -0.0f hash differently although they compare
        // equal.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    // Going member by member keeps padding bytes, which have no fixed value, out of the hash.
    void Add(const SDL_Rect& r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
    void Add(const SDL_FRect& r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
    void Add(const SDL_Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// Rounds outwards before adding the margin: 10.4 to 20.2 becomes 8 to 23, a width of 15.
SDL_Rect OuterRect(float left, float top, float right, float bottom) {
    int x0 = static_cast<int>(std::floor(left)) - kBoundsMargin;
    int y0 = static_cast<int>(std::floor(top)) - kBoundsMargin;
    int x1 = static_cast<int>(std::ceil(right)) + kBoundsMargin;
    int y1 = static_cast<int>(std::ceil(bottom)) + kBoundsMargin;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SDL_Rect DrawCommand::Bounds() const {
    SDL_Rect bounds;
    if (kind == Kind::Copy && exact) {
        bounds = exactDst;
    } else if (kind == Kind::Fill || std::fabs(angle) < 0.01) {
        bounds = OuterRect(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    } else {
        // Turned about its centre: the box around the turned corners.
        const double rad = angle * M_PI / 180.0;
        const float c = static_cast<float>(std::fabs(std::cos(rad)));
        const float s = static_cast<float>(std::fabs(std::sin(rad)));
        // A 100x20 picture at 0,0 turned by 90 degrees has half extents 10 and 50 about 50,10, so
        // with the margin its box is 24x104 at 38,-42.
        const float halfW = 0.5f * (dst.w * c + dst.h * s);
        const float halfH = 0.5f * (dst.w * s + dst.h * c);
        const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
        bounds = OuterRect(cx - halfW, cy - halfH, cx + halfW, cy + halfH);
    }
    if (hasClip && !SDL_IntersectRect(&bounds, &clip, &bounds)) return SDL_Rect{0, 0, 0, 0};
    return bounds;
}

uint64_t DrawCommand::Hash() const {
    Hasher h;
    h.Add(kind);
    h.Add(colour);
    h.Add(hasClip);
    if (hasClip) h.Add(clip);
    if (kind == Kind::Fill) {
        h.Add(dst);
        return h.Value();
    }
    // The texture counts by its address, not by its pixels.
    h.Add(texture);
    h.Add(blend);
    h.Add(hasSrc);
    if (hasSrc) h.Add(src);
    h.Add(exact);
    if (exact) {
        h.Add(exactDst);
    } else {
        h.Add(dst);
        h.Add(angle);
        h.Add(mirrored);
    }
    return h.Value();
}

void DrawCommand::Replay(SDL_Renderer* renderer, const SDL_Rect* damage) const {
    // Must match the copy calls below: only fills and the copies that avoid SDL_RenderCopyExF are
    // limited.
    const bool limitToDamage = damage && (kind == Kind::Fill || exact || (std::fabs(angle) < 0.01 && !mirrored));
    SDL_Rect limit;
    if (limitToDamage) {
        limit = *damage;
        // The damage lies wholly outside the mask, so there is nothing to draw.
        if (hasClip && !SDL_IntersectRect(&limit, &clip, &limit)) return;
        SDL_RenderSetClipRect(renderer, &limit);
    } else {
        SDL_RenderSetClipRect(renderer, hasClip ? &clip : nullptr);
    }
    if (kind == Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    // Modulation and blending stay with the texture, which other commands may share, so they are
    // set before every copy.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_SetTextureBlendMode(texture, blend);
    const SDL_Rect* from = hasSrc ? &src : nullptr;
    if (exact) {
        SDL_RenderCopy(renderer, texture, from, &exactDst);
    } else if (std::fabs(angle) < 0.01 && !mirrored) {
        SDL_RenderCopyF(renderer, texture, from, &dst);
    } else {
        SDL_RenderCopyExF(renderer, texture, from, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

}  // namespace plat

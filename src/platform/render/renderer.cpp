/*
 * Records a tree of view objects as a list of draw commands, then replays what the screen needs of
 * it. DrawFrame walks the canvases with DrawObject, whose graphics append commands through a
 * DrawContext, and compares the list with the previous frame's. In software the damaged areas are
 * replayed into scratch_ and copied to frame_; the GPU replays the whole list. World y points up
 * and screen y down, and the flip happens while recording. Commands and cached textures are tied
 * to the current renderer_, so replacing it means clearing both first.
 */
#include "platform/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/view_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"

namespace plat {
namespace {

// Rounds to the nearest step: 0.5 becomes 127.5 and so 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// A file that remembers the first failed write: the PNG writer does not look at what its writes
// return, and a full disk would otherwise leave an empty file that reads as a success.
struct CheckedFile {
    FILE* file = nullptr;
    int error = 0;  // errno of the first failure
};

// Plugged into SDL as the write callback; data1 carries the CheckedFile. Only the first errno is
// kept, since later failures tend to follow from it.
size_t WriteChecked(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<CheckedFile*>(rw->hidden.unknown.data1);
    const size_t written = std::fwrite(data, size, count, out->file);
    if (written < count && out->error == 0) out->error = errno;
    return written;
}

// "" when `surface` went whole into `path` as a PNG, else what went wrong.
std::string WritePng(SDL_Surface* surface, const std::string& path) {
    CheckedFile out{std::fopen(path.c_str(), "wb"), 0};
    if (!out.file) return std::strerror(errno);
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        std::fclose(out.file);
        return SDL_GetError();
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // Size and seek answer -1 (unknown, not possible) and read gives nothing: a PNG is written
    // from front to back.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = WriteChecked;
    rw->close = [](SDL_RWops*) { return 0; };
    rw->hidden.unknown.data1 = &out;
    // The 0 leaves the stream open, so the FILE stays ours to flush and close below. SDL_FreeRW
    // frees only the SDL struct.
    const bool encoded = IMG_SavePNG_RW(surface, rw, 0) == 0;
    SDL_FreeRW(rw);
    std::string problem = encoded ? "" : SDL_GetError();
    // A small PNG may still sit wholly in the stdio buffer, so a full disk can show up only here
    // or in fclose.
    if (std::fflush(out.file) != 0 && out.error == 0) out.error = errno;
    if (std::fclose(out.file) != 0 && out.error == 0) out.error = errno;
    // An encoder's own message wins over a write error.
    if (problem.empty() && out.error != 0) problem = std::strerror(out.error);
    return problem;
}

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, SpriteLibrary& sprites, FontLibrary& fonts, TextTextureCache& texts,
                         int screenHeight, DrawList& commands)
    : renderer_(renderer),
      sprites_(sprites),
      fonts_(fonts),
      texts_(texts),
      screenHeight_(screenHeight),
      commands_(commands) {}

// The larger axis decides: a scale of 2 by 3 gives 3, so a picture is not rasterised too coarse
// along its more stretched side.
float DrawContext::PixelScale(const Affine& world) {
    Vec2 s = world.ScaleFactors();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

// Looks up c.texture, so the texture must be set before this call. Blending is skipped only when
// neither the tint nor the texture lets anything show through.
void DrawContext::SetTint(DrawCommand& c, const Color& tint) const {
    c.colour = SDL_Color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    c.blend = tint.a >= 1.0f && sprites_.IsOpaqueTexture(c.texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Unlike CopyTexture this takes screen pixels directly and sets neither angle nor mirroring, so it
// suits upright pictures only.
void DrawContext::CopyToPixels(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const Color& tint) {
    DrawCommand& c = Add(DrawCommand::Kind::Copy);
    c.texture = texture;
    c.hasSrc = true;
    c.src = src;
    c.dst = SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                      static_cast<float>(dst.h)};
    // Equal sizes allow an unscaled copy; a stretched edge or middle slice goes through the scaled
    // one.
    c.exact = dst.w == src.w && dst.h == src.h;
    c.exactDst = dst;
    SetTint(c, tint);
}

// Works from the centre, because a rotated picture is given to SDL as its unrotated rectangle plus
// an angle around the middle. A null texture or an empty rectangle records nothing.
void DrawContext::CopyTexture(SDL_Texture* texture, const SDL_Rect* src, const Affine& world, const Rect& local,
                              const Color& tint) {
    if (!texture || local.width == 0 || local.height == 0) return;
    Vec2 scale = world.ScaleFactors();
    // A negative determinant means the transform flips the picture over.
    bool mirrored = (world.a * world.d - world.b * world.c) < 0;
    Vec2 centre = world.Apply(local.Center());
    DrawCommand& c = Add(DrawCommand::Kind::Copy);
    c.texture = texture;
    c.hasSrc = src != nullptr;
    if (src) c.src = *src;
    c.dst.w = local.width * scale.x;
    c.dst.h = local.height * scale.y;
    c.dst.x = centre.x - c.dst.w * 0.5f;
    // Flips y and moves from the centre to the top edge: on a screen 600 high, a centre at 500 and
    // a height of 40 give 600 - 500 - 20 = 80.
    c.dst.y = static_cast<float>(screenHeight_) - centre.y - c.dst.h * 0.5f;
    SetTint(c, tint);
    // Turning y upside down also reverses the direction of rotation, hence the minus.
    c.angle = -world.RotationDegrees();
    c.mirrored = mirrored;
    if (std::fabs(c.angle) < 0.01 && !mirrored) {
        // Upright: a texture drawn at its own size is a plain copy, much cheaper than a scaled one
        // (the software renderer's whole frame is mostly these copies).
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        int sw = src ? src->w : tw, sh = src ? src->h : th;
        // Less than a pixel of difference counts as the same size: a 100-texel texture due at 99.6
        // pixels is drawn at 100, from a rounded corner. The slight shift buys an unscaled copy.
        if (std::fabs(c.dst.w - static_cast<float>(sw)) < 1.0f && std::fabs(c.dst.h - static_cast<float>(sh)) < 1.0f) {
            c.exact = true;
            c.exactDst = SDL_Rect{static_cast<int>(std::lround(c.dst.x)), static_cast<int>(std::lround(c.dst.y)), sw, sh};
        }
    }
}

// Copies the clip in force into the command, so later PushClip and PopClip calls leave recorded
// commands as they are.
DrawCommand& DrawContext::Add(DrawCommand::Kind kind) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = kind;
    c.hasClip = hasClip_;
    c.clip = clip_;
    return c;
}

// Fills `saved` and `wasClipped` even when it returns false, so each call needs its PopClip, in
// reverse order. A clip from x 0 to 100 and a rect from 50 to 150 leave 50 to 100.
bool DrawContext::PushClip(const SDL_Rect& rect, SDL_Rect& saved, bool& wasClipped) {
    saved = clip_;
    wasClipped = hasClip_;
    SDL_Rect next = rect;
    // Without overlap the clip becomes explicitly empty, so anything recorded under it still
    // carries a clip.
    if (hasClip_ && !SDL_IntersectRect(&next, &clip_, &next)) next = SDL_Rect{0, 0, 0, 0};
    clip_ = next;
    hasClip_ = true;
    return next.w > 0 && next.h > 0;
}

void DrawContext::PopClip(const SDL_Rect& saved, bool wasClipped) {
    clip_ = saved;
    hasClip_ = wasClipped;
}

// Places the rectangle like CopyTexture, by its centre and with y flipped, but has no texture that
// could prove it opaque, so it asks for blending whatever the alpha.
void DrawContext::FillRect(const Affine& world, const Rect& local, const Color& color) {
    Vec2 scale = world.ScaleFactors();
    Vec2 centre = world.Apply(local.Center());
    DrawCommand& c = Add(DrawCommand::Kind::Fill);
    c.dst = SDL_FRect{0, 0, local.width * scale.x, local.height * scale.y};
    c.dst.x = centre.x - c.dst.w * 0.5f;
    c.dst.y = static_cast<float>(screenHeight_) - centre.y - c.dst.h * 0.5f;
    c.blend = SDL_BLENDMODE_BLEND;
    c.colour = SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Rasterising at every drawn size would re-render a pulsing picture each frame, so sizes go in steps
// of a quarter octave and the texture is scaled to the exact size when drawn.
static float StepUp(float px) {
    // The floor keeps zero and tiny sizes away from log2. Above it, 100 gives log2 6.64, times 4
    // is 26.6, up to 27, and 2^6.75 is about 107.6; the result exceeds px by at most about 19%.
    if (px <= 8.0f) return 8.0f;
    float steps = std::ceil(std::log2(px) * 4.0f);
    return std::exp2(steps / 4.0f);
}

// A picture as large as a big screen (a backdrop) is rasterised at most this many pixels and
// stretched when drawn: at full size its texture and the surface it is made from would each take
// as many megabytes as the screen itself. Smaller pictures are rasterised at their drawn size.
constexpr float kMaxRasterPixels = 1024.0f * 1024.0f;

static float RasterShrink(float widthPx, float heightPx) {
    // The square root spreads the cut over both sides: 2048x2048 has four times the allowed
    // pixels, so each side is halved to 1024.
    const float pixels = widthPx * heightPx;
    return pixels > kMaxRasterPixels ? std::sqrt(kMaxRasterPixels / pixels) : 1.0f;
}

// Takes one of two ways: without borders the texture is rasterised for the area and drawn in one
// piece or as a filled share; with any border it is cut into up to nine parts. The aspect
// correction comes before both.
void DrawContext::DrawSprite(const Affine& world, const Rect& local, const SpriteDraw& d) {
    if (d.sprite.empty() || d.tint.a <= 0.0f) return;
    float ps = PixelScale(world);
    Rect area = local;
    if (d.preserveAspect) {
        if (auto natural = sprites_.NaturalSize(d.sprite); natural && natural->width > 0 && natural->height > 0) {
            float aspect = natural->width / natural->height;
            // An area of 200x100 with a square sprite has ratio 2 against 1, so the width becomes
            // 100 and x moves by 50 to centre it. A sprite of unknown size keeps the full area.
            if (area.width / area.height > aspect) {
                float w = area.height * aspect;
                area.x += (area.width - w) * 0.5f;
                area.width = w;
            } else {
                float h = area.width / aspect;
                area.y += (area.height - h) * 0.5f;
                area.height = h;
            }
        }
    }
    bool sliced = d.borderLeft > 0 || d.borderRight > 0 || d.borderTop > 0 || d.borderBottom > 0;
    if (!sliced) {
        float wPx = area.width * ps, hPx = area.height * ps;
        // A factor on both sides, so the shape is kept: a longer side of 100 gives about 1.076.
        // The inner max avoids dividing by zero when the picture has collapsed to nothing.
        float step = d.exactSize ? 1.0f : StepUp(std::max(wPx, hPx)) / std::max(1.0f, std::max(wPx, hPx));
        step *= RasterShrink(wPx * step, hPx * step);
        SDL_Texture* tex = sprites_.Texture(renderer_, d.sprite, wPx * step, hPx * step);
        if (d.fill >= 1.0f) {
            CopyTexture(tex, nullptr, world, area, d.tint);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        float f = Clamp01(d.fill);
        SDL_Rect src{0, 0, tw, th};
        Rect part = area;
        if (d.fillVertical) {
            // Texture rows count from the top but local y from the bottom. With 40 rows and a fill
            // of 0.25, rows 30 to 39 are taken, and the drawn part keeps its y and only gets
            // lower.
            src.h = static_cast<int>(std::lround(th * f));
            src.y = th - src.h;
            part.height = area.height * f;
        } else {
            src.w = static_cast<int>(std::lround(tw * f));
            part.width = area.width * f;
        }
        // A share that rounds to no texels is not drawn.
        if (src.w > 0 && src.h > 0) CopyTexture(tex, &src, world, part, d.tint);
        return;
    }
    // Nine-slice: the corners keep their size, the edges and the middle stretch.
    auto natural = sprites_.NaturalSize(d.sprite);
    if (!natural) {
        CopyTexture(sprites_.Placeholder(renderer_), nullptr, world, area, d.tint);
        return;
    }
    float texScale = ps;  // texture pixels per sprite unit
    // Sized from the sprite's own extent and not from the area, so a panel that grows or shrinks
    // asks for the same texture and its corners stay unscaled.
    int tw = SpriteLibrary::PixelExtent(natural->width * texScale);
    int th = SpriteLibrary::PixelExtent(natural->height * texScale);
    SDL_Texture* tex = sprites_.Texture(renderer_, d.sprite, static_cast<float>(tw), static_cast<float>(th));
    // Taken from the whole-number sizes, so the borders below fit the texture really asked for.
    float kx = tw / natural->width, ky = th / natural->height;
    // Slice edges in whole texels, so no slice samples its neighbour's texels.
    int srcX[4] = {0, static_cast<int>(std::lround(d.borderLeft * kx)), tw - static_cast<int>(std::lround(d.borderRight * kx)), tw};
    int srcY[4] = {0, static_cast<int>(std::lround(d.borderTop * ky)), th - static_cast<int>(std::lround(d.borderBottom * ky)), th};
    // An area narrower (or lower) than its two borders squeezes the corners alike, so the ends still
    // meet: a meter's fill at its first points is a short pill of full height.
    float fx = std::min(1.0f, area.width / (d.borderLeft + d.borderRight + 1e-6f));
    // An area 12 high with borders of 10 and 10 gives 0.6: each corner is 6 high and next to
    // nothing is left for the middle. The 1e-6 avoids dividing by zero when both borders are 0.
    float fy = std::min(1.0f, area.height / (d.borderTop + d.borderBottom + 1e-6f));
    float dstX[4] = {area.x, area.x + d.borderLeft * fx, area.x + area.width - d.borderRight * fx, area.x + area.width};
    // Runs from top to bottom to match srcY, so its values fall as the index rises.
    float dstY[4] = {area.y + area.height, area.y + area.height - d.borderTop * fy, area.y + d.borderBottom * fy, area.y};
    double angle = -world.RotationDegrees();
    // Mirrored pictures count as not upright, since CopyToPixels cannot flip.
    bool upright = std::fabs(angle) < 0.01 && world.a * world.d - world.b * world.c > 0;
    // Upright slices are placed on whole pixels, each starting where the one before it ends: with
    // edges rounded one slice at a time, neighbours could leave a pixel's gap or overlap between them.
    int pxX[4], pxY[4];
    // Each edge is rounded once and shared by the slices on both sides of it. Being upright, x
    // does not depend on y, so one point per edge is enough.
    for (int i = 0; i < 4; ++i) {
        pxX[i] = static_cast<int>(std::lround(world.Apply({dstX[i], area.y}).x));
        pxY[i] = static_cast<int>(std::lround(static_cast<float>(screenHeight_) - world.Apply({area.x, dstY[i]}).y));
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            // Local y points up, so a slice's origin is its lower edge, the next entry of dstY.
            Rect part{dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]};
            // A side without a border gives empty slices here, as does a middle squeezed away.
            if (src.w <= 0 || src.h <= 0 || part.width <= 0 || part.height <= 0) continue;
            if (!upright) {
                CopyTexture(tex, &src, world, part, d.tint);
                continue;
            }
            SDL_Rect dst{pxX[col], pxY[row], pxX[col + 1] - pxX[col], pxY[row + 1] - pxY[row]};
            if (dst.w <= 0 || dst.h <= 0) continue;
            CopyToPixels(tex, src, dst, d.tint);
        }
    }
}

// The texture's pixels are divided by the scale to get local units, and CopyTexture multiplies
// them back, so under an even scale the text is drawn one to one. At scale 2 a 120-pixel text is
// 60 units wide; centred in 100 units it starts 20 in.
void DrawContext::DrawText(const Affine& world, const Rect& local, const TextRequest& request, Vec2 alignment,
                           float alpha) {
    if (request.text.empty() || alpha <= 0.0f) return;
    float ps = PixelScale(world);
    if (ps <= 0.0f) return;
    SDL_Texture* tex = texts_.Texture(renderer_, request);
    if (!tex) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float w = tw / ps, h = th / ps;
    Rect placed{local.x + (local.width - w) * alignment.x, local.y + (local.height - h) * alignment.y, w, h};
    // White leaves the texture's own colours alone; only the alpha acts.
    CopyTexture(tex, nullptr, world, placed, Color{1, 1, 1, alpha});
}

// ---------------------------------------------------------------- Renderer

Renderer::Renderer(const std::string& contentDir, FontLibrary& fonts)
    : sprites_(contentDir), fonts_(fonts), texts_(fonts) {}

// Tries the accelerated renderer if chosen and otherwise, or when that fails, sets up software
// drawing. Null means that neither could be made.
std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, const RendererChoice& choice,
                                              const std::string& contentDir, FontLibrary& fonts) {
    // SDL reads this when a texture is created, so it has to be set before any picture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<Renderer> r(new Renderer(contentDir, fonts));
    if (choice.kind == RendererKind::Accelerated) {
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // The name can be asked for only once a renderer exists, so one is made first and
        // destroyed again if it turns out to draw in software.
        const std::string glName = r->renderer_ ? CurrentGlRendererName() : "";
        if (r->renderer_ && !choice.forced && IsSoftwareRasteriser(glName)) {
            Log::Write("OpenGL here is a software rasteriser (" + glName + "); drawing in software instead");
            SDL_DestroyRenderer(r->renderer_);
            r->renderer_ = nullptr;
        } else if (r->renderer_) {
            r->accelerated_ = true;
            SDL_GetRendererOutputSize(r->renderer_, &r->width_, &r->height_);
            return r;
        } else {
            Log::Write(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        }
    }
    // SDL would otherwise back the window surface with an OpenGL texture, loading what we avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        Log::Write(std::string("Cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    r->window_ = window;
    r->frame_ = surface;
    // Using the window's own pixel format lets DrawArea copy without converting.
    if (!r->MakeSoftwareTarget(surface->w, surface->h, surface->format->format)) return nullptr;
    return r;
}

std::unique_ptr<Renderer> Renderer::Headless(int width, int height, const std::string& contentDir, FontLibrary& fonts) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<Renderer> r(new Renderer(contentDir, fonts));
    // Marks the renderer as headless for the methods that treat it apart, and makes it free
    // frame_.
    r->ownsFrame_ = true;
    // The surfaces are made when first drawn into or read: a run that draws nothing never
    // touches their megabytes.
    r->width_ = width;
    r->height_ = height;
    return r;
}

// Does its work once for a headless renderer; a failed attempt leaves renderer_ null, so the next
// call tries again. For a window it only reports whether there is a renderer.
bool Renderer::MakeHeadlessTargetIfDue() {
    if (ownsFrame_ && !renderer_) return MakeSoftwareTarget(width_, height_, kHeadlessFormat);
    return renderer_ != nullptr;
}

// The order matters: destroying the renderer destroys its textures too, so the caches let go of
// theirs first, and scratch_ must outlive the renderer drawing into it.
Renderer::~Renderer() {
    texts_.Clear();
    sprites_.Clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
    if (ownsFrame_ && frame_) SDL_FreeSurface(frame_);
}

// For a window the caller has set frame_ already; only a headless frame is made here. On failure
// the size fields keep their old values.
bool Renderer::MakeSoftwareTarget(int width, int height, Uint32 format) {
    // Textures belong to the renderer they were made by; the last frame's commands name them too.
    texts_.Clear();
    sprites_.Clear();
    previous_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (scratch_) SDL_FreeSurface(scratch_);
    if (ownsFrame_) {
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    }
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (scratch_) renderer_ = SDL_CreateSoftwareRenderer(scratch_);
    if (!frame_ || !renderer_) {
        Log::Write(std::string("Cannot create the software renderer: ") + SDL_GetError());
        return false;
    }
    // Makes DrawArea's blit replace the pixels of frame_, alpha included, instead of blending over
    // them.
    SDL_SetSurfaceBlendMode(scratch_, SDL_BLENDMODE_NONE);
    width_ = width;
    height_ = height;
    invalid_ = true;
    return true;
}

void Renderer::FollowWindowSize() {
    if (accelerated_) {
        // A new size also changes the background command of the next frame.
        SDL_GetRendererOutputSize(renderer_, &width_, &height_);
        return;
    }
    if (!window_) return;
    // The window surface is replaced when the window is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // Taken over even at an unchanged size, since SDL may have replaced the surface and the old
    // pointer would dangle.
    frame_ = surface;
    if (surface->w != width_ || surface->h != height_) {
        MakeSoftwareTarget(surface->w, surface->h, surface->format->format);
    }
}

void Renderer::Resize(int width, int height) {
    if (!ownsFrame_) {
        FollowWindowSize();
        return;
    }
    if (width == width_ && height == height_) return;
    // Nothing has been made yet, so noting the size is enough; the first use creates the surfaces
    // from it.
    if (!renderer_) {
        width_ = width;
        height_ = height;
        return;
    }
    MakeSoftwareTarget(width, height, kHeadlessFormat);
}

// Draws an object's own graphics before its children, so children lie on top. An inactive object
// or one due for destruction hides its whole subtree.
void Renderer::DrawObject(ViewObject& object, DrawContext& ctx) {
    if (!object.activeSelf() || object.isDestroyPending()) return;
    Affine world = object.rect().LocalToWorld();
    for (auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->Draw(ctx, world);
    }
    // The mask applies to the children only; the object's own graphics are recorded already.
    auto* mask = object.GetComponent<RectMask>();
    if (!mask || !mask->isActiveAndEnabled()) {
        for (auto& ch : object.children()) DrawObject(*ch, ctx);
        return;
    }
    Rect r = object.rect().WorldRect();
    // The screen's top edge is the world's upper edge: with height_ 600, y 100 and a height of 50
    // the clip starts at 450.
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(height_ - r.y - r.height)),
                  static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    SDL_Rect saved;
    bool wasClipped = false;
    if (ctx.PushClip(clip, saved, wasClipped)) {
        for (auto& ch : object.children()) DrawObject(*ch, ctx);
    }
    // Runs even when the clip was empty and the children were skipped, as PushClip has replaced it
    // by then.
    ctx.PopClip(saved, wasClipped);
}

// Replays in recorded order, so everything overlapping the area is painted again from the
// background up.
void Renderer::DrawArea(const DrawList& commands, const SDL_Rect& area) {
    for (const DrawCommand& c : commands) {
        const SDL_Rect bounds = c.Bounds();
        if (SDL_HasIntersection(&bounds, &area)) c.Replay(renderer_, &area);
    }
    // SDL queues drawing commands; without the flush the blit could copy pixels that are not drawn
    // yet.
    SDL_RenderFlush(renderer_);
    // SDL_BlitSurface writes the clipped result into its target rectangle, so it gets a copy.
    SDL_Rect to = area;
    SDL_BlitSurface(scratch_, &area, frame_, &to);
}

void Renderer::DrawFrame(const std::vector<ViewObject*>& canvases, bool present) {
    // Comes before any recording: it may replace the renderer and drop every texture, and the size
    // is needed for the background and the y flip.
    FollowWindowSize();
    if (!MakeHeadlessTargetIfDue()) return;
    commands_.clear();
    // The background is the first command, so a new clear colour damages the whole screen.
    DrawCommand& background = commands_.emplace_back();
    background.dst = SDL_FRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    // The alpha is fixed at 255 and blending is off, so the background wipes out whatever was
    // there before.
    background.colour = SDL_Color{ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255};
    background.blend = SDL_BLENDMODE_NONE;
    DrawContext ctx(renderer_, sprites_, fonts_, texts_, height_, commands_);
    for (ViewObject* canvas : canvases) DrawObject(*canvas, ctx);

    if (invalid_) {
        lastDamage_.assign(1, SDL_Rect{0, 0, width_, height_});
        invalid_ = false;
    } else {
        // previous_ still holds the last frame here; the swap at the end makes this frame the one
        // to compare with next.
        lastDamage_ = damage_.Find(previous_, commands_, width_, height_);
    }
    if (accelerated_) {
        // The back buffer's content is undefined after a present, so the GPU cannot redraw just
        // the damaged areas. An unchanged frame is neither drawn nor presented, unless the caller
        // wants to read it.
        if (!lastDamage_.empty() || !present) {
            for (const DrawCommand& c : commands_) c.Replay(renderer_, nullptr);
            if (present) SDL_RenderPresent(renderer_);
        }
    } else {
        for (const SDL_Rect& area : lastDamage_) DrawArea(commands_, area);
        // A headless frame has nothing to show: frame_ itself is the result.
        if (window_ && !lastDamage_.empty()) {
            SDL_UpdateWindowSurfaceRects(window_, lastDamage_.data(), static_cast<int>(lastDamage_.size()));
        }
    }
    // Must follow the replay, which reads commands_. Swapping also lets both lists reuse their
    // storage.
    std::swap(previous_, commands_);
    texts_.EndFrame();
}

void Renderer::RepaintLastFrame() {
    // After a new target there is no last frame to show; the next frame draws the whole screen.
    if (invalid_) return;
    const SDL_Rect screen{0, 0, width_, height_};
    if (accelerated_) {
        // Replays the recorded list, so the scene is not walked and changes made since then do not
        // appear.
        for (const DrawCommand& c : previous_) c.Replay(renderer_, nullptr);
        SDL_RenderPresent(renderer_);
        return;
    }
    DrawArea(previous_, screen);
    if (window_) SDL_UpdateWindowSurface(window_);
}

// Reads frame_ when drawing in software and the renderer's current target otherwise, so with the
// GPU it belongs after a DrawFrame without `present`.
SDL_Surface* Renderer::ReadPixels() {
    if (!MakeHeadlessTargetIfDue()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (frame_) {
        // A plain copy that also converts the format; with blending on, alpha would mix with the
        // empty target.
        SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(frame_, nullptr, out, nullptr);
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    SDL_Surface* pixels = ReadPixels();
    if (!pixels) {
        Log::Write("Cannot read the screen for a screenshot: " + std::string(SDL_GetError()));
        return false;
    }
    const std::string problem = WritePng(pixels, path);
    if (!problem.empty()) Log::Write("Cannot write the screenshot " + path + ": " + problem);
    // Reached whether or not the write succeeded, as the surface from ReadPixels is ours to free.
    SDL_FreeSurface(pixels);
    return problem.empty();
}

}  // namespace plat

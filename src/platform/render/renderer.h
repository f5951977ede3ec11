#pragma once
// Draws the canvases with SDL_Renderer: to a window (with the GPU, or with SDL's software renderer
// straight into the window surface) or, headless, to a surface. Each frame is first recorded as a
// list of commands; only the areas where it differs from the last frame are drawn again and shown
// (the GPU path draws the whole frame when anything changed). Owns the picture and text caches.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/damage.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_library.h"
#include "platform/render/renderer_choice.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/rect_transform.h"

namespace plat {

class ViewObject;

// How an image fills its rectangle.
struct SpriteDraw {
    std::string sprite;
    Color tint;
    // Nine-slice borders in the sprite's own units (left, right, top, bottom); all 0 = stretch.
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    // Filled images: the share shown, from the left (horizontal) or the bottom (vertical).
    float fill = 1.0f;
    bool fillVertical = false;
    bool preserveAspect = false;
    // Rasterise at exactly the drawn size (crisp, and drawn as a plain copy); otherwise in steps, for
    // pictures whose size is animating, so that they are not rasterised anew every frame.
    bool exactSize = true;
};

class DrawContext {
public:
    // Draw calls append to `commands`; `renderer` makes the textures.
    DrawContext(SDL_Renderer* renderer, SpriteLibrary& sprites, FontLibrary& fonts, TextTextureCache& texts,
                int screenHeight, DrawList& commands);

    void FillRect(const Affine& world, const Rect& local, const Color& color);
    void DrawSprite(const Affine& world, const Rect& local, const SpriteDraw& draw);
    // The text picture is placed inside `local` by the alignment (0 left/bottom, 0.5 centre, 1 right/top).
    void DrawText(const Affine& world, const Rect& local, const TextRequest& request, Vec2 alignment, float alpha);
    // Pixels per unit of the given transform (for rasterising at the drawn size).
    static float PixelScale(const Affine& world);

    TextSize MeasureText(const TextRequest& request) { return fonts_.MeasureText(request); }

    // What is drawn next is clipped to `rect` (in screen pixels, y down) within the clip already in
    // force; false when nothing is left to draw into. PopClip restores what PushClip saved.
    bool PushClip(const SDL_Rect& rect, SDL_Rect& saved, bool& wasClipped);
    void PopClip(const SDL_Rect& saved, bool wasClipped);

private:
    // The command's colour modulation and blending for this tint.
    void SetTint(DrawCommand& c, const Color& tint) const;
    // A part of a texture onto whole pixels (nine-slice parts meeting without gaps).
    void CopyToPixels(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const Color& tint);
    void CopyTexture(SDL_Texture* texture, const SDL_Rect* src, const Affine& world, const Rect& local, const Color& tint);
    DrawCommand& Add(DrawCommand::Kind kind);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    FontLibrary& fonts_;
    TextTextureCache& texts_;
    int screenHeight_;
    DrawList& commands_;
    SDL_Rect clip_{};
    bool hasClip_ = false;
};

class Renderer {
public:
    // Draws into a window. A software choice draws into the window surface; an accelerated one that
    // turns out to be a software rasteriser in disguise falls back to that too, unless forced.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, const RendererChoice& choice,
                                               const std::string& contentDir, FontLibrary& fonts);
    // Draws into an off-screen surface of this size (headless runs and tests).
    static std::unique_ptr<Renderer> Headless(int width, int height, const std::string& contentDir, FontLibrary& fonts);
    ~Renderer();

    // Draws what changed since the last frame and shows it. Without `present` (a screenshot read
    // right after) the GPU path draws the whole frame and does not show it.
    void DrawFrame(const std::vector<ViewObject*>& canvases, bool present = true);
    // The next frame is drawn whole.
    void Invalidate() { invalid_ = true; }
    // Draws the last frame again, whole, and shows it: the window was uncovered.
    void RepaintLastFrame();
    // The areas the last DrawFrame drew, in screen pixels (y down).
    const std::vector<SDL_Rect>& lastDamage() const { return lastDamage_; }
    // Resizes the headless surface (a window's renderer follows its window).
    void Resize(int width, int height);
    // Writes what was last drawn to a PNG file; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::string& path);
    // The last drawn frame as a 32-bit RGBA surface (the caller frees it).
    SDL_Surface* ReadPixels();

    int width() const { return width_; }
    int height() const { return height_; }
    bool isSoftware() const { return !accelerated_; }
    SpriteLibrary& sprites() { return sprites_; }
    Color clearColor{0.08f, 0.06f, 0.10f, 1.0f};

private:
    Renderer(const std::string& contentDir, FontLibrary& fonts);
    // Software drawing: `renderer_` draws into `scratch_`, and each damaged area is copied from
    // there to `frame_`, the picture shown. A scaled copy drawn for one area may spill over the
    // rest of the scratch surface, which is why the shown frame is kept apart.
    bool MakeSoftwareTarget(int width, int height, Uint32 format);
    // A headless renderer's surfaces, made at first use; false when they cannot be.
    bool MakeHeadlessTargetIfDue();
    static constexpr Uint32 kHeadlessFormat = SDL_PIXELFORMAT_ARGB8888;
    void FollowWindowSize();
    void DrawObject(ViewObject& object, DrawContext& ctx);
    void DrawArea(const DrawList& commands, const SDL_Rect& area);

    SDL_Window* window_ = nullptr;  // software drawing into a window only
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* scratch_ = nullptr;
    SDL_Surface* frame_ = nullptr;
    bool ownsFrame_ = false;  // headless: the frame is ours; a window's surface is SDL's
    bool accelerated_ = false;
    bool invalid_ = true;
    SpriteLibrary sprites_;
    FontLibrary& fonts_;
    TextTextureCache texts_;
    DrawList commands_;
    DrawList previous_;
    DamageFinder damage_;
    std::vector<SDL_Rect> lastDamage_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace plat

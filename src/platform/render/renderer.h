#pragma once
// Draws the canvases with SDL_Renderer: to a window (accelerated when available, software
// otherwise) or, headless, to a surface. Owns the picture and text caches.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font_library.h"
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
    DrawContext(SDL_Renderer* renderer, SpriteLibrary& sprites, FontLibrary& fonts, TextTextureCache& texts,
                int screenHeight);

    void FillRect(const Affine& world, const Rect& local, const Color& color);
    void DrawSprite(const Affine& world, const Rect& local, const SpriteDraw& draw);
    // The text picture is placed inside `local` by the alignment (0 left/bottom, 0.5 centre, 1 right/top).
    void DrawText(const Affine& world, const Rect& local, const TextRequest& request, Vec2 alignment, float alpha);
    // Pixels per unit of the given transform (for rasterising at the drawn size).
    static float PixelScale(const Affine& world);

    SDL_Renderer* sdl() const { return renderer_; }
    TextSize MeasureText(const TextRequest& request) { return fonts_.MeasureText(request); }

private:
    void SetTint(SDL_Texture* texture, const Color& tint);
    void CopyTexture(SDL_Texture* texture, const SDL_Rect* src, const Affine& world, const Rect& local, const Color& tint);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    FontLibrary& fonts_;
    TextTextureCache& texts_;
    int screenHeight_;
};

class Renderer {
public:
    // Draws into a window.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, const std::string& contentDir, FontLibrary& fonts);
    // Draws into an off-screen surface of this size (headless runs and tests).
    static std::unique_ptr<Renderer> Headless(int width, int height, const std::string& contentDir, FontLibrary& fonts);
    ~Renderer();

    void DrawFrame(const std::vector<ViewObject*>& canvases, bool present = true);
    // Resizes the headless surface (a window's renderer follows its window).
    void Resize(int width, int height);
    // Writes what was last drawn to a PNG file; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::string& path);
    // The last drawn frame as a 32-bit RGBA surface (the caller frees it).
    SDL_Surface* ReadPixels();

    int width() const { return width_; }
    int height() const { return height_; }
    bool isSoftware() const { return software_; }
    SpriteLibrary& sprites() { return sprites_; }
    Color clearColor{0.08f, 0.06f, 0.10f, 1.0f};

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* target, const std::string& contentDir, FontLibrary& fonts);
    void DrawObject(ViewObject& object, DrawContext& ctx);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // headless only
    SpriteLibrary sprites_;
    FontLibrary& fonts_;
    TextTextureCache texts_;
    int width_ = 0;
    int height_ = 0;
    bool software_ = false;
};

}  // namespace plat

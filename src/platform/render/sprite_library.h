#pragma once
// Pictures of the game: SVG files at <contentDir>/art/<name>.svg, rasterised once
// per pixel size and kept as textures. A missing or broken file is logged once
// and drawn as a magenta/black checker, so the problem shows on screen.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat {

class RasterCache;

struct SpriteSize {
    float width = 0;
    float height = 0;
};

class SpriteLibrary {
public:
    static constexpr int kMaxPixels = 4096;

    explicit SpriteLibrary(std::string contentDir);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite rasterised at this size (rounded to whole pixels, clamped to
    // 1..kMaxPixels); the placeholder when the file is missing or broken.
    SDL_Texture* Texture(SDL_Renderer* renderer, const std::string& name, float widthPx,
                         float heightPx);

    // The SVG's own size (its width/height, else its viewBox) for layout; none
    // when the file is missing or broken.
    std::optional<SpriteSize> NaturalSize(const std::string& name);

    // The checker drawn in place of unusable art (one per renderer).
    SDL_Texture* Placeholder(SDL_Renderer* renderer);

    std::string PathFor(const std::string& name) const;

    // Large pictures are kept in this folder once rasterised, and read back in later runs.
    void KeepRasterisedIn(const std::string& folder);

    // A texture without a single see-through pixel (backgrounds, blocks) needs no blending.
    bool IsOpaqueTexture(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }

    // Destroys every texture (call before the renderer goes); what is known
    // about the files stays, so problems are not logged again.
    void Clear();

    static int PixelExtent(float px);

private:
    struct SizedTexture {
        SDL_Renderer* renderer;
        int width;
        int height;
        SDL_Texture* texture;  // null when the renderer could not make it
    };
    struct Sprite {
        bool usable = false;
        SpriteSize natural;
        std::string svg;  // the file, read once: each new size is rasterised from it
        std::vector<SizedTexture> textures;  // a sprite is drawn at few sizes
    };

    Sprite& Find(const std::string& name);
    Sprite LoadSprite(const std::string& name) const;
    SDL_Texture* Rasterise(SDL_Renderer* renderer, const std::string& name, Sprite& sprite,
                           int width, int height);

    std::string contentDir_;
    std::unique_ptr<RasterCache> rasterCache_;
    std::unordered_map<std::string, Sprite> sprites_;
    std::unordered_map<SDL_Renderer*, SDL_Texture*> placeholders_;
    std::unordered_set<SDL_Texture*> opaque_;
    static bool IsOpaque(SDL_Surface* surface);
};

}  // namespace plat

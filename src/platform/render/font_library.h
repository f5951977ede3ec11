#pragma once
// The game's font (the font package's files, or what the system offers) turned into text pictures, plus a
// texture cache so labels whose text does not change cost a hash lookup per frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

enum class TextAlign { Left, Centre, Right };

struct TextRequest {
    std::string text;  // UTF-8; "\n" starts a new line
    int pixelSize = 24;
    SDL_Color colour{255, 255, 255, 255};
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 = lines break only at "\n"
    TextAlign align = TextAlign::Left;  // applied to each line within the widest one

    bool operator==(const TextRequest& other) const;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A rendered text: an ARGB surface as wide as the widest line, transparent where
// there is no ink. Empty text (or a failure, which is logged) holds no surface.
struct RenderedText {
    SurfacePtr surface;
    int lineCount = 0;
};

class FontLibrary {
public:
    static constexpr const char* kFamily = "DejaVu Sans";
    static constexpr const char* kMissingFontError =
        "No font found: install the Debian package fonts-dejavu-core";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Asks fontconfig for the regular and bold faces of kFamily and opens them.
    // False (with Error() logged) when no usable font exists; the caller decides
    // whether the game can go on.
    bool Open();
    // Opens these font files; an empty or unusable bold path falls back to the
    // regular face.
    bool OpenFiles(const std::string& regularPath, const std::string& boldPath);

    bool IsOpen() const { return !regularPath_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& RegularPath() const { return regularPath_; }
    const std::string& BoldPath() const { return boldPath_; }

    // The cached face for this style and size (pixel sizes below 1 count as 1);
    // null when the library is not open.
    TTF_Font* Font(bool bold, int pixelSize);

    TextSize MeasureText(const TextRequest& request);
    RenderedText RenderText(const TextRequest& request);

private:
    struct Layout {
        TTF_Font* font = nullptr;
        std::vector<std::string> lines;
        std::vector<int> lineWidths;
        TextSize size;
    };
    Layout LayOut(const TextRequest& request);
    bool StartTtf();
    void CloseFonts();

    bool ttfStarted_ = false;
    std::string regularPath_;
    std::string boldPath_;
    std::string error_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

struct TextRequestHash {
    size_t operator()(const TextRequest& request) const;
};

// Textures for text requests, per renderer. Entries not asked for during
// `framesToKeep` frames are destroyed by EndFrame(). Clear it (or destroy it)
// before the renderer is destroyed.
class TextTextureCache {
public:
    explicit TextTextureCache(FontLibrary& fonts, int framesToKeep = 120);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // Null for empty text or when the picture cannot be made (logged once while
    // the entry lives).
    SDL_Texture* Texture(SDL_Renderer* renderer, const TextRequest& request);
    void EndFrame();
    void Clear();
    size_t Size() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsedFrame = 0;
    };
    using PerRenderer = std::unordered_map<TextRequest, Entry, TextRequestHash>;

    FontLibrary& fonts_;
    int framesToKeep_;
    uint64_t frame_ = 0;
    std::unordered_map<SDL_Renderer*, PerRenderer> entries_;
};

}  // namespace plat

/*
 * Turns a sprite name and a size in pixels into a texture. Find() reads and checks the SVG file on
 * the first request and keeps the outcome, good or bad, in sprites_. Texture() then looks for a
 * texture already made for that renderer and size, and otherwise has Rasterise() draw one, by way
 * of the raster cache when KeepRasterisedIn() has set one up. Whatever fails on the way ends at
 * Placeholder(). The free functions at the top read just enough of the SVG text to learn its
 * natural size. Textures belong to this class until Clear() destroys them.
 */
#include "platform/render/sprite_library.h"

#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "platform/core/log.h"
#include "platform/render/raster_cache.h"
#include "platform/core/strfmt.h"

namespace plat {
namespace {

// A whole multiple of kCheckerCell, so the checker comes out as 16 / 4 = 4 full cells a side.
constexpr int kCheckerSize = 16;
// The game's pictures are a few kilobytes; rasterising one of megabytes stalls the start for seconds.
constexpr uintmax_t kMaxArtBytes = 256 * 1024;
constexpr int kCheckerCell = 4;

// None when the file cannot be opened. An empty file gives an empty string instead, which
// SvgNaturalSize() later turns down for having no <svg> tag.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast matters for bytes above 127, such as those of UTF-8 text: std::isspace is undefined for
// negative values. The terminating zero is no space, so loops that skip spaces stop at the end of
// a C string.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The attributes of the root <svg ...> tag; none when the text has no such tag.
std::optional<std::map<std::string, std::string>> RootAttributes(const std::string& svg) {
    size_t at = 0;
    while ((at = svg.find("<svg", at)) != std::string::npos) {
        const size_t after = at + 4;
        // The name must end here, or a longer tag name that merely begins with "<svg" would be
        // taken for the root.
        if (after < svg.size() && (IsSpace(svg[after]) || svg[after] == '>' || svg[after] == '/')) {
            break;
        }
        at = after;
    }
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const size_t end = svg.find('>', at);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    std::map<std::string, std::string> attributes;
    size_t i = at + 4;
    while (i < end) {
        while (i < end && (IsSpace(svg[i]) || svg[i] == '/')) {
            ++i;
        }
        // The name runs up to a space or '='. In "<svg/>" the slash is skipped above, the name is
        // empty and the loop ends with an empty map, which is not the same as no tag.
        const size_t nameStart = i;
        while (i < end && !IsSpace(svg[i]) && svg[i] != '=') {
            ++i;
        }
        std::string name = svg.substr(nameStart, i - nameStart);
        while (i < end && IsSpace(svg[i])) {
            ++i;
        }
        if (i >= end || svg[i] != '=') {
            continue;  // an attribute without a value says nothing about size
        }
        ++i;
        while (i < end && IsSpace(svg[i])) {
            ++i;
        }
        if (i >= end || (svg[i] != '"' && svg[i] != '\'')) {
            return std::nullopt;
        }
        // A value ends at the same kind of quote that opened it, so the other kind may stand
        // inside. The closing quote must come before the tag's first '>'; a value that holds a '>'
        // therefore makes the whole tag unreadable.
        const size_t close = svg.find(svg[i], i + 1);
        if (close == std::string::npos || close > end) {
            return std::nullopt;
        }
        attributes[name] = svg.substr(i + 1, close - i - 1);
        i = close + 1;
    }
    return attributes;
}

// A length in pixels at 96 per inch; `reference` is what 100% means. Zero when
// the length is absent or in a unit that does not fix a size.
float LengthInPixels(const std::string& text, float reference) {
    const char* start = text.c_str();
    char* unit = nullptr;
    const float value = std::strtof(start, &unit);
    // strtof read no number, as with an absent attribute, which arrives here as an empty string.
    if (unit == start) {
        return 0;
    }
    while (IsSpace(*unit)) {
        ++unit;
    }
    static const std::pair<const char*, float> kUnits[] = {
        {"", 1.0f},  {"px", 1.0f},        {"pt", 96.0f / 72.0f}, {"pc", 16.0f},
        {"in", 96.0f}, {"cm", 96.0f / 2.54f}, {"mm", 96.0f / 25.4f},
    };
    // The rest of the text must match a unit exactly. "1in" gives 96 and "12pt" gives 12 * 96 / 72
    // = 16, while "2em" matches nothing and gives 0.
    for (const auto& [name, scale] : kUnits) {
        if (std::strcmp(unit, name) == 0) {
            return value * scale;
        }
    }
    // "50%" of a reference of 200 is 100. Without a viewBox the reference is 0, so a percentage
    // gives 0 as well.
    return std::strcmp(unit, "%") == 0 ? value * reference / 100.0f : 0;
}

// The width and height of a "min-x min-y width height" viewBox, or zeros.
SpriteSize ViewBoxSize(const std::string& text) {
    float numbers[4] = {0, 0, 0, 0};
    const char* p = text.c_str();
    for (float& number : numbers) {
        // Numbers may be parted by spaces, commas or both: "0,0 24 24" gives 24 by 24. Fewer than
        // four numbers count as no viewBox at all.
        while (IsSpace(*p) || *p == ',') {
            ++p;
        }
        char* next = nullptr;
        number = std::strtof(p, &next);
        if (next == p) {
            return {};
        }
        p = next;
    }
    return {numbers[2], numbers[3]};
}

// SDL_image keeps the art's aspect ratio, so its picture can be smaller than
// asked for along one side; centre it on a transparent canvas of the asked size,
// as SVG's default "xMidYMid meet" does.
SDL_Surface* OnCanvas(SDL_Surface* art, int width, int height) {
    // Takes over the art: it is either handed back as it is or freed below, also when the canvas
    // cannot be made and the result is null.
    if (art->w == width && art->h == height) {
        return art;
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, art->format->format);
    if (canvas) {
        SDL_Rect at{(width - art->w) / 2, (height - art->h) / 2, art->w, art->h};
        // Copies colour and alpha as they are. Blending onto the transparent canvas would darken
        // the soft edges. Art of 100x50 on a 100x100 canvas lands at y = 25.
        SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(art, nullptr, canvas, &at);
    }
    SDL_FreeSurface(art);
    return canvas;
}

// strtof also accepts "inf" and "nan", so a number that was read is not yet a size.
bool UsableExtent(float value) { return std::isfinite(value) && value > 0; }

std::optional<SpriteSize> SvgNaturalSize(const std::string& svg) {
    auto attributes = RootAttributes(svg);
    if (!attributes) {
        return std::nullopt;
    }
    auto attribute = [&](const char* name) {
        auto it = attributes->find(name);
        return it == attributes->end() ? std::string() : it->second;
    };
    const SpriteSize viewBox = ViewBoxSize(attribute("viewBox"));
    SpriteSize size{LengthInPixels(attribute("width"), viewBox.width),
                    LengthInPixels(attribute("height"), viewBox.height)};
    // Each side falls back by itself: width="48" without a height, and a viewBox of "0 0 24 12",
    // gives 48 by 12.
    if (!UsableExtent(size.width)) {
        size.width = viewBox.width;
    }
    if (!UsableExtent(size.height)) {
        size.height = viewBox.height;
    }
    if (!UsableExtent(size.width) || !UsableExtent(size.height)) {
        return std::nullopt;
    }
    return size;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string contentDir) : contentDir_(std::move(contentDir)) {}

// Defined here rather than in the header because destroying rasterCache_ needs the full
// RasterCache type. Textures still held are destroyed now, so their renderer must still exist
// unless Clear() ran before it went.
SpriteLibrary::~SpriteLibrary() { Clear(); }

void SpriteLibrary::KeepRasterisedIn(const std::string& folder) { rasterCache_ = std::make_unique<RasterCache>(folder); }

int SpriteLibrary::PixelExtent(float px) {
    if (!(px >= 1.0f)) {  // also catches NaN
        return 1;
    }
    // Checked before rounding, so a huge or infinite size never reaches the conversion to int. 0.4
    // gives 1, 23.5 gives 24 and 5000 gives 4096.
    if (px >= static_cast<float>(kMaxPixels)) {
        return kMaxPixels;
    }
    return static_cast<int>(std::lround(px));
}

std::string SpriteLibrary::PathFor(const std::string& name) const {
    return contentDir_ + "/art/" + name + ".svg";
}

SpriteLibrary::Sprite SpriteLibrary::LoadSprite(const std::string& name) const {
    Sprite sprite;
    const std::string path = PathFor(name);
    std::error_code ec;
    // Reading a named pipe or a device would wait forever for a picture that never comes.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // A missing file passes this check and the size check, and is reported when ReadFile() fails
    // to open it.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::Write(Format("Sprite art is not a regular file: %s", path.c_str()));
        return sprite;
    }
    const uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes > kMaxArtBytes) {
        Log::Write(Format("Sprite art is %ju bytes, more than the %ju a picture may hold: %s", bytes, kMaxArtBytes,
                          path.c_str()));
        return sprite;
    }
    std::optional<std::string> svg = ReadFile(path);
    if (!svg) {
        Log::Write(Format("Sprite art not found: %s", path.c_str()));
        return sprite;
    }
    std::optional<SpriteSize> natural = SvgNaturalSize(*svg);
    if (!natural) {
        Log::Write(Format("Sprite art is not a usable SVG (no <svg> element with a width, height "
                          "or viewBox): %s",
                          path.c_str()));
        return sprite;
    }
    sprite.usable = true;
    sprite.natural = *natural;
    sprite.svg = std::move(*svg);
    return sprite;
}

SpriteLibrary::Sprite& SpriteLibrary::Find(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        // Failed loads are stored too, which is why a bad file is read and logged once. The
        // reference returned stays good while other sprites are added, as an unordered_map does
        // not move its elements.
        it = sprites_.emplace(name, LoadSprite(name)).first;
    }
    return it->second;
}

std::optional<SpriteSize> SpriteLibrary::NaturalSize(const std::string& name) {
    const Sprite& sprite = Find(name);
    if (!sprite.usable) {
        return std::nullopt;
    }
    return sprite.natural;
}

SDL_Texture* SpriteLibrary::Texture(SDL_Renderer* renderer, const std::string& name, float widthPx,
                                    float heightPx) {
    Sprite& sprite = Find(name);
    if (!sprite.usable) {
        return Placeholder(renderer);
    }
    const int width = PixelExtent(widthPx);
    const int height = PixelExtent(heightPx);
    for (const SizedTexture& sized : sprite.textures) {
        if (sized.renderer == renderer && sized.width == width && sized.height == height) {
            // A null entry records that this texture could not be made before; it is not tried
            // again until Clear().
            return sized.texture ? sized.texture : Placeholder(renderer);
        }
    }
    SDL_Texture* texture = Rasterise(renderer, name, sprite, width, height);
    return texture ? texture : Placeholder(renderer);
}

SDL_Texture* SpriteLibrary::Rasterise(SDL_Renderer* renderer, const std::string& name,
                                      Sprite& sprite, int width, int height) {
    const std::string path = PathFor(name);
    SDL_Surface* surface = rasterCache_ ? rasterCache_->Find(sprite.svg, width, height) : nullptr;
    if (!surface) {
        // The stream reads straight from sprite.svg without a copy, so the text must stay
        // unchanged until the stream is closed.
        SDL_RWops* source = SDL_RWFromConstMem(sprite.svg.data(), static_cast<int>(sprite.svg.size()));
        surface = IMG_LoadSizedSVG_RW(source, width, height);
        SDL_RWclose(source);
        // Padded before it is kept, so the cache receives the picture at exactly the size it is
        // asked for.
        if (surface) surface = OnCanvas(surface, width, height);
        if (surface && rasterCache_) rasterCache_->Keep(sprite.svg, surface);
    }
    if (!surface) {
        Log::Write(Format("Sprite art cannot be rasterised: %s (%s)", path.c_str(), IMG_GetError()));
        // Gives up on the sprite at every size: from now on Texture() returns the placeholder and
        // NaturalSize() returns none.
        sprite.usable = false;
        return nullptr;
    }
    // Has to be found out while the surface still exists; the pixels are not looked at again once
    // it is a texture.
    bool opaque = IsOpaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Write(Format("Cannot make a %dx%d texture for %s: %s", width, height, path.c_str(),
                          SDL_GetError()));
    } else if (opaque) {
        opaque_.insert(texture);
    }
    // Stored even when null, or each draw would rasterise the picture and log the failure again.
    sprite.textures.push_back({renderer, width, height, texture});
    return texture;
}

bool SpriteLibrary::IsOpaque(SDL_Surface* surface) {
    // Pixels are read as 32-bit values, so the surface must have four bytes to a pixel. False only
    // means that the texture is not listed as opaque.
    if (!surface->format->Amask || SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        // The pitch counts bytes and may include padding, so the row is found by bytes before it
        // is read as pixels.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & surface->format->Amask) != surface->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

SDL_Texture* SpriteLibrary::Placeholder(SDL_Renderer* renderer) {
    // The null entry goes in first, so a failure below is remembered and later calls return null
    // without trying or logging again.
    auto [it, inserted] = placeholders_.try_emplace(renderer, nullptr);
    if (!inserted) {
        return it->second;
    }
    SDL_Surface* checker =
        SDL_CreateRGBSurfaceWithFormat(0, kCheckerSize, kCheckerSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!checker) {
        Log::Write(Format("Cannot make the placeholder picture: %s", SDL_GetError()));
        return nullptr;
    }
    const Uint32 magenta = SDL_MapRGBA(checker->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(checker->format, 0, 0, 0, 255);
    for (int y = 0; y < kCheckerSize; y += kCheckerCell) {
        for (int x = 0; x < kCheckerSize; x += kCheckerCell) {
            SDL_Rect cell{x, y, kCheckerCell, kCheckerCell};
            // The cell at (4, 0) gives 4 / 4 = 1 and is black; the one at (4, 4) gives 8 / 4 = 2
            // and is magenta.
            const bool odd = ((x + y) / kCheckerCell) % 2 != 0;
            SDL_FillRect(checker, &cell, odd ? black : magenta);
        }
    }
    it->second = SDL_CreateTextureFromSurface(renderer, checker);
    SDL_FreeSurface(checker);
    if (it->second) {
        SDL_SetTextureScaleMode(it->second, SDL_ScaleModeNearest);
    } else {
        Log::Write(Format("Cannot make the placeholder texture: %s", SDL_GetError()));
    }
    return it->second;
}

void SpriteLibrary::Clear() {
    // The set holds bare addresses. A later texture may get the address of a destroyed one and
    // would pass for opaque if the entry stayed.
    opaque_.clear();
    for (auto& [name, sprite] : sprites_) {
        for (const SizedTexture& sized : sprite.textures) {
            if (sized.texture) {
                SDL_DestroyTexture(sized.texture);
            }
        }
        sprite.textures.clear();
    }
    for (auto& [renderer, texture] : placeholders_) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
    placeholders_.clear();
}

}  // namespace plat

/*
 * Keeps rasterised pictures as raw pixel files and reads them back in later runs. Find and Keep
 * build the same file name from the text and size through PathFor, so a lookup is simply an
 * attempt to open that name. Keep writes beside the final name, renames and then prunes the folder
 * by age. After one failed write the object stops writing for good, while Find goes on reading
 * what is there.
 */
#include "platform/render/raster_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"

namespace plat {
namespace {

// The header is written as it lies in memory, so a file from a machine of the other byte order
// fails this check.
constexpr uint32_t kMagic = 0x58504343;  // "CCPX"

// The file: magic, pixel format, width, height (each 4 bytes), then the rows, 4 bytes a pixel.
struct Header {
    uint32_t magic;
    uint32_t format;
    int32_t width;
    int32_t height;
};

// 64-bit FNV-1a, wrapping on overflow. The value ends up in file names, so it must come out the
// same in every run.
uint64_t TextHash(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

RasterCache::RasterCache(std::string folder, uintmax_t maxFolderBytes)
    : folder_(std::move(folder)), maxFolderBytes_(maxFolderBytes) {}

std::string RasterCache::PathFor(const std::string& svg, int width, int height) const {
    const SDL_version* image = IMG_Linked_Version();
    return Format("%s/%016llx-%dx%d-%d.%d.%d.px", folder_.c_str(), static_cast<unsigned long long>(TextHash(svg)),
                  width, height, image->major, image->minor, image->patch);
}

SDL_Surface* RasterCache::Find(const std::string& svg, int width, int height) const {
    // The same limit as in Keep: 128x128 is looked up, 128x127 returns without touching the disk.
    if (width * height < kMinPixels) return nullptr;
    std::FILE* file = std::fopen(PathFor(svg, width, height).c_str(), "rb");
    if (!file) return nullptr;
    Header header{};
    SDL_Surface* picture = nullptr;
    // The 4-byte check keeps the row reads below within each row of the new surface.
    if (std::fread(&header, sizeof header, 1, file) == 1 && header.magic == kMagic && header.width == width &&
        header.height == height && SDL_BYTESPERPIXEL(header.format) == 4) {
        picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, header.format);
    }
    bool whole = picture != nullptr;
    for (int y = 0; whole && y < height; ++y) {
        // Rows may be padded in memory (pitch above width * 4); the file holds no padding.
        auto* row = static_cast<unsigned char*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
        whole = std::fread(row, 4, static_cast<size_t>(width), file) == static_cast<size_t>(width);
    }
    std::fclose(file);
    if (!whole && picture) {
        SDL_FreeSurface(picture);  // a cut-off file is rasterised again (and written anew)
        picture = nullptr;
    }
    return picture;
}

void RasterCache::Keep(const std::string& svg, SDL_Surface* picture) {
    if (unwritable_ || picture->w * picture->h < kMinPixels || picture->format->BytesPerPixel != 4) return;
    std::error_code error;
    // A failure here needs no check of its own, as opening the file then fails too.
    std::filesystem::create_directories(folder_, error);
    const std::string path = PathFor(svg, picture->w, picture->h);
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    bool written = file != nullptr;
    const Header header{kMagic, picture->format->format, picture->w, picture->h};
    written = written && std::fwrite(&header, sizeof header, 1, file) == 1;
    for (int y = 0; written && y < picture->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
        written = std::fwrite(row, 4, static_cast<size_t>(picture->w), file) == static_cast<size_t>(picture->w);
    }
    // fclose stands first so that it runs even after a failed write; it can also report buffered
    // bytes that did not reach the disk.
    if (file) written = std::fclose(file) == 0 && written;
    // Renamed into place only when whole, so a killed run never leaves half a picture to find.
    if (written) std::filesystem::rename(partial, path, error);
    if (written && !error) Prune();
    if (!written || error) {
        std::filesystem::remove(partial, error);
        Log::Write("Cannot keep rasterised pictures in " + folder_ + "; each start rasterises them anew");
        unwritable_ = true;
    }
}

// With the default limit, pictures of 1920x1080 take 8294416 bytes each, so eight fit and a ninth
// pushes out the oldest.
void RasterCache::Prune() const {
    namespace fs = std::filesystem;
    struct Kept {
        fs::file_time_type written;
        uintmax_t bytes;
        fs::path path;
    };
    std::vector<Kept> kept;
    uintmax_t total = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        if (entry.path().extension() != ".px" || !entry.is_regular_file(error)) continue;
        Kept k{entry.last_write_time(error), entry.file_size(error), entry.path()};
        // A file whose size cannot be read stays out of both the list and the total.
        if (error) continue;
        total += k.bytes;
        kept.push_back(std::move(k));
    }
    // Find does not touch the write time, so age counts from writing and not from last use.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.written < b.written; });
    for (const Kept& k : kept) {
        if (total <= maxFolderBytes_) break;
        // A file that cannot be removed still counts, and the next oldest is tried.
        if (fs::remove(k.path, error)) total -= k.bytes;
    }
}

}  // namespace plat

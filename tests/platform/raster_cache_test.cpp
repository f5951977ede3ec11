// Large pictures kept from an earlier run come back pixel for pixel, and only for the same picture
// at the same size.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/render/raster_cache.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class RasterCacheTest : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        Log::ClearCaptured();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A picture whose every pixel differs.
    static SDL_Surface* Picture(int width, int height) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < width; ++x) row[x] = static_cast<Uint32>(y * width + x) * 2654435761u;
        }
        return s;
    }

    static bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
        if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
        for (int y = 0; y < a->h; ++y) {
            if (std::memcmp(static_cast<const unsigned char*>(a->pixels) + y * a->pitch,
                            static_cast<const unsigned char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4)) {
                return false;
            }
        }
        return true;
    }

    const fs::path folder_ = fs::temp_directory_path() / ("catnip-raster-" + std::to_string(getpid()));
};

TEST_F(RasterCacheTest, KeptPicturesComeBackOnlyForTheSameTextAndSize) {
    RasterCache cache(folder_.string());
    SDL_Surface* picture = Picture(200, 150);
    cache.Keep("<svg a/>", picture);
    SDL_Surface* back = cache.Find("<svg a/>", 200, 150);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(back, picture));
    SDL_FreeSurface(back);
    EXPECT_EQ(cache.Find("<svg b/>", 200, 150), nullptr);  // the picture was changed
    EXPECT_EQ(cache.Find("<svg a/>", 150, 200), nullptr);  // another size

    // A file cut short (a full disk) is not a picture.
    for (const auto& entry : fs::directory_iterator(folder_)) fs::resize_file(entry.path(), 1000);
    EXPECT_EQ(cache.Find("<svg a/>", 200, 150), nullptr);

    // Small pictures rasterise quickly: not kept.
    SDL_Surface* small = Picture(32, 32);
    cache.Keep("<svg small/>", small);
    EXPECT_EQ(cache.Find("<svg small/>", 32, 32), nullptr);
    SDL_FreeSurface(small);
    SDL_FreeSurface(picture);
    EXPECT_TRUE(Log::Captured().empty());
}

// Resizing a window keeps pictures at every size it passes through: the folder keeps the newest.
TEST_F(RasterCacheTest, PastItsSizeTheFolderLetsTheOldestPicturesGo) {
    SDL_Surface* picture = Picture(200, 150);
    const uintmax_t onePicture = 200 * 150 * 4 + 16;
    RasterCache cache(folder_.string(), 2 * onePicture);
    for (const char* svg : {"<svg a/>", "<svg b/>"}) {
        cache.Keep(svg, picture);
        for (const auto& entry : fs::directory_iterator(folder_)) {  // older than what comes next
            fs::last_write_time(entry.path(), entry.last_write_time() - std::chrono::seconds(1));
        }
    }
    cache.Keep("<svg c/>", picture);
    SDL_Surface* found[3] = {cache.Find("<svg a/>", 200, 150), cache.Find("<svg b/>", 200, 150),
                             cache.Find("<svg c/>", 200, 150)};
    EXPECT_EQ(found[0], nullptr) << "the oldest went";
    EXPECT_NE(found[1], nullptr);
    EXPECT_NE(found[2], nullptr);
    for (SDL_Surface* s : found) SDL_FreeSurface(s);
    SDL_FreeSurface(picture);
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    std::FILE* blocker = std::fopen(folder_.string().c_str(), "w");  // a file where the folder goes
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    RasterCache cache(folder_.string() + "/pictures");
    SDL_Surface* picture = Picture(200, 150);
    cache.Keep("<svg a/>", picture);
    cache.Keep("<svg b/>", picture);
    EXPECT_EQ(cache.Find("<svg a/>", 200, 150), nullptr);
    EXPECT_EQ(Log::Count("Cannot keep rasterised pictures in " + folder_.string() +
                         "/pictures; each start rasterises them anew"),
              1);
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace plat

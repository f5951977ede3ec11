// The size a picture is rasterised at: its drawn size, except for one as large as a big screen,
// which is rasterised at most a mebipixel and stretched over the same area when drawn.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/font_library.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class RasterSize : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        dir_ = fs::temp_directory_path() / ("catnip-raster-size-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "art");
        std::ofstream(dir_ / "art" / "backdrop.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\">"
               "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#60a0e0\"/></svg>";
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        sprites_ = std::make_unique<SpriteLibrary>(dir_.string());
        texts_ = std::make_unique<TextTextureCache>(fonts_);
    }

    void TearDown() override {
        texts_.reset();
        sprites_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        SDL_Quit();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<TextTextureCache> texts_;
};

TEST_F(RasterSize, OnlyPicturesLargerThanAMebipixelAreRasterisedSmallerAndStretched) {
    struct Case {
        const char* what;
        float widthPx, heightPx;
        int textureWidth, textureHeight;
    };
    const Case cases[] = {
        {"a picture on a small screen", 540, 960, 540, 960},
        {"just under the limit", 768, 1365, 768, 1365},
        {"a backdrop on a 1440 x 2560 screen", 1440, 2560, 768, 1365},
        {"a backdrop on a 2160 x 3840 screen", 2160, 3840, 768, 1365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList commands;
        DrawContext ctx(renderer_, *sprites_, fonts_, *texts_, 64, commands);
        SpriteDraw d;
        d.sprite = "backdrop";
        ctx.DrawSprite(Affine{}, {0, 0, c.widthPx, c.heightPx}, d);
        ASSERT_EQ(commands.size(), 1u);
        int w = 0, h = 0;
        SDL_QueryTexture(commands[0].texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.textureWidth);
        EXPECT_EQ(h, c.textureHeight);
        EXPECT_LE(w * h, 1024 * 1024);
        // Drawn over the whole area all the same: pixel for pixel or stretched.
        const DrawCommand& copy = commands[0];
        EXPECT_EQ(copy.exact, w == static_cast<int>(c.widthPx));
        EXPECT_FLOAT_EQ(copy.exact ? static_cast<float>(copy.exactDst.w) : copy.dst.w, c.widthPx);
        EXPECT_FLOAT_EQ(copy.exact ? static_cast<float>(copy.exactDst.h) : copy.dst.h, c.heightPx);
    }
}

}  // namespace
}  // namespace plat

// The size a picture is rasterised at: its drawn size, except for one as large as a big screen,
// which is rasterised at most a mebipixel and stretched over the same area when drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include "draw_context_fixture.h"
#include "platform/render/draw_list.h"

namespace plat {
namespace {

class RasterSize : public DrawContextFixture<> {
protected:
    void SetUp() override {
        Open(64, "backdrop",
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\">"
             "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#60a0e0\"/></svg>");
    }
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

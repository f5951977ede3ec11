// A nine-sliced picture drawn at any scale and offset: its nine slices meet without a gap (the
// backdrop would show through) and without an overlap (a see-through colour would be blended twice).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "draw_context_fixture.h"

namespace plat {
namespace {

constexpr int kTarget = 420;

struct SliceCase {
    const char* name;
    float scale;   // pixels per unit
    Vec2 offset;   // of the rectangle's lower left corner, in pixels
    Vec2 size;     // in units
};

// Scales of the menu's button at 900 x 700 and of the board's frame at 1440 x 2560, among others.
const SliceCase kCases[] = {
    {"Reference", 1.0f, {10, 10}, {300, 200}},
    {"Window900x700", 700.0f / 1920.0f, {10.3f, 20.7f}, {560, 180}},
    {"Window1440x2560", 2560.0f / 1920.0f, {3.37f, 5.61f}, {290, 250}},
    {"BoardFrameOn1440x2560", 2560.0f / 1920.0f * 1.82f, {0.45f, 0.55f}, {160, 130}},
    {"OddScale", 0.777f, {7.49f, 7.51f}, {333, 333}},
};

void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

class SlicedImage : public DrawContextFixture<::testing::TestWithParam<SliceCase>> {
protected:
    void SetUp() override {
        // One flat see-through colour, so a gap and an overlap both change the colour drawn.
        Open(kTarget, "flat",
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
             "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#2050c0\" fill-opacity=\"0.5\"/></svg>");
    }

    Uint32 Pixel(int x, int y) const {
        return static_cast<const Uint32*>(target_->pixels)[y * target_->pitch / 4 + x];
    }
};

int Difference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    }
    return most;
}

TEST_P(SlicedImage, SlicesMeetWithoutAGapOrAnOverlap) {
    const SliceCase& c = GetParam();
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    DrawList commands;
    DrawContext ctx(renderer_, *sprites_, fonts_, *texts_, kTarget, commands);
    Affine world = Affine::Translate(c.offset) * Affine::Scale({c.scale, c.scale});
    SpriteDraw d;
    d.sprite = "flat";
    d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 30.0f;
    ctx.DrawSprite(world, {0, 0, c.size.x, c.size.y}, d);
    for (const DrawCommand& command : commands) command.Replay(renderer_, nullptr);
    SDL_RenderPresent(renderer_);

    // Every pixel wholly inside the rectangle is the colour of its middle.
    const int left = static_cast<int>(std::ceil(c.offset.x)) + 1;
    const int right = static_cast<int>(std::floor(c.offset.x + c.size.x * c.scale)) - 2;
    const int bottom = static_cast<int>(std::ceil(c.offset.y)) + 1;
    const int top = static_cast<int>(std::floor(c.offset.y + c.size.y * c.scale)) - 2;
    ASSERT_LT(right, kTarget);
    ASSERT_LT(top, kTarget);
    const Uint32 middle = Pixel((left + right) / 2, kTarget - 1 - (bottom + top) / 2);
    int wrong = 0;
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) {
            if (Difference(Pixel(x, kTarget - 1 - y), middle) > 3 && wrong++ < 3) {
                ADD_FAILURE() << "pixel " << x << ", " << y << " from the bottom left";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Slices, SlicedImage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plat

// How the level's views read: the top bar's parts stand apart and line up in their columns, and
// the star meter's fill has the track's full height from its first points.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/match3.h"
#include "harness/game_harness.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "scenes/level_views.h"

namespace {

using plat::Rect;

// Two rectangles overlap when their spans cross on both axes. The comparisons are strict, so parts
// that only touch don't count: with a from 0 to 10 and b starting at 10, 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

float CentreX(const Rect& r) { return r.x + r.width * 0.5f; }
float CentreY(const Rect& r) { return r.y + r.height * 0.5f; }

// The bar is built alone under its own canvas, and a frame runs before any rectangle is read.
TEST(TopBar, ItsPartsStandApartAndLineUpInColumns) {
    harness::HarnessConfig config;
    config.width = 1080;
    config.height = 1920;
    harness::GameHarness game(config);
    ASSERT_TRUE(game.started()) << game.error();
    plat::ViewObject& canvas = game.engine().CreateRoot("Check");
    canvas.AddComponent<plat::Canvas>();
    plat::ViewObject& bar = game.engine().Instantiate(game::BuildTopBar, &canvas, "TopBar");
    game.Step();

    const char* parts[] = {"Score", "Best", "Turns/Icon", "Turns/Label", "Hearts", "HeartsTimer", "Coins/Icon",
                           "Coins/Label"};
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* path : parts) {
        // The lookup is asserted first because the next line uses its result without a check.
        ASSERT_NE(bar.Find(path), nullptr) << path;
        rects.emplace_back(path, bar.Find(path)->rect().WorldRect());
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 compares each pair once and no part with itself: 28 pairs for the 8
        // parts.
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i].second, rects[j].second)) << rects[i].first << " and " << rects[j].first;
        }
    }
    // Looks up without a null check. "Turns" and "Coins" are not in the list above, but their
    // children were found there, so they exist too.
    auto at = [&](const char* path) { return bar.Find(path)->rect().WorldRect(); };
    EXPECT_FLOAT_EQ(CentreX(at("Hearts")), CentreX(at("Score")));
    EXPECT_FLOAT_EQ(CentreX(at("Coins")), CentreX(at("Best")));
    EXPECT_FLOAT_EQ(CentreX(at("HeartsTimer")), CentreX(at("Turns")));
    EXPECT_FLOAT_EQ(CentreY(at("Hearts")), CentreY(at("Coins")));
    EXPECT_FLOAT_EQ(CentreY(at("Score")), CentreY(at("Best")));
}

// Accepts a strong red with a middling green and little blue, such as (255, 180, 40). White fails
// on green and blue, and dark colours fail on red.
bool IsFillColour(SDL_Color c) { return c.r > 200 && c.g > 80 && c.g < 240 && c.b < 130; }

TEST(StarMeter, ItsFillHasTheTracksFullHeightFromTheFirstPoints) {
    harness::HarnessConfig config;
    config.level = "1-1";
    harness::GameHarness game(config);
    ASSERT_TRUE(game.started()) << game.error();
    game.Step(3);
    game::Match3* board = game.engine().FindWithTag("Match3")->GetComponent<game::Match3>();
    ASSERT_NE(board->views.starSlider, nullptr);
    plat::Slider& meter = *board->views.starSlider;
    // Two percent of the maximum gives a very short fill, the case in which its height could
    // shrink along with its width.
    meter.SetValue(meter.maxValue() * 0.02f);
    game.Step();

    const Rect track = meter.rect().WorldRect();
    const Rect fill = meter.viewObject().Find("Fill")->rect().WorldRect();
    const int h = game.engine().screenHeight();
    // One pixel column through the middle of the fill is enough, as only the height is measured.
    const int x = static_cast<int>(CentreX(fill));
    int filled = 0;
    for (int y = static_cast<int>(track.y); y < static_cast<int>(track.y + track.height); ++y) {
        // World y grows upwards while pixel rows count from the top, so the row is flipped: with a
        // height of 1920, y = 0 reads row 1919.
        if (IsFillColour(game.PixelAt(x, h - 1 - y))) ++filled;
    }
    // The fill stands inside the track's rim: most of its height, not a line.
    EXPECT_GE(filled, track.height * 0.5f) << "of " << track.height << " pixels";
}

}  // namespace

// The chain from a scene template to a drawn screen and a click, through the whole app.
#include <gtest/gtest.h>

#include "harness/game_harness.h"
#include "platform/scene/engine.h"

namespace {

bool IsGreenButton(SDL_Color c) { return c.r < 130 && c.g > 150 && c.b < 110; }
// The logo's lettering: saturated green or blue, unlike the pale sky behind it.
bool IsTitleInk(SDL_Color c) {
    return (c.g > c.r + 60 && c.g > c.b + 60) || (c.b > c.r + 80 && c.b > c.g + 40 && c.r < 120);
}

TEST(MainMenu, DrawsTheTitleAndTheStartButton) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    game.Step(2);
    EXPECT_EQ(game.engine().activeSceneName(), "MainMenu");

    // The button's centre is the button's green; the title's area holds light text ink.
    plat::Vec2 button = game.ScreenCentre("MainUI/StartButton");
    int h = game.engine().screenHeight();
    EXPECT_TRUE(IsGreenButton(game.PixelAt(static_cast<int>(button.x) - 100, h - static_cast<int>(button.y))));

    plat::Vec2 title = game.ScreenCentre("MainUI/Title");
    int ink = 0;
    for (int dx = -200; dx <= 200; dx += 2) {
        for (int dy = -60; dy <= 60; dy += 2) {
            if (IsTitleInk(game.PixelAt(static_cast<int>(title.x) + dx, h - static_cast<int>(title.y) + dy))) ++ink;
        }
    }
    EXPECT_GT(ink, 200);
}

TEST(MainMenu, TheStartButtonAnswersATap) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    game.Step();
    ASSERT_TRUE(game.Tap("MainUI/StartButton"));
    EXPECT_EQ(game.LogCount("Start button clicked"), 1);
    // A tap beside the button does nothing.
    game.Press({5, 5});
    game.Release({5, 5});
    EXPECT_EQ(game.LogCount("Start button clicked"), 1);
}

TEST(MainMenu, AtRestTheScreenIsNotRedrawn) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    game.Step(3);
    uint64_t drawn = game.engine().framesDrawn();
    int frames = game.RunLikeHost(30.0);
    EXPECT_EQ(game.engine().framesDrawn(), drawn);
    EXPECT_LT(frames, 60);  // a still menu sleeps instead of running 1,800 frames
}

}  // namespace

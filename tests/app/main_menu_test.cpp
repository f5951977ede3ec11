// The chain from a scene template to a drawn screen and a click, through the whole app.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/game_harness.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "scenes/menu_life.h"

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

// A menu left alone keeps moving (clouds drift, the kitten blinks, the button breathes) but only on
// its slow beat: it redraws a few times a second and sleeps in between instead of running every frame.
TEST(MainMenu, LeftAloneItMovesOnASlowBeatAndSleepsBetween) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    game.Step(3);
    plat::ViewObject* cloud = game.Find("MainUI/Cloud1");
    plat::ViewObject* kitten = game.Find("MainUI/Kitten");
    ASSERT_TRUE(cloud && kitten);
    const plat::Vec2 cloudBefore = cloud->rect().anchoredPosition();
    plat::ViewObject* button = game.Find("MainUI/StartButton");
    float largestButtonScale = 0.0f;

    constexpr double kSeconds = 30.0;
    const double beatsPerSecond = 1.0 / game::MenuLife::kBeatSeconds;
    uint64_t drawn = game.engine().framesDrawn();
    int frames = 0, blinkingBeats = 0, beats = 0;
    for (double t = 0; t < kSeconds; t += game::MenuLife::kBeatSeconds) {
        frames += game.RunLikeHost(game::MenuLife::kBeatSeconds);
        ++beats;
        largestButtonScale = std::max(largestButtonScale, button->rect().localScale().x);
        if (kitten->GetComponent<plat::Image>()->sprite() == plat::Sprite("kittenBlink")) ++blinkingBeats;
    }
    drawn = game.engine().framesDrawn() - drawn;
    EXPECT_LE(drawn, kSeconds * beatsPerSecond + 2);
    EXPECT_GE(drawn, kSeconds * beatsPerSecond / 2);
    EXPECT_LE(frames, 4 * beats);  // a drawn frame, one to find it idle, perhaps one woken early; not 1,800
    // A blink is short and comes every few seconds.
    EXPECT_GE(blinkingBeats, 3);
    EXPECT_LE(blinkingBeats, beats / 3);
    EXPECT_NE(cloud->rect().anchoredPosition().x, cloudBefore.x);
    EXPECT_GT(largestButtonScale, 1.02f);
}

}  // namespace

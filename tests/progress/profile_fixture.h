#pragma once
// The whole game headless on a level's board, with the profile, its store and the board's
// heads-up display at hand; the wall clock can be jumped while the app is in the background.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"

namespace game::testing {

inline harness::HarnessConfig OnTheBoard() {
    harness::HarnessConfig config;
    config.level = "1-1";
    return config;
}

class ProfileTest : public ::testing::Test {
protected:
    explicit ProfileTest(harness::HarnessConfig config = OnTheBoard()) : game_(std::move(config)) {}

    void SetUp() override {
        ASSERT_TRUE(game_.started()) << game_.error();
        game_.Step(2);
        profile_ = PlayerProfile::Instance();
        ASSERT_NE(profile_, nullptr);
    }

    plat::PrefsStore& store() { return game_.store(); }
    int hearts() { return store().GetInt(keys::kHearts); }
    int64_t now() { return game_.clock().UtcTicks(); }
    static int64_t Seconds(double s) { return static_cast<int64_t>(s * plat::kTicksPerSecond); }

    // The board's heads-up display.
    std::string Timer() { return Label("MainUI/TopBar/HeartsTimer"); }
    std::string Coins() { return Label("MainUI/TopBar/Coins/Label"); }
    std::string Label(const std::string& path) {
        plat::ViewObject* o = game_.Find(path);
        return o ? o->GetComponent<plat::TextLabel>()->text() : "<none>";
    }
    // "11100": full and empty heart slots from the left.
    std::string Slots() {
        std::string slots;
        for (int i = 0; i < 5; ++i) {
            plat::ViewObject* o = game_.Find("MainUI/TopBar/Hearts/Heart" + std::to_string(i));
            slots += o && o->GetComponent<plat::Image>()->sprite().name == "iconHeart" ? '1' : '0';
        }
        return slots;
    }

    // The app goes to the background, the wall clock moves on (or back) while it is away, and the
    // app comes back.
    void AwayFor(double seconds) {
        game_.PauseApp();
        game_.clock().SetUtcTicks(now() + Seconds(seconds));
        game_.ResumeApp();
    }

    harness::GameHarness game_;
    PlayerProfile* profile_ = nullptr;
};

}  // namespace game::testing

// The results pop-up filled for a play: its labels, star pictures, play button and next target,
// in English and in German, and a second play over the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/game_over_template.h"
#include "ui/game_over_screen.h"

namespace {

using game::GameOverPlay;
using game::GameOverScreen;

// Each test puts the results template under the object tagged MainUI, hands Fill a play together
// with this picture set, and reads labels and sprite names back from the object tree. No pop-up
// manager takes part, so what the screen shows comes from Fill alone. Calling Fill again on the
// same screen has to replace what the earlier play left. The last test goes on to tap a button by
// its full path and follows the scene change.
const game::ResultPictures kPictures{
    "starLit", "starUnlit", "starPrevious", {"stars1", "stars2", "stars3"}, {"", "podium1", "podium2", "podium3"}};

class ResultsPopUp : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests use root_ and screen_
    // without checking them.
    void SetUp() override {
        ASSERT_TRUE(game_.started()) << game_.error();
        game_.Step(2);
        root_ = &game_.engine().Instantiate(game::GameOverScreenTemplate(), game_.engine().FindWithTag("MainUI"));
        screen_ = root_->GetComponent<GameOverScreen>();
        ASSERT_NE(screen_, nullptr);
    }
    // The score stays 840 whatever the star counts say, so the expected target can only follow
    // from the stars: with one star the next target is 800, although 840 already exceeds it.
    static GameOverPlay Play(int stars, int previous) {
        GameOverPlay play;
        play.levelID = "2-3";
        play.stars = stars;
        play.previouslyEarnedStars = previous;
        play.score = 840;
        play.coins = 3;
        play.highscoreText = "Record: 900";
        play.threeStarScore = 1000;
        play.twoStarScore = 800;
        play.oneStarScore = 600;
        return play;
    }
    // A missing object yields "<no path>", so the comparison fails and names the path instead of
    // reading through null.
    std::string Text(const std::string& path) {
        plat::ViewObject* o = root_->Find(path);
        return o ? o->GetComponent<plat::TextLabel>()->text() : "<no " + path + ">";
    }
    std::vector<std::string> StarPictures() {
        std::vector<std::string> names;
        for (plat::Image* star : screen_->stars) names.push_back(star->sprite().name);
        return names;
    }

    // The harness runs level 1-1 while the play is for 2-3, so the level label can only match if
    // it is taken from the play.
    harness::GameHarness game_{[] {
        harness::HarnessConfig config;
        config.level = "1-1";
        return config;
    }()};
    plat::ViewObject* root_ = nullptr;
    GameOverScreen* screen_ = nullptr;
};

TEST_F(ResultsPopUp, ShowsThePlayItsStarsAndWhatToAimForNext) {
    struct Case {
        const char* play;
        int stars, previous;
        std::vector<std::string> pictures;
        const char* banner;
        bool playButton;
        const char* target;
        const char* group;
    };
    // The better of the two star counts decides banner, play button and target. Losing after two
    // stars still reads as a victory aiming at 1000, with the two old stars in starPrevious; two
    // stars after one are both starLit.
    const Case cases[] = {
        {"first play, lost", 0, 0, {"starUnlit", "starUnlit", "starUnlit"}, "Game Over", false, "600 Points", "stars1"},
        {"lost after two stars", 0, 2, {"starPrevious", "starPrevious", "starUnlit"}, "Victory", true, "1000 Points",
         "stars3"},
        {"two after one", 2, 1, {"starLit", "starLit", "starUnlit"}, "Victory", true, "1000 Points", "stars3"},
        {"one, the first win", 1, 0, {"starLit", "starUnlit", "starUnlit"}, "Victory", true, "800 Points", "stars2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        screen_->Fill(Play(c.stars, c.previous), kPictures, false);
        EXPECT_EQ(Text("Panel/Level"), "2-3");
        EXPECT_EQ(Text("Panel/Score"), "840");
        EXPECT_EQ(Text("Panel/Record"), "Record: 900");
        EXPECT_EQ(Text("Panel/Coins/Label"), "+ 3");
        EXPECT_EQ(StarPictures(), c.pictures);
        EXPECT_EQ(Text("Panel/Banner"), c.banner);
        EXPECT_EQ(screen_->playButton->interactable(), c.playButton);
        EXPECT_EQ(Text("Panel/NextTarget/Points"), c.target);
        EXPECT_EQ(screen_->requiredStars->sprite().name, c.group);
    }
}

// The second Fill has to replace "Sieg"; the banner of a lost level reads the same in both
// languages.
TEST_F(ResultsPopUp, SpeaksGermanWhenGermanIsChosen) {
    screen_->Fill(Play(1, 0), kPictures, true);
    EXPECT_EQ(Text("Panel/Banner"), "Sieg");
    EXPECT_EQ(Text("Panel/NextTarget/Points"), "800 Punkte");
    screen_->Fill(Play(0, 0), kPictures, true);
    EXPECT_EQ(Text("Panel/Banner"), "Game Over");
}

// A lost first play leaves the play button disabled, so this is the case in which the map button
// matters most.
TEST_F(ResultsPopUp, TheMapButtonAlwaysLeadsBackToTheMap) {
    screen_->Fill(Play(0, 0), kPictures, false);
    ASSERT_TRUE(game_.Tap("MainUI/GameOverScreen/Panel/MapButton"));
    game_.Step(2);
    EXPECT_EQ(game_.engine().activeSceneName(), "Worldmap");
}

}  // namespace

// The leaderboards through the games controller: which leaderboard a level's score goes to, posting
// only while signed in, the rank asked only once the post has been taken, the answers a rank gets,
// and the service's own view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/match3.h"
#include "harness/game_harness.h"
#include "online/play_games_controller.h"
#include "platform/scene/engine.h"
#include "platform/services/games_service.h"
#include "platform/services/service_views.h"
#include "records/game_content.h"
#include "records/level_data.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

// Exists to own the rank callbacks. Destroying its view object makes the asker disappear while an
// answer is still on its way.
struct Asker : plat::Component {};

// Tests start signed out, and the ones that need an account call SignIn themselves. The pointers
// are borrowed from the running game, so game_ has to outlive their use.
class Leaderboards : public ::testing::Test {
protected:
    explicit Leaderboards(harness::HarnessConfig config = {}) : game_(std::move(config)) {}

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the bodies can use games_ and
        // asker_ without checking them.
        ASSERT_TRUE(game_.started()) << game_.error();
        game_.Step(2);
        games_ = PlayGamesController::Instance();
        ASSERT_NE(games_, nullptr);
        asker_ = &game_.engine().CreateRoot("Asker").AddComponent<Asker>();
    }
    plat::GamesService& Service() { return plat::GamesService::Get(); }
    // The first half second lets the sign-in sheet come up, and the second lets the answer reach
    // the controller. The ASSERT leaves only this helper, so a test whose sign-in failed still
    // runs on and reports further failures.
    void SignIn() {
        games_->AuthenticateUser(false);
        game_.StepSeconds(0.5);
        Service().AnswerSignInSheet(true);
        game_.StepSeconds(0.5);
        ASSERT_TRUE(games_->IsLoggedIn());
    }
    // Ranks heard by the asker, in order.
    plat::OwnedCall<int> Hear() {
        // The call is tied to asker_, so an answer that arrives after the asker was destroyed adds
        // nothing to ranks_.
        return plat::OwnedCall<int>(*asker_, [this](int rank) { ranks_.push_back(rank); });
    }
    // Matches the whole recorded line, arguments included, for example "ReportScore <id> 500". A
    // different score or leaderboard does not count.
    bool Called(const std::string& call) {
        const auto& calls = Service().calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    std::string Id(const std::string& key) { return games_->ReturnLeaderboard(key); }

    harness::GameHarness game_;
    PlayGamesController* games_ = nullptr;
    Asker* asker_ = nullptr;
    std::vector<int> ranks_;
};

TEST_F(Leaderboards, EachRegularLevelHasItsOwnAndEachSecretChapterOneForAllItsLevels) {
    struct Case {
        const char* level;
        int levelNumber;
        const char* key;
    } cases[] = {{"1-1", 11, "1-1"}, {"3-5", 35, "3-5"}, {"8-8", 88, "8-8"},
                 {"9-1", 91, "9"},   {"9-4", 94, "9"},   {"10-2", 102, "10"}};
    // The number is chapter times ten plus level, so 10-2 is 102. Chapters 1 to 8 use the level
    // name as key, while 9-1 and 9-4 both give "9" and 10-2 gives "10".
    for (const Case& c : cases) {
        EXPECT_EQ(LevelData::LeaderboardKey(c.levelNumber, c.level), c.key) << c.level;
        EXPECT_EQ(Id(c.key).size(), LeaderboardIds::kIdLength) << c.level;
    }
    EXPECT_NE(Id("9"), Id("10"));
    // An unknown key gives an empty id, not a fallback. "9-1" is a real level but not a key,
    // because its scores go under "9".
    for (const char* none : {"8-9", "9-1", "", "0-1", "11"}) EXPECT_EQ(Id(none), "") << none;
}

TEST_F(Leaderboards, SignedOutNothingIsPostedAndTheViewsOpenTheLoginPromptWhenAskedTo) {
    games_->PostHighScoreToGPS(500, "1-1");
    EXPECT_TRUE(game_.LogContains("Not logged in - not able to post highscore."));
    EXPECT_FALSE(Called("ReportScore " + Id("1-1") + " 500"));

    UIManager& ui = *UIManager::Instance();
    // The flag decides whether a signed-out player is sent to the login prompt. With false the
    // request ends quietly, and with true the prompt opens; in neither case does the service's
    // view appear.
    games_->ShowLeaderBoard("1-1", false);
    game_.StepSeconds(0.5);
    EXPECT_FALSE(ui.IsOpen(ui.GPSLoginPrompt));
    games_->ShowLeaderBoard("1-1", true);
    game_.StepSeconds(0.5);
    EXPECT_TRUE(ui.IsOpen(ui.GPSLoginPrompt));
    EXPECT_EQ(plat::FindServiceScreen(plat::service_screen::kLeaderboardView), nullptr);
}

TEST_F(Leaderboards, SignedInTheServicesOwnViewOpensForOneLeaderboardOrAllOfThem) {
    SignIn();
    games_->ShowLeaderBoard("3-5", true);
    game_.StepSeconds(0.5);
    EXPECT_TRUE(Called("ShowLeaderboard " + Id("3-5")));
    EXPECT_NE(plat::FindServiceScreen(plat::service_screen::kLeaderboardView), nullptr);
    // Closed so that the call without a key starts with no leaderboard view open.
    plat::CloseServiceScreen(plat::service_screen::kLeaderboardView);
    games_->ShowLeaderBoard();
    game_.StepSeconds(0.5);
    EXPECT_TRUE(Called("ShowAllLeaderboards"));
}

TEST_F(Leaderboards, TheRankIsAskedOnlyOnceThePostHasBeenTakenSoItCountsThePlay) {
    SignIn();
    games_->PostHighScoreToGPS(99999, "2-3");
    games_->GetUserRank("2-3", Hear());
    // No time has been stepped since the post, so its answer cannot have come yet and the rank
    // request must still be held back.
    EXPECT_FALSE(Called("LoadScores " + Id("2-3"))) << "asked before the post is answered, the rank would be old";
    game_.StepSeconds(1.0);
    EXPECT_TRUE(Called("LoadScores " + Id("2-3")));
    // 99999 beats the five rivals, so the rank is 1, and the list has six scores: the rivals plus
    // the player.
    EXPECT_EQ(ranks_, std::vector<int>{1});
    EXPECT_TRUE(game_.LogContains("Retrieved 6 scores"));

    // A failed post is logged, not retried, and the waiting rank is still asked.
    Service().SetFailNext(true);
    // The failure set just before hits the post, as that is the next request. The rank request
    // behind it succeeds and again gives 1, because the earlier 99999 still stands.
    games_->PostHighScoreToGPS(5, "2-3");
    games_->GetUserRank("2-3", Hear());
    game_.StepSeconds(1.0);
    EXPECT_TRUE(game_.LogContains("Logged in but unable to post highscore"));
    EXPECT_EQ(ranks_, (std::vector<int>{1, 1}));
}

TEST_F(Leaderboards, AnEmptyListGivesMinusOneAMissingPlayerNoAnswerAndAGoneAskerHearsNothing) {
    SignIn();
    // Not on the leaderboard yet: the rivals only, and no call.
    games_->GetUserRank("4-4", Hear());
    game_.StepSeconds(0.5);
    EXPECT_TRUE(game_.LogContains("Retrieved 5 scores"));
    EXPECT_TRUE(ranks_.empty());

    // Nothing is posted this time, so the failure lands on the loading of the scores. That is
    // reported as -1, whereas a player missing from a loaded list gets no call.
    Service().SetFailNext(true);
    games_->GetUserRank("4-4", Hear());
    game_.StepSeconds(0.5);
    EXPECT_TRUE(game_.LogContains("Failed to retrieved score"));
    EXPECT_EQ(ranks_, std::vector<int>{-1});

    games_->PostHighScoreToGPS(99999, "4-4");
    games_->GetUserRank("4-4", Hear());
    // Destroyed while the post is still unanswered and the rank is waiting behind it. A callback
    // that got through would add a second entry to ranks_.
    game_.engine().Destroy(&asker_->viewObject());
    game_.StepSeconds(1.0);
    EXPECT_EQ(ranks_, std::vector<int>{-1}) << "the asker has gone";
}

// Starts the same fixture inside level 9-4 instead of the default start. InLevel is static because
// its result is needed for the base constructor, before this object exists.
class LevelEndPost : public Leaderboards {
protected:
    static harness::HarnessConfig InLevel(const char* level) {
        harness::HarnessConfig config;
        config.level = level;
        return config;
    }
    LevelEndPost() : Leaderboards(InLevel("9-4")) {}
    Match3& Board() { return *game_.engine().FindWithTag("Match3")->GetComponent<Match3>(); }
};

TEST_F(LevelEndPost, ASecretChaptersLevelPostsEveryPlayToItsChaptersLeaderboard) {
    SignIn();
    Board().score = 1234;  // below one star: lost plays are posted too
    // Ending the level does the posting, with no step in between. The level 9-4 goes to key "9",
    // so the id must be the chapter's.
    Board().GameOver();
    EXPECT_TRUE(Called("ReportScore " + Id("9") + " 1234"));
}

}  // namespace
}  // namespace game

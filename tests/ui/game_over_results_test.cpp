// What the results show for a play: its stars against the earlier plays', the banner, the next
// target, the record line and the podium, as tables of plays.
#include <gtest/gtest.h>

#include "ui/game_over_results.h"

namespace game {
namespace {

// Points needed for three, two and one star; NextStarTarget takes them in this order, highest
// first.
constexpr int kStar3 = 1000, kStar2 = 800, kStar1 = 600;

TEST(GameOverResults, StarsBannerAndNextTargetFollowThisPlayAndTheEarlierOnes) {
    using L = StarLook;
    struct Case {
        const char* play;
        int stars, previous;
        std::array<StarLook, 3> looks;
        const char* banner;
        int target, targetStars;
    };
    // Stars of this play fill the row from the left, those kept from earlier plays follow, and the
    // rest stay empty: one after three gives Earned, EarnedBefore, EarnedBefore. The target is one
    // star above the better of the two results, and stays at three once that is reached.
    const Case cases[] = {
        {"first play, lost", 0, 0, {L::Empty, L::Empty, L::Empty}, "Game Over", kStar1, 1},
        {"first play, one star", 1, 0, {L::Earned, L::Empty, L::Empty}, "Victory", kStar2, 2},
        {"first play, three stars", 3, 0, {L::Earned, L::Earned, L::Earned}, "Victory", kStar3, 3},
        {"lost after two stars", 0, 2, {L::EarnedBefore, L::EarnedBefore, L::Empty}, "Victory", kStar3, 3},
        {"lost after one star", 0, 1, {L::EarnedBefore, L::Empty, L::Empty}, "Victory", kStar2, 2},
        {"two after one", 2, 1, {L::Earned, L::Earned, L::Empty}, "Victory", kStar3, 3},
        {"one after three", 1, 3, {L::Earned, L::EarnedBefore, L::EarnedBefore}, "Victory", kStar3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        EXPECT_EQ(StarLooks(c.stars, c.previous), c.looks);
        // A level won earlier still counts, so a lost play after one star shows "Victory".
        EXPECT_EQ(BannerTitle(LevelEverWon(c.stars, c.previous)).english, c.banner);
        const StarTarget target = NextStarTarget(c.stars, c.previous, kStar3, kStar2, kStar1);
        EXPECT_EQ(target.points, c.target);
        EXPECT_EQ(target.stars, c.targetStars);
    }
    EXPECT_EQ(BannerTitle(false).german, "Game Over");
    EXPECT_EQ(BannerTitle(true).german, "Sieg");
    EXPECT_EQ(TargetLine(1000).english, "1000 Points");
    EXPECT_EQ(TargetLine(1000).german, "1000 Punkte");
}

TEST(GameOverResults, TheRecordLineNamesANewBestOrTheBestFromBefore) {
    // With a new record the points passed in do not appear in the line.
    EXPECT_EQ(RecordLine(true, 500).english, "Personal Record!");
    EXPECT_EQ(RecordLine(true, 500).german, "Persönlicher Rekord!");
    EXPECT_EQ(RecordLine(false, 500).english, "Record: 500");
    EXPECT_EQ(RecordLine(false, 500).german, "Rekord: 500");
}

TEST(GameOverResults, APodiumPlaceNewOrBetterThanAtTheStartGetsTheGlobalRankLine) {
    struct Case {
        int rank, oldRank;
        int podium;
        const char* line;  // none: the record line stays
    };
    // Places 1 to 3 are the podium; other ranks, -1 included, give 0. The line needs a podium
    // place better than the old one. An old rank of 0 counts as new, while -1 does not: rank 3
    // after -1 gets no line.
    const Case cases[] = {
        {2, 5, 2, "WOW! Global Highscore\nRANK 2!"},
        {1, 0, 1, "WOW! Global Highscore\nRANK 1!"},  // no rank when the level started
        {2, 2, 2, nullptr},
        {3, 1, 3, nullptr},                            // fallen back
        {3, -1, 3, nullptr},                           // the board was empty at the start
        {4, 0, 0, nullptr},
        {-1, 0, 0, nullptr},                           // an empty leaderboard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " after " << c.oldRank);
        EXPECT_EQ(PodiumPlace(c.rank), c.podium);
        const std::optional<TwoForms> line = GlobalRankLine(c.rank, c.oldRank);
        // Ends the test on a mismatch, so the lookup after the loop, which repeats the first row,
        // is reached only if that line exists.
        ASSERT_EQ(line.has_value(), c.line != nullptr);
        if (line) {
            EXPECT_EQ(line->english, c.line);
        }
    }
    EXPECT_EQ(GlobalRankLine(2, 5)->german, "Globaler Highscore\nPLATZ 2!");
}

}  // namespace
}  // namespace game

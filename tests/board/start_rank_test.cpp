// The rank on the level's leaderboard asked for as the board starts, against a games account
// answered by hand: it is kept for the results as the rank before this play.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/match3.h"
#include "harness/fake_games_account.h"

namespace {

using boardtest::FillerRows;

class RankAtTheStart : public boardtest::BoardFixture {
protected:
    harness::FakeGamesAccount account_;
};

TEST_F(RankAtTheStart, SignedInTheRankOnTheLevelsLeaderboardIsKeptOnceItComes) {
    struct Case {
        int chapter, level;
        const char* key;
        int rank;
    };
    const Case cases[] = {{3, 5, "3-5", 2}, {9, 4, "9", -1}, {10, 2, "10", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NO_FATAL_FAILURE(StartLevel(FillerRows(), 20, c.chapter, c.level));
        EXPECT_EQ(account_.ranksAsked.back(), c.key);
        EXPECT_EQ(board().oldRank, 0) << "none has come yet";
        account_.AnswerLast(c.rank);
        EXPECT_EQ(board().oldRank, c.rank);
    }
}

TEST_F(RankAtTheStart, SignedOutNoRankIsAskedFor) {
    account_.loggedIn = false;
    account_.ranksAsked.clear();
    ASSERT_NO_FATAL_FAILURE(StartLevel(FillerRows(), 20, 2, 2));
    EXPECT_TRUE(account_.ranksAsked.empty());
    EXPECT_EQ(board().oldRank, 0);
}

}  // namespace

// The store's in-app review as the world map asks for it: at four points of early progress, once
// each, through the store's two steps (a review ticket, then the rating sheet).
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "flow/world_map_fixture.h"
#include "platform/services/review_request.h"
#include "progress/saved_keys.h"

namespace game::testing {
namespace {

using Calls = std::deque<std::string>;
constexpr const char* kRequestLogged = "Request Review";

class ReviewTest : public WorldMapTest {
protected:
    plat::ReviewRequest& review() { return game_.reviewRequest(); }
    void OpenMapAt(int lastCompleted) {
        store().SetInt(keys::kLastCompletedLevel, lastCompleted);
        OpenMap();
    }
    // Long enough for one of the store's answers.
    void AnswerArrives() { game_.StepSeconds(plat::StandInService::kDefaultAnswerDelay + 0.1); }
    void LeaveTheMap() {
        game_.engine().LoadScene("MainMenu");
        game_.Step(2);
        ASSERT_EQ(game_.engine().activeSceneName(), "MainMenu");
    }
    // After a first request that never reached the player: the point is not saved as asked, and the
    // next map start asks again, this time up to the sheet.
    void ExpectTheNextStartToAskAgain() {
        EXPECT_FALSE(store().HasKey(keys::kReviewRequestedLevel));
        OpenMap();
        AnswerArrives();
        EXPECT_EQ(game_.LogCount(kRequestLogged), 2);
        EXPECT_TRUE(review().IsRatingSheetOpen());
    }
};

TEST_F(ReviewTest, AfterLevel1To2TheMapAsksOnceThenTheRatingSheetOpens) {
    OpenMapAt(12);
    EXPECT_EQ(game_.LogCount(kRequestLogged), 1);
    EXPECT_EQ(review().calls(), Calls{"RequestReviewFlow"});
    AnswerArrives();
    EXPECT_EQ(review().calls(), (Calls{"RequestReviewFlow", "LaunchReviewFlow 1"}));
    EXPECT_TRUE(review().IsRatingSheetOpen());
    EXPECT_EQ(store().GetInt(keys::kReviewRequestedLevel), 12);

    ASSERT_TRUE(game_.Tap("Services/RatingSheet/Panel/NotNow"));
    AnswerArrives();
    EXPECT_FALSE(review().IsRatingSheetOpen());

    // Reloading the map at the same point asks nothing more.
    OpenMap();
    AnswerArrives();
    EXPECT_EQ(game_.LogCount(kRequestLogged), 1);
    EXPECT_EQ(review().calls().size(), 2u);
    EXPECT_FALSE(review().IsRatingSheetOpen());
}

// Map starts one after another as the player's furthest level moves on.
TEST_F(ReviewTest, EachOfTheFourPointsIsAskedAboutOnceAndNoOtherPoint) {
    struct Case {
        int lastCompleted;
        bool asks;
    };
    const Case starts[] = {{11, false}, {12, true},  {12, false}, {13, false}, {21, true},
                           {22, false}, {32, true},  {44, true},  {44, false}, {45, false}};
    int requests = 0;
    for (const Case& c : starts) {
        SCOPED_TRACE(c.lastCompleted);
        OpenMapAt(c.lastCompleted);
        AnswerArrives();
        if (c.asks) ++requests;
        EXPECT_EQ(game_.LogCount(kRequestLogged), requests);
        ASSERT_EQ(review().IsRatingSheetOpen(), c.asks);
        if (c.asks) review().AnswerRatingSheet(0);
    }
}

TEST_F(ReviewTest, AFailedRequestEndsWithoutASheetAndIsMadeAgainAtTheNextStart) {
    review().SetFailNext(true);
    OpenMapAt(21);
    AnswerArrives();
    game_.StepSeconds(1.0);
    EXPECT_EQ(game_.LogCount(kRequestLogged), 1);
    EXPECT_EQ(review().calls(), Calls{"RequestReviewFlow"}) << "no launch without a ticket";
    EXPECT_FALSE(review().IsRatingSheetOpen());
    ExpectTheNextStartToAskAgain();
}

TEST_F(ReviewTest, LeavingTheMapWhileTheStoreIsAskedDropsItsAnswerAndTheNextStartAsksAgain) {
    OpenMapAt(32);
    LeaveTheMap();
    AnswerArrives();
    game_.StepSeconds(1.0);
    EXPECT_EQ(review().calls(), Calls{"RequestReviewFlow"});
    EXPECT_FALSE(review().IsRatingSheetOpen());
    ExpectTheNextStartToAskAgain();
}

TEST_F(ReviewTest, TheRatingSheetOutlivesTheMapAndStillTakesTheRating) {
    OpenMapAt(44);
    AnswerArrives();
    ASSERT_TRUE(review().IsRatingSheetOpen());
    LeaveTheMap();
    ASSERT_TRUE(game_.Tap("Services/RatingSheet/Panel/Star5"));
    AnswerArrives();
    EXPECT_FALSE(review().IsRatingSheetOpen());
    EXPECT_EQ(review().StarsGiven(), 5);
    EXPECT_EQ(store().GetInt(keys::kReviewRequestedLevel), 44);
}

}  // namespace
}  // namespace game::testing

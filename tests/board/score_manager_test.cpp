// The level's result against the saved progress, check by check: a record, the stars and their
// credit, the furthest level completed; each a table of what was saved before and what a play
// brings.
#include <gtest/gtest.h>

#include <optional>

#include "board/score_manager.h"
#include "flow/game_manager.h"
#include "harness/game_harness.h"
#include "platform/store/prefs_store.h"
#include "progress/saved_keys.h"
#include "records/level_data.h"

namespace {

using game::ScoreManager;

class ScoreChecks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.started()) << game_.error();
        game_.Step(2);
        scores_ = ScoreManager::Instance();
        ASSERT_NE(scores_, nullptr);
        // Thresholds 600, 800 and 1000.
        game::GameManager::Instance()->SetLevelStats(game::LevelData::Make(2, 3, 20, 1000, {}));
    }
    plat::PrefsStore& store() { return game_.store(); }
    // Writes the key, or takes it away for none.
    void Saved(const std::string& key, std::optional<int> value) {
        if (value) {
            store().SetInt(key, *value);
        } else {
            store().DeleteKey(key);
        }
    }

    harness::GameHarness game_;
    ScoreManager* scores_ = nullptr;
};

TEST(StarsForScore, EachThresholdReachedEarnsItsStar) {
    const game::StarThresholds t{600, 800, 1000};
    const int cases[][2] = {{0, 0}, {599, 0}, {600, 1}, {799, 1}, {800, 2}, {999, 2}, {1000, 3}, {5000, 3}};
    for (const auto& [score, stars] : cases) EXPECT_EQ(game::StarsForScore(score, t), stars) << score;
}

TEST_F(ScoreChecks, AScoreIsARecordOnlyAboveTheSavedBest) {
    struct Case {
        std::optional<int> best;
        int score;
        bool record;
        int bestAfter;
    };
    const Case cases[] = {
        {std::nullopt, 0, false, 0},    // nothing saved reads 0: a score of 0 beats nothing
        {std::nullopt, 120, true, 120},  // a first score above 0, even a losing one
        {500, 500, false, 500},         // an equal score is no record
        {500, 499, false, 500},
        {500, 501, true, 501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.best.value_or(-1) << ", score " << c.score);
        Saved("2-3", c.best);
        EXPECT_EQ(scores_->CheckIfScoreIsPersonalHighScore("2-3", c.score), c.record);
        EXPECT_EQ(store().GetInt("2-3"), c.bestAfter);
    }
}

TEST_F(ScoreChecks, StarsAreSavedAndCreditedOnlyWhenTheyImprove) {
    struct Case {
        std::optional<int> saved;
        int score;
        int stars;
        int savedAfter;
    };
    const Case cases[] = {
        {std::nullopt, 600, 1, 1}, {std::nullopt, 1000, 3, 3}, {1, 850, 2, 2},
        {3, 650, 1, 3},            {2, 999, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << c.saved.value_or(-1) << ", score " << c.score);
        Saved("2-3-Stars", c.saved);
        store().SetInt(game::keys::kStars, 20);
        EXPECT_EQ(scores_->CheckIfNewStarScore("2-3", c.score), c.stars);
        EXPECT_EQ(store().GetInt("2-3-Stars"), c.savedAfter);
        EXPECT_EQ(store().GetInt(game::keys::kStars), 20 + c.savedAfter - c.saved.value_or(0)) << "the stars gained";
    }
}

TEST_F(ScoreChecks, TheLastCompletedLevelOnlyRises) {
    const int cases[][3] = {{0, 23, 23}, {11, 23, 23}, {23, 23, 23}, {35, 23, 35}};
    for (const auto& [before, level, after] : cases) {
        store().SetInt(game::keys::kLastCompletedLevel, before);
        scores_->CheckIfLastCompletedLevel(level);
        EXPECT_EQ(store().GetInt(game::keys::kLastCompletedLevel), after) << before << " then " << level;
    }
}

}  // namespace

// A level played as a player plays it, from the first swap to its end: every turn a swap the
// move finder offers, dragged on the screen; then the cat donation mode, and the result kept.
#include <gtest/gtest.h>

#include <vector>

#include "board/match3.h"
#include "board/move_finder.h"
#include "board/score_manager.h"
#include "flow/game_manager.h"
#include "harness/game_harness.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "progress/saved_keys.h"

namespace {

TEST(WholeLevel, PlayedToItsEndKeepsTheBestTheStarsAndTheLevelCompleted) {
    harness::HarnessConfig config;
    config.level = "1-1";
    config.seed = 5;
    harness::GameHarness game(config);
    ASSERT_TRUE(game.started()) << game.error();
    game.engine().SetRenderer(nullptr);  // nothing to look at: a minute of play, undrawn
    game.Step(2);
    plat::ViewObject* o = game.engine().FindWithTag("Match3");
    ASSERT_NE(o, nullptr);
    game::Match3& board = *o->GetComponent<game::Match3>();

    std::vector<game::Move> moves;
    int swaps = 0;
    for (int frame = 0; !board.levelOver(); ++frame) {
        ASSERT_LT(frame, 60 * 600) << "the level did not end";
        if (board.turns > 0 && board.IsAtRest()) {
            game::FindMoves(board.board, moves);
            if (!moves.empty() && game.DragCell(moves.front().from, moves.front().to)) {
                ++swaps;
                continue;
            }
        }
        game.Step();
    }
    EXPECT_EQ(board.turns, 0);
    EXPECT_GE(swaps, 25);

    const game::GameManager& level = *game::GameManager::Instance();
    plat::PrefsStore& store = game.store();
    EXPECT_EQ(store.GetInt(game::keys::LevelBestScore("1-1")), board.score);
    const int stars = game::StarsForScore(board.score, {level.star1, level.star2, level.star3});
    EXPECT_EQ(store.GetInt(game::keys::LevelStars("1-1")), stars);
    EXPECT_EQ(store.GetInt(game::keys::kLastCompletedLevel), stars > 0 ? 11 : 0);
}

}  // namespace

// A level played as a player plays it, from the first swap to the results: every turn the swap
// a stuck player's hint would show, dragged on the screen; then the cat donation mode, the result
// kept and credited, and the results' play button that starts the level again for a heart.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board/match3.h"
#include "board/move_finder.h"
#include "board/score_manager.h"
#include "flow/game_manager.h"
#include "harness/game_harness.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/text_label.h"
#include "progress/saved_keys.h"

namespace {

TEST(WholeLevel, PlayedToTheResultsKeepsTheBestTheStarsTheLevelAndTheCoins) {
    harness::HarnessConfig config;
    config.level = "1-1";
    config.seed = 5;
    harness::GameHarness game(config);
    ASSERT_TRUE(game.started()) << game.error();
    game.engine().SetRenderer(nullptr);  // nothing to look at: a minute of play, undrawn
    game.Step(2);
    game.store().SetInt(game::keys::kHearts, 5);
    game.store().SetInt(game::keys::kStars, 10);  // from other levels
    plat::ViewObject* o = game.engine().FindWithTag("Match3");
    ASSERT_NE(o, nullptr);
    game::Match3& board = *o->GetComponent<game::Match3>();

    std::vector<game::Move> moves;
    int swaps = 0;
    for (int frame = 0; !board.levelOver(); ++frame) {
        ASSERT_LT(frame, 60 * 600) << "the level did not end";
        if (board.turns > 0 && board.IsAtRest()) {
            // The move the hint would show: one that leaves a bomb where there is one.
            const std::optional<game::Move> move = game::HintMove(board.board, moves);
            if (move && game.DragCell(move->from, move->to)) {
                ++swaps;
                continue;
            }
        }
        game.Step();
    }
    const game::GameManager& level = *game::GameManager::Instance();
    EXPECT_EQ(board.turns, 0);
    EXPECT_GE(swaps, level.turns);

    plat::PrefsStore& store = game.store();
    EXPECT_EQ(store.GetInt(game::keys::LevelBestScore("1-1")), board.score);
    const int stars = game::StarsForScore(board.score, {level.star1, level.star2, level.star3});
    EXPECT_EQ(store.GetInt(game::keys::LevelStars("1-1")), stars);
    EXPECT_EQ(store.GetInt(game::keys::kLastCompletedLevel), stars > 0 ? 11 : 0);
    EXPECT_EQ(store.GetInt(game::keys::kStars), 10 + stars);
    EXPECT_GT(board.coinsCollected, 0);
    EXPECT_EQ(store.GetInt(game::keys::kCoins), board.coinsCollected);
    ASSERT_GT(stars, 0) << "this seed's play wins the level";

    game.StepSeconds(0.5);  // the results appear
    plat::ViewObject* score = game.Find("MainUI/GameOverScreen/Panel/Score");
    ASSERT_TRUE(score && score->activeInHierarchy());
    EXPECT_EQ(score->GetComponent<plat::TextLabel>()->text(), std::to_string(board.score));
    ASSERT_TRUE(game.Tap("MainUI/GameOverScreen/Panel/PlayButton"));
    game.Step(3);
    EXPECT_EQ(store.GetInt(game::keys::kHearts), 4);
    plat::ViewObject* again = game.engine().FindWithTag("Match3");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetComponent<game::Match3>(), &board) << "a fresh board";
}

}  // namespace

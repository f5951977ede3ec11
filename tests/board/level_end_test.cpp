// The end of a level on the board: coins on new pieces and what a cleared coin pays, the cat
// donation mode's passes, their order and their end, a bomb that can never reach a piece, the
// last move played with long frames, the kitten's flight, and a level scene with no level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "board/dancing_kitten.h"
#include "board/match3.h"
#include "board/move_fixture.h"
#include "board/node_piece.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/text_label.h"
#include "progress/saved_keys.h"
#include "ui/ui_manager.h"

namespace {

using boardtest::FillerRows;
using boardtest::MoveFixture;
using boardtest::Rows;
using boardtest::With;
using game::NodePiece;
using game::Point;

constexpr int kHorizontal = 2;
constexpr int kVertical = 3;

// Kind 3 at (2, 5) and (3, 5) and at (4, 6): dragging (4, 6) up onto (4, 5) makes one line of
// three, (2, 5) to (4, 5), and nothing else on the filler.
const Point kSwapFrom{4, 6};
const Point kSwapTo{4, 5};
Rows WithLastSwap(Rows rows) { return With(std::move(rows), {{{2, 5}, '3'}, {{3, 5}, '3'}, {{4, 6}, '3'}}); }

std::string Where(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

class LevelEnd : public MoveFixture {
protected:
    // The board as the rows say, with one turn left for the swap that spends it.
    void SetUpLastTurn(const Rows& rows) {
        SetBoard(WithLastSwap(rows));
        board().turns = 1;
    }
    void SwapLastTurn() {
        DragCell(kSwapFrom, kSwapTo);
        ASSERT_TRUE(StepUntil([this] { return board().turns == 0; }, 1.0)) << "the last swap made its line";
    }
    void PlayLastTurn(const Rows& rows) {
        SetUpLastTurn(rows);
        SwapLastTurn();
    }
    bool LevelOver(double maxSeconds = 60.0) {
        return StepUntil([this] { return board().levelOver(); }, maxSeconds);
    }
    plat::ViewObject& kitten() { return *board().views.dancingKitten; }
    int saved(const std::string& key) { return game().store().GetInt(key); }
    int savedBest() { return saved(game::keys::LevelBestScore(board().levelID)); }
    std::string Label(const std::string& path) {
        plat::ViewObject* o = game().Find(path);
        return o && o->activeInHierarchy() ? o->GetComponent<plat::TextLabel>()->text() : "<not shown>";
    }
    game::UIManager& ui() { return *game::UIManager::Instance(); }
};

// ---------------------------------------------------------------- coins

TEST_F(LevelEnd, EveryFiftiethNewPieceFromTheTwentyFifthCarriesACoin) {
    board().coinPieceRate = 50;
    board().coinPieceCount = 25;
    std::vector<int> withCoin;
    for (int piece = 1; piece <= 130; ++piece) {
        if (board().CheckForCoinCount()) withCoin.push_back(piece);
    }
    EXPECT_EQ(withCoin, (std::vector<int>{25, 75, 125}));
}

TEST_F(LevelEnd, ACoinOnAClearedPiecePaysOnceAndGoesWithIt) {
    // A ready-made line of kind 3 in row 5; the middle piece carries a coin.
    SetBoard(With(FillerRows(), {{{2, 5}, '3'}, {{3, 5}, '3'}, {{4, 5}, '3'}}));
    NodePiece* carrier = PieceAt({3, 5});
    carrier->InitializeCoin();
    game().Step();
    ASSERT_NE(carrier->viewObject().Find("Coin"), nullptr) << "the coin stands on the piece's own view";

    game().store().SetInt(game::keys::kCoins, 40);
    Tap({3, 5});
    EXPECT_EQ(board().coinsCollected, 1);
    EXPECT_TRUE(audio().coin.IsPlaying());
    EXPECT_FALSE(carrier->hasCoin);
    EXPECT_EQ(saved(game::keys::kCoins), 41);
    EXPECT_EQ(saved(game::keys::kTotalCoins), 1);
    EXPECT_EQ(Label("MainUI/TopBar/Coins/Label"), "+ 1");
    ASSERT_TRUE(FinishMove());
    EXPECT_EQ(board().coinsCollected, 1) << "paid once";
    EXPECT_EQ(saved(game::keys::kCoins), 41);
    game().StepSeconds(2.0);
    EXPECT_EQ(Label("MainUI/TopBar/Coins/Label"), "41") << "then the total";
    // The three cleared views came back as the refill: none of them shows a coin.
    std::vector<NodePiece*> views;
    board().views.gameBoard->GetComponentsInChildren(views);
    for (NodePiece* piece : views) {
        EXPECT_FALSE(piece->hasCoin) << piece->viewObject().name();
        EXPECT_EQ(piece->viewObject().Find("Coin"), nullptr) << piece->viewObject().name();
    }
}

// ---------------------------------------------------------------- the cat donation mode

TEST_F(LevelEnd, TheLastTurnWithNoBombEndsTheLevelOnceItsMoveHasScored) {
    const int before = board().score;
    ASSERT_NO_FATAL_FAILURE(PlayLastTurn(FillerRows()));
    bool kittenShown = false, songPlayed = false;
    ASSERT_TRUE(StepUntil([&] {
        kittenShown |= kitten().activeSelf();
        songPlayed |= audio().music.Clip() == audio().kittenDanceSong;
        return board().levelOver();
    }, 60.0));
    EXPECT_GT(board().score, before) << "the last move scored";
    EXPECT_EQ(savedBest(), board().score);
    EXPECT_FALSE(kittenShown);
    EXPECT_FALSE(songPlayed);
    EXPECT_EQ(board().bombsSetOffAtEnd, 0);

    // The results, over the board that goes on running behind them.
    EXPECT_EQ(Label("MainUI/GameOverScreen/Panel/Score"), std::to_string(board().score));
    EXPECT_EQ(Label("MainUI/GameOverScreen/Panel/Record"), "Personal Record!");
    EXPECT_EQ(game().engine().timeScale(), 1.0f);
    ASSERT_EQ(ui().activePopUps.size(), 1u);
    EXPECT_EQ(ui().activePopUps.back(), ui().gameOverScreen);
}

// Whatever calls it again, a level's result is kept, credited and shown once.
TEST_F(LevelEnd, TheResultIsSettledOncePerLevel) {
    board().score = 5000;
    board().GameOver();
    ASSERT_TRUE(board().levelOver());
    EXPECT_EQ(saved(game::keys::kStars), 3);
    board().score = 9000;
    board().GameOver();
    game().Step();
    EXPECT_EQ(saved(game::keys::kStars), 3) << "stars credited once";
    EXPECT_EQ(savedBest(), 5000);
    EXPECT_EQ(ui().activePopUps.size(), 1u);
    EXPECT_EQ(Label("MainUI/GameOverScreen/Panel/Score"), "5000");
}

// The whole end with bombs, as a journal: the mode's sound, the song and the kitten, the bombs
// left column first and top to bottom, a shake apart; then the kitten's goodbye and its leap up
// and to the right, and the level's end on the first frame it is off the screen.
TEST_F(LevelEnd, TheBombsLeftGoOffInOrderWhileTheKittenDancesThenItFliesOffAndTheLevelEnds) {
    const std::vector<Point> bombs = {{5, 2}, {1, 7}, {1, 3}};  // horizontal: none reaches another
    SetUpLastTurn(FillerRows());
    std::vector<NodePiece*> bombPieces;
    for (Point p : bombs) {
        PieceAt(p)->FinishBomb(kHorizontal);
        bombPieces.push_back(PieceAt(p));
    }
    ASSERT_NO_FATAL_FAILURE(SwapLastTurn());

    std::vector<std::string> journal;  // each event the first time it is seen
    std::vector<double> bombTimes;
    auto note = [&](const std::string& event) {
        if (std::find(journal.begin(), journal.end(), event) == journal.end()) journal.push_back(event);
    };
    std::vector<bool> gone(bombs.size(), false);
    std::vector<plat::Vec2> flight;  // the kitten's screen positions, frame by frame of its leap
    int scoreBeforeTheMode = -1;
    ASSERT_TRUE(StepUntil([&] {
        game::AudioManager& a = audio();
        if (board().catDonationModeActive && scoreBeforeTheMode < 0) scoreBeforeTheMode = board().score;
        if (a.catDonationMode.IsPlaying()) note("mode sound");
        if (a.music.Clip() == a.kittenDanceSong) note("dance song");
        if (kitten().activeSelf()) note("kitten dancing");
        for (size_t i = 0; i < bombs.size(); ++i) {
            if (!gone[i] && PieceAt(bombs[i]) != bombPieces[i]) {
                gone[i] = true;
                note("bomb " + Where(bombs[i]));
                bombTimes.push_back(Now());
            }
        }
        plat::Animator* animator = kitten().GetComponentInChildren<plat::Animator>();
        if (kitten().activeSelf() && animator && animator->currentState() == "Dance") {
            const plat::Rect stage = kitten().parent()->rect().localRect();
            const plat::Vec2 at = kitten().rect().localPosition();
            if (at.x < stage.x || at.x > stage.x + stage.width || at.y < stage.y || at.y > stage.y + stage.height) {
                note("kitten off its stage");
            }
        }
        if (kitten().activeSelf() && animator && animator->currentState() == "Wave") note("kitten waves");
        if (a.music.Clip() != a.kittenDanceSong && !journal.empty() && journal.back() == "kitten waves") {
            note("level music");
        }
        if (kitten().activeSelf() && animator && animator->currentState() == "Jump") {
            flight.push_back(kitten().rect().position());
        }
        if (board().levelOver()) {
            note(kitten().activeSelf() ? "level over, kitten still shown" : "level over, kitten gone");
            return true;
        }
        return false;
    }, 60.0));
    const std::vector<std::string> expected = {"mode sound", "dance song", "kitten dancing", "bomb 1,3", "bomb 1,7",
                                               "bomb 5,2"};
    ASSERT_GE(journal.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 6), expected);
    EXPECT_EQ(journal.back(), "level over, kitten gone");
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "kitten off its stage"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "kitten waves"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "level music"), journal.end());
    ASSERT_EQ(bombTimes.size(), 3u);
    for (size_t i = 1; i < bombTimes.size(); ++i) {
        EXPECT_NEAR(bombTimes[i] - bombTimes[i - 1], board().shakeDuration, 1.5 / 60.0) << "bomb " << i;
    }
    EXPECT_GE(board().bombsSetOffAtEnd, 3);
    EXPECT_GE(board().score, scoreBeforeTheMode + 3 * 40) << "each bomb's blast of four scored";

    ASSERT_GE(flight.size(), 3u);
    for (size_t i = 1; i < flight.size(); ++i) {
        EXPECT_GT(flight[i].x, flight[i - 1].x) << "frame " << i << " of the leap";
        EXPECT_GT(flight[i].y, flight[i - 1].y) << "frame " << i << " of the leap";
    }
    // The frame after its position left the screen (past the top), the level was over.
    const plat::Engine& engine = game().engine();
    auto onScreen = [&](plat::Vec2 p) {
        return p.x >= 0 && p.x < engine.screenWidth() && p.y >= 0 && p.y < engine.screenHeight();
    };
    EXPECT_FALSE(onScreen(flight.back()));
    EXPECT_TRUE(onScreen(flight[flight.size() - 2]));
    EXPECT_EQ(savedBest(), board().score);
}

// A vertical bomb in the top left corner over two blocked cells: nothing it could blast can
// ever hold a piece. It goes off all the same, and the level ends.
TEST_F(LevelEnd, ABombThatCanNeverReachAPieceGoesOffAndTheModeEnds) {
    const Rows layout = With(FillerRows(), {{{0, 1}, '#'}, {{0, 2}, '#'}});
    ASSERT_NO_FATAL_FAILURE(StartLevel(layout));
    SetUpLastTurn(layout);
    PieceAt({0, 0})->FinishBomb(kVertical);
    ASSERT_NO_FATAL_FAILURE(SwapLastTurn());
    ASSERT_TRUE(LevelOver()) << "the passes did not end";
    EXPECT_EQ(board().bombsSetOffAtEnd, 1);
    EXPECT_TRUE(game().LogContains("EXCEPTION: 0/-1is not located in board"));
    EXPECT_EQ(savedBest(), board().score);
}

// With frames as long as the frame cap, the last move's combo step and the mode's first look
// at the board fall in the same frame, and so do the end of a pass and the check that adds its
// points: the move and the pass must both score before the counters are reset.
TEST_F(LevelEnd, WithLongFramesTheLastMoveAndThePassScoreBeforeTheyAreReset) {
    const int before = board().score;
    SetUpLastTurn(FillerRows());
    PieceAt({1, 3})->FinishBomb(kHorizontal);
    ASSERT_NO_FATAL_FAILURE(SwapLastTurn());
    int scoreBeforeTheMode = -1;
    for (int frame = 0; frame < 900 && !board().levelOver(); ++frame) {
        game().Step(1, 0.1);
        if (board().catDonationModeActive && scoreBeforeTheMode < 0) scoreBeforeTheMode = board().score;
    }
    ASSERT_TRUE(board().levelOver());
    EXPECT_GE(scoreBeforeTheMode, before + 30) << "the line of three scored";
    EXPECT_GE(board().score, scoreBeforeTheMode + 40) << "the bomb's blast of four scored";
    EXPECT_EQ(savedBest(), board().score);
}

// ---------------------------------------------------------------- no level

TEST(LevelScene, WithNoSelectedLevelTheBoardDoesNotStart) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    game.Step(2);
    ASSERT_TRUE(game.engine().LoadScene("Game"));
    game.Step(3);
    EXPECT_TRUE(game.LogContains("No level is selected: the board does not start"));
    plat::ViewObject* o = game.engine().FindWithTag("Match3");
    ASSERT_NE(o, nullptr);
    game::Match3* board = o->GetComponent<game::Match3>();
    std::vector<NodePiece*> pieces;
    board->views.gameBoard->GetComponentsInChildren(pieces);
    EXPECT_TRUE(pieces.empty());
    board->GameOver();
    EXPECT_FALSE(game.store().HasKey(game::keys::LevelBestScore(""))) << "no result kept";
    EXPECT_FALSE(game.store().HasKey(game::keys::LevelStars("")));
}

}  // namespace

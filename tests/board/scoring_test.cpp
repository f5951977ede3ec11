// The points of a move, added once the board is at rest; combo steps with their pictures and
// sounds; the turns a swap uses; and a swap made while the last move still waits for its score.
#include "board/scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "board/match3.h"
#include "board/move_fixture.h"
#include "board/move_finder.h"
#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "board/score_text.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/view_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "records/board_settings.h"
#include "records/level_data.h"

namespace {

using boardtest::FillerRows;
using boardtest::MoveFixture;
using boardtest::Rows;
using boardtest::With;
using game::NodePiece;
using game::Point;

// ---------------------------------------------------------------- the points of a move

TEST(MovePoints, WeighTheClearedCellsByTheComboInSinglePrecision) {
    struct Case {
        int comboCount, piecesCount, explosionCount, points;
    };
    const Case cases[] = {{1, 3, 0, 30}, {1, 4, 0, 40}, {2, 3, 0, 31}, {2, 6, 0, 62},
                          {3, 9, 0, 99}, {1, 8, 1, 90}, {5, 20, 1, 250}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::MovePoints(10, c.comboCount, c.piecesCount, c.explosionCount), c.points)
            << c.comboCount << " steps, " << c.piecesCount << " cells, " << c.explosionCount << " waves";
    }
}

// At the largest pieceValue and the most turns a content file may give, a level whose every move
// clears ten full boards in ten combo steps still scores exactly; past anything a level can reach,
// the score stays at INT_MAX instead of overflowing.
TEST(MovePoints, TheScoreHoldsAtTheExtremesOfTheContent) {
    const int pieceValue = game::BoardSettings::kMaxPieceValue;
    const int tenBoards = 10 * 96;
    const int move = game::MovePoints(pieceValue, 10, tenBoards, 0);
    EXPECT_EQ(move, 1392000);
    int score = 0;
    for (int turn = 0; turn < game::LevelData::kMaxTurns; ++turn) score = game::AddPoints(score, move);
    EXPECT_EQ(int64_t{score}, int64_t{move} * game::LevelData::kMaxTurns);
    EXPECT_LT(score, INT_MAX);

    EXPECT_EQ(game::MovePoints(pieceValue, INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(game::AddPoints(INT_MAX - 5, 10), INT_MAX);
    EXPECT_EQ(game::AddPoints(score, INT_MAX), INT_MAX);
}

// Dragging the 2 at (0, 11) right completes the column 2 2 2 at (1, 9) to (1, 11). Column 1
// refills with 1, 2, 3 from the bottom up, which lines up with nothing.
const Rows kColumnOfThree = With(FillerRows(), {{{1, 9}, '2'}, {{1, 10}, '2'}, {{0, 11}, '2'}});
const std::vector<int> kColumnRefill = {1, 2, 3};
// Dragging the 4 at (6, 5) up completes the row 4 4 4 at (4, 4) to (6, 4); columns 4 to 6 take
// a new piece each, 1, 2 and 3.
const Rows kBothLines = With(kColumnOfThree, {{{4, 4}, '4'}, {{5, 4}, '4'}, {{6, 5}, '4'}});
const std::vector<int> kRowRefill = {1, 2, 3};

class Scoring : public MoveFixture {
protected:
    plat::ViewObject& ComboPicture() { return *board().views.comboTextObject; }
    plat::ViewObject& SpecialPicture() { return *board().views.specialTextObject; }
    static std::string PictureOf(const plat::ViewObject& o) { return o.GetComponent<plat::Image>()->sprite().name; }
};

TEST_F(Scoring, ALineOfThreeScoresThirtyOnceAtRestWithoutAComboPicture) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(kColumnOfThree));
    ASSERT_NO_FATAL_FAILURE(RefillWith(kColumnRefill));
    game::Match3& b = board();
    DragCell({0, 11}, {1, 11});
    bool pictureShown = false;
    bool scoredBeforeRest = false;
    ASSERT_TRUE(StepUntil([&] {
        pictureShown |= ComboPicture().activeSelf() || SpecialPicture().activeSelf();
        scoredBeforeRest |= b.score != 0 && !b.IsInteractionPossible();
        return b.score != 0;
    }));
    EXPECT_FALSE(scoredBeforeRest);
    EXPECT_EQ(b.score, 30);
    EXPECT_EQ(b.views.scoreText->text(), "SCORE\n30");
    EXPECT_EQ(b.comboCount, 1);
    EXPECT_EQ(b.piecesCount, 3);
    ASSERT_TRUE(FinishMove());
    game().StepSeconds(1.0);
    EXPECT_EQ(b.score, 30) << "scored once";
    EXPECT_FALSE(pictureShown || ComboPicture().activeSelf());
}

TEST_F(Scoring, ACascadeMakesASecondComboStepAndShowsItsPictureUntilTheMoveIsScored) {
    // Column 3's bottom three 3s go; the 2 from (3, 8) then lands beside the 2s at (4, 11) and
    // (5, 11), more than 0.15 s later. The refills (1, 3, 2 into column 3, then 1, 2, 3 into
    // columns 3 to 5) line up with nothing.
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(
        FillerRows(), {{{3, 9}, '3'}, {{3, 10}, '3'}, {{2, 11}, '3'}, {{3, 8}, '2'}, {{4, 11}, '2'}, {{5, 11}, '2'}})));
    ASSERT_NO_FATAL_FAILURE(RefillWith({1, 3, 2, 1, 2, 3}));
    game::Match3& b = board();
    DragCell({2, 11}, {3, 11});
    bool shownEarly = false;
    std::string shown;
    ASSERT_TRUE(StepUntil([&] {
        if (ComboPicture().activeSelf()) {
            shownEarly |= b.comboCount < 2;
            if (shown.empty()) shown = PictureOf(ComboPicture());
        }
        return b.score != 0;
    }));
    EXPECT_FALSE(shownEarly) << "the first step shows no picture";
    EXPECT_EQ(shown, b.views.comboSprites[1].name) << "the second step shows entry 1";
    EXPECT_EQ(b.comboCount, 2);
    EXPECT_EQ(b.piecesCount, 6);
    EXPECT_EQ(b.explosionCount, 0);
    EXPECT_EQ(b.score, 62);
    EXPECT_TRUE(b.IsInteractionPossible());
    EXPECT_TRUE(ComboPicture().activeSelf()) << "the picture stays until the move is scored";

    const game::ScoreText& text = *b.views.comboTextScript;
    ASSERT_TRUE(StepUntil([&] { return !ComboPicture().activeSelf(); }, text.delay + text.destructionTime + 0.1));
    EXPECT_EQ(ComboPicture().GetComponent<plat::Image>()->color(), (plat::Color{1, 1, 1, 1}));
    EXPECT_EQ(b.score, 62);
}

// Steps one after the other, as the clears of one long move would make them, on a board at rest:
// each step's combo check ends at once.
TEST_F(Scoring, EveryThirdStepShowsTheNextSpecialPictureWithItsSoundWhileSoundsLast) {
    game::Match3& b = board();
    game::AudioManager& a = audio();
    a.comboClip.clear();
    for (int i = 0; i < 5; ++i) {
        a.comboClip.push_back(plat::AudioClip::FromSamples("combo sound " + std::to_string(i),
                                                           std::vector<float>(4000, 0.1f), 1, 8000));
    }
    ASSERT_LE(a.comboClip.size(), b.views.specialSprites.size());
    ASSERT_GE(b.views.comboSprites.size(), 10u);
    plat::Log::ClearCaptured();
    for (int step = 1; step <= 18; ++step) {
        b.StartRoutine(b.IncreaseComboCount());
        ASSERT_TRUE(StepUntil([&] { return b.comboCount == step && !b.comboCountOnCooldown && !b.comboActive; }, 1.0));
        const int specials = std::min(step / 3, 5);
        EXPECT_EQ(b.soundCount, specials) << "after step " << step;
        if (step % 3 == 0 && step <= 15) {
            EXPECT_TRUE(SpecialPicture().activeSelf()) << "step " << step;
            EXPECT_EQ(PictureOf(SpecialPicture()), b.views.specialSprites[static_cast<size_t>(specials - 1)].name)
                << "step " << step;
            ASSERT_NE(a.combo.Clip(), nullptr);
            EXPECT_EQ(a.combo.Clip()->Name(), "combo sound " + std::to_string(specials - 1)) << "step " << step;
            EXPECT_TRUE(a.combo.IsPlaying()) << "step " << step;
        }
        if (step == 18) {
            EXPECT_EQ(PictureOf(SpecialPicture()), b.views.specialSprites[4].name) << "no sixth special picture";
            EXPECT_EQ(a.combo.Clip()->Name(), "combo sound 4") << "no sixth combo sound";
        }
        if (step == 1) {
            EXPECT_FALSE(ComboPicture().activeSelf()) << "step 1 has no picture";
        } else {
            EXPECT_TRUE(ComboPicture().activeSelf()) << "step " << step;
            // Steps 2 to 10 show entries 1 to 9, every later step entry 9.
            const size_t entry = static_cast<size_t>(std::min(step - 1, 9));
            EXPECT_EQ(PictureOf(ComboPicture()), b.views.comboSprites[entry].name) << "step " << step;
        }
    }
    EXPECT_EQ(PictureOf(ComboPicture()), b.views.comboSprites[9].name);
    const game::ScoreText& text = *b.views.comboTextScript;
    EXPECT_TRUE(StepUntil([&] { return !ComboPicture().activeSelf(); }, text.delay + text.destructionTime + 0.05))
        << "the last combo check starts the picture's hide countdown";
    EXPECT_EQ(plat::Log::Count("There is no combo sound 5"), 0);
    EXPECT_EQ(b.score, 0) << "a move without cleared cells is worth nothing";
}

// ---------------------------------------------------------------- a swap while the last move waits

TEST_F(Scoring, ASwapMadeWhileTheLastMoveWaitsForItsScoreAddsThatScoreFirst) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(kBothLines));
    std::vector<int> refill = kColumnRefill;
    refill.insert(refill.end(), kRowRefill.begin(), kRowRefill.end());
    ASSERT_NO_FATAL_FAILURE(RefillWith(refill));
    game::Match3& b = board();
    DragCell({0, 11}, {1, 11});
    // Input comes back when the decorations are a second old; the combo check looks only every
    // 0.2 s, so for a few frames it has not seen the rest yet.
    ASSERT_TRUE(StepUntil([&] { return AtRest(); }, 3.0));
    game().Press(CellOnScreen({6, 5}));
    ASSERT_EQ(input().moving, PieceAt({6, 5}));
    game().MoveTo(CellOnScreen({6, 4}));
    ASSERT_TRUE(b.comboActive && b.comboCheck.IsRunning()) << "the first move's combo check still waits";
    ASSERT_EQ(b.score, 0);
    game().Release(CellOnScreen({6, 4}));

    EXPECT_EQ(b.score, 30) << "the first move is scored as the second swap starts";
    EXPECT_FALSE(b.comboCheck.IsRunning());
    EXPECT_FALSE(b.comboActive);
    EXPECT_EQ(b.comboCount, 0);
    EXPECT_EQ(b.piecesCount, 0);
    ASSERT_TRUE(FinishMove());
    EXPECT_EQ(b.piecesCount, 3);
    EXPECT_EQ(b.score, 60) << "both moves, each once";
    EXPECT_EQ(b.views.scoreText->text(), "SCORE\n60");
    EXPECT_EQ(b.turns, 18);
}

// A blast that takes every cell of its line leaves no falling decoration, so input comes back as
// soon as the swapped pieces have arrived, while the move's first combo step still waits.
TEST_F(Scoring, ASwapMadeWhileTheLastMovesComboStepWaitsStillLetsThatMoveScore) {
    // The 2 dragged right from (2, 6) completes the column at (3, 4) to (3, 6) around a radius
    // bomb, whose blast takes the whole line and five more cells. Columns 2 to 4 refill with
    // kinds that line up with nothing.
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {{{3, 4}, '2'}, {{3, 5}, '2'}, {{2, 6}, '2'}})));
    PieceAt({3, 5})->FinishBomb(1);
    ASSERT_NO_FATAL_FAILURE(RefillWith({2, 5, 5, 2, 3, 5, 4, 5, 1}));
    game::Match3& b = board();
    DragCell({2, 6}, {3, 6});
    ASSERT_TRUE(StepUntil([&] { return b.flipped.empty(); }, 2.0));
    ASSERT_EQ(b.piecesCount, 8);
    ASSERT_EQ(b.explosionCount, 1);
    const int firstMove = game::MovePoints(b.pieceValue, 1, 8, 1);
    ASSERT_TRUE(StepUntil([&] { return b.IsInteractionPossible(); }, 0.1));

    // A quick swap far away that makes no line.
    game().Press(CellOnScreen({6, 9}));
    ASSERT_EQ(input().moving, PieceAt({6, 9}));
    game().MoveTo(CellOnScreen({7, 9}));
    ASSERT_TRUE(b.comboCountOnCooldown) << "the first move's combo step still waits";
    game().Release(CellOnScreen({7, 9}));
    ASSERT_TRUE(FinishMove());
    EXPECT_EQ(b.score, firstMove) << "the first move's " << firstMove << " points";
}

// ---------------------------------------------------------------- each move scored once

// Counts the rises of the score while the board plays a move out.
class ScoreRises {
public:
    explicit ScoreRises(const game::Match3& board) : board_(board), last_(board.score) {}
    void Look() {
        if (board_.score != last_) rises_ += 1;
        last_ = board_.score;
    }
    int count() const { return rises_; }

private:
    const game::Match3& board_;
    int last_;
    int rises_ = 0;
};

// The blast of the radius bomb at (3, 5) takes its whole column line and leaves no falling
// decoration, so the board takes input again while the gravity pass still waits; the refill
// then lines up three 2s in row 2, a second combo step of the same move.
TEST_F(Scoring, AMoveWhoseLineABlastClearsAloneIsScoredOnceAfterItsCascade) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {{{3, 4}, '2'}, {{3, 5}, '2'}, {{2, 6}, '2'}})));
    PieceAt({3, 5})->FinishBomb(1);
    ASSERT_NO_FATAL_FAILURE(RefillWith({2, 5, 5, 2, 3, 5, 2, 5, 1}));
    game::Match3& b = board();
    ScoreRises rises(b);
    bool inputWhileGravityWaits = false;
    DragCell({2, 6}, {3, 6});
    ASSERT_TRUE(StepUntil([&] {
        rises.Look();
        inputWhileGravityWaits |= b.IsInteractionPossible() && b.gravityPending;
        return b.comboCount >= 2 && !b.comboActive && b.IsAtRest();
    }));
    ASSERT_TRUE(inputWhileGravityWaits) << "the board must look at rest before its gravity pass";
    ASSERT_TRUE(FinishMove());
    rises.Look();
    EXPECT_EQ(rises.count(), 1);
    EXPECT_EQ(b.score, b.PointsOfMove()) << "the whole move, once";
}

// Moves auto-played on a board kept at a dozen bombs, where blasts often clear lines alone. A
// small window: the test plays many moves and draws every frame.
class AutoPlayedMoves : public MoveFixture {
protected:
    AutoPlayedMoves() : MoveFixture(SmallWindow()) {}
    static harness::HarnessConfig SmallWindow() {
        harness::HarnessConfig config;
        config.width = 90;
        config.height = 160;
        return config;
    }
    int BombCount() {
        int bombs = 0;
        for (int x = 0; x < game::BoardGrid::kWidth; ++x) {
            for (int y = 0; y < game::BoardGrid::kHeight; ++y) {
                NodePiece* piece = PieceAt({x, y});
                bombs += piece && piece->isBomb ? 1 : 0;
            }
        }
        return bombs;
    }
};

TEST_F(AutoPlayedMoves, NoMoveIsScoredTwice) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(FillerRows(), 1000));
    game::Match3& b = board();
    plat::Rng policy(20261224);
    std::vector<game::Move> moves;
    const int kMoves = 80;
    int scoredMoves = 0;
    for (int m = 0; m < kMoves; ++m) {
        ASSERT_TRUE(FinishMove(30.0)) << "move " << m;
        ASSERT_TRUE(StepUntil([&] { return game::HasMove(b.board); }, 2.0)) << "reshuffled";
        while (BombCount() < 12) {
            NodePiece* piece = PieceAt({policy.Range(0, 8), policy.Range(0, 12)});
            if (piece && !piece->isBomb) piece->FinishBomb(policy.Range(1, 5));
        }
        game::FindMoves(b.board, moves);
        const game::Move move = moves[static_cast<size_t>(policy.Range(0, static_cast<int>(moves.size())))];
        const int before = b.score;
        ScoreRises rises(b);
        DragCell(move.from, move.to);
        ASSERT_TRUE(StepUntil([&] {
            rises.Look();
            return AtRest() && !b.comboCountOnCooldown && !b.comboActive;
        }, 30.0)) << "move " << m;
        EXPECT_LE(rises.count(), 1) << "move " << m;
        EXPECT_EQ(b.score - before, b.PointsOfMove()) << "move " << m;
        scoredMoves += rises.count();
    }
    EXPECT_GT(scoredMoves, kMoves / 2) << "most moves make a line";
}

// ---------------------------------------------------------------- turns

struct TurnCase {
    const char* name;
    Rows rows;
    Point from, to;
    int turnsLeft;
    bool nextPressTaken;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class LastTurn : public MoveFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(LastTurn, IsUsedOnlyByASwapThatMakesALine) {
    const TurnCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartLevel(FillerRows(), 1));
    ASSERT_EQ(board().turns, 1);
    ASSERT_NO_FATAL_FAILURE(SetBoard(c.rows));
    ASSERT_NO_FATAL_FAILURE(RefillWith(kColumnRefill));
    DragCell(c.from, c.to);
    ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));
    EXPECT_EQ(board().turns, c.turnsLeft);
    EXPECT_EQ(board().views.turnsText->text(), std::to_string(c.turnsLeft));
    ASSERT_TRUE(FinishMove());
    EXPECT_EQ(board().turns, c.turnsLeft);

    NodePiece* piece = PieceAt({5, 2});
    game().Press(CellOnScreen({5, 2}));
    EXPECT_EQ(input().moving, c.nextPressTaken ? piece : nullptr);
    game().MoveTo(CellOnScreen({5, 3}));
    game().Release(CellOnScreen({5, 3}));
    EXPECT_EQ(board().flipped.empty(), !c.nextPressTaken) << "a swap only while turns are left";
}

INSTANTIATE_TEST_SUITE_P(
    Turns, LastTurn,
    ::testing::Values(TurnCase{"ALineShowsZeroAndRefusesFurtherSwaps", kColumnOfThree, {0, 11}, {1, 11}, 0, false},
                      TurnCase{"ASwapThatComesBackKeepsIt", FillerRows(), {3, 5}, {4, 5}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// What the board does once pieces arrive: clears with their falling decorations, the bomb a line
// of four leaves, the gravity pass and its timing, the refill from above and chain reactions.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio_manager.h"
#include "board/board_fixture.h"
#include "board/killed_piece.h"
#include "board/match3.h"
#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"
#include "platform/ui/animator.h"

namespace {

using boardtest::BoardFixture;
using boardtest::FillerRows;
using boardtest::Rows;
using boardtest::With;
using game::NodePiece;
using game::Point;
using plat::Vec2;

// A ready-made column of three 3s at (3, 5), (3, 6), (3, 7): it goes as soon as one of them arrives.
const Rows kReadyLine = With(FillerRows(), {{{3, 5}, '3'}, {{3, 6}, '3'}, {{3, 7}, '3'}});

class Settling : public BoardFixture {
protected:
    // Presses a piece and lets go at once: it goes home, arrives and is settled in that frame.
    void Tap(Point cell) {
        game().Press(CellOnScreen(cell));
        ASSERT_EQ(input().moving, PieceAt(cell));
        game().Release(CellOnScreen(cell));
    }
};

// ---------------------------------------------------------------- clears and decorations

TEST_F(Settling, AClearLeavesADecorationPerCellThatJumpsFallsOffTheScreenAndIsReused) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(kReadyLine));
    ASSERT_NO_FATAL_FAILURE(Tap({3, 6}));
    game::Match3& b = board();
    EXPECT_EQ(ValueAt({3, 5}), 0);
    EXPECT_EQ(ValueAt({3, 6}), 0);
    EXPECT_EQ(ValueAt({3, 7}), 0);
    EXPECT_EQ(b.turns, 20) << "a line made without a swap costs no turn";
    EXPECT_EQ(b.piecesCount, 3);
    ASSERT_EQ(b.killed.size(), 3u);
    std::vector<Vec2> starts;
    for (game::KilledPiece* k : b.killed) {
        EXPECT_TRUE(k->falling);
        EXPECT_FALSE(k->inactive);
        EXPECT_EQ(k->img->sprite().name, "piece3");
        EXPECT_EQ(k->viewObject().parent(), b.views.killedBoard.get());
        starts.push_back(k->rect->anchoredPosition());
    }
    for (int y : {5, 6, 7}) {
        // In the same board units as the pieces: on the cell's centre on the screen too.
        Vec2 centre = CellOnScreen({3, y});
        bool found = std::any_of(b.killed.begin(), b.killed.end(), [&](game::KilledPiece* k) {
            return Vec2::Distance(k->rect->LocalToWorld().Apply(k->rect->localRect().Center()), centre) < 3;
        });
        EXPECT_TRUE(found) << "a decoration starts on (3, " << y << ")";
    }
    game().StepSeconds(0.1);
    for (size_t i = 0; i < b.killed.size(); ++i) {
        EXPECT_GT(b.killed[i]->rect->anchoredPosition().y, starts[i].y) << "it jumps up first";
    }
    auto landed = [&] { return std::none_of(b.killed.begin(), b.killed.end(), [](auto* k) { return k->falling; }); };
    ASSERT_TRUE(StepUntil(landed, 5.0));
    for (game::KilledPiece* k : b.killed) {
        EXPECT_LT(k->rect->position().y, -64.0f) << "it fell off the bottom of the screen";
        EXPECT_TRUE(k->viewObject().activeSelf()) << "and simply stops there";
    }

    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(SetBoard(kReadyLine));
    std::vector<game::KilledPiece*> before = b.killed;
    ASSERT_NO_FATAL_FAILURE(Tap({3, 5}));
    EXPECT_EQ(b.killed, before) << "the next clear reuses the decorations";
    for (game::KilledPiece* k : b.killed) EXPECT_TRUE(k->falling);
}

// Mid-cascade the board must show what is left: a cleared piece is drawn behind the live ones,
// see-through from the start, and shrinks and fades to nothing long before it leaves the screen.
TEST_F(Settling, AClearedPieceShrinksAndFadesBehindTheLivePieces) {
    game::Match3& b = board();
    ASSERT_EQ(b.views.killedBoard->parent(), b.views.gameBoard->parent());
    EXPECT_LT(b.views.killedBoard->siblingIndex(), b.views.gameBoard->siblingIndex()) << "drawn first, so behind";
    ASSERT_NO_FATAL_FAILURE(SetBoard(kReadyLine));
    ASSERT_NO_FATAL_FAILURE(Tap({3, 6}));
    ASSERT_FALSE(b.killed.empty());
    const game::KilledPiece& k = *b.killed.front();
    float lastAlpha = k.img->color().a, lastScale = k.rect->localScale().x;
    EXPECT_LT(lastAlpha, 1.0f);
    for (int frame = 0; frame < 60; ++frame) {
        game().Step();
        EXPECT_LE(k.img->color().a, lastAlpha);
        EXPECT_LE(k.rect->localScale().x, lastScale);
        lastAlpha = k.img->color().a;
        lastScale = k.rect->localScale().x;
    }
    EXPECT_EQ(lastAlpha, 0.0f) << "gone from sight within a second";
    EXPECT_LT(lastScale, 0.5f);
    EXPECT_TRUE(k.falling) << "while it still flies";

    ASSERT_TRUE(StepUntil([&] { return !k.falling; }, 5.0));
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(SetBoard(kReadyLine));
    ASSERT_NO_FATAL_FAILURE(Tap({3, 6}));
    ASSERT_TRUE(b.killed.front()->falling) << "reused";
    EXPECT_GT(b.killed.front()->rect->localScale().x, 0.95f) << "a reused decoration starts afresh";
    EXPECT_GT(b.killed.front()->img->color().a, 0.5f);
}

TEST_F(Settling, RefusesInputForOneSecondAfterAClearWhileTheDecorationsAreActive) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(kReadyLine));
    ASSERT_NO_FATAL_FAILURE(Tap({3, 7}));
    const double cleared = Now();
    ASSERT_EQ(board().killed.size(), 3u);
    ASSERT_TRUE(StepUntil([&] { return Now() - cleared >= 0.93; }));
    for (game::KilledPiece* k : board().killed) EXPECT_FALSE(k->inactive);
    EXPECT_FALSE(board().IsInteractionPossible());
    game().Press(CellOnScreen({6, 9}));
    EXPECT_EQ(input().moving, nullptr) << "refused " << Now() - cleared << " s after the clear";
    game().Release(CellOnScreen({6, 9}));
    ASSERT_TRUE(StepUntil([&] { return Now() - cleared >= 1.0 - 1e-9; }));
    for (game::KilledPiece* k : board().killed) {
        EXPECT_TRUE(k->inactive);
        // Still flying over the board, but never in the way of a press.
        plat::ViewObject* hit =
            game().engine().HitTest(k->rect->LocalToWorld().Apply(k->rect->localRect().Center()));
        EXPECT_TRUE(!hit || !hit->GetComponent<game::KilledPiece>());
    }
    ASSERT_TRUE(Settle());
    game().Press(CellOnScreen({6, 9}));
    EXPECT_EQ(input().moving, PieceAt({6, 9}));
    game().Release(CellOnScreen({6, 9}));
}

TEST_F(Settling, ASwapMakingALineOfFourLeavesTheSwappedPieceAsABomb) {
    // Dragging the 1 at (3, 6) up fills the gap of 1 _ 1 1 in row 5.
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {{{2, 5}, '1'}, {{4, 5}, '1'}, {{3, 6}, '1'}})));
    NodePiece* dragged = PieceAt({3, 6});
    DragCell({3, 6}, {3, 5});
    ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));
    EXPECT_EQ(PieceAt({3, 5}), dragged);
    EXPECT_TRUE(dragged->isBomb);
    EXPECT_FALSE(dragged->isPreparedBomb);
    EXPECT_TRUE(dragged->viewObject().activeSelf());
    EXPECT_EQ(ValueAt({3, 5}), 1) << "a bomb keeps its kind";
    EXPECT_EQ(dragged->img->sprite().name.rfind("bomb", 0), 0u) << dragged->img->sprite().name;
    for (Point p : {Point{2, 5}, Point{4, 5}, Point{5, 5}}) EXPECT_EQ(ValueAt(p), 0) << p.x << ", " << p.y;
    EXPECT_EQ(board().piecesCount, 3);
    EXPECT_EQ(board().turns, 19);
    EXPECT_TRUE(audio().matchTier2.IsPlaying());
    EXPECT_FALSE(audio().match.IsPlaying());
    game().Step(2);
    auto* animator = dragged->viewObject().GetComponentInChildren<plat::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "Pulsate");
}

// ---------------------------------------------------------------- gravity and refill

TEST_F(Settling, AColumnWhoseBottomThreeClearDropsThreeRowsAndRefillsFromAboveTheBoard) {
    // The 3 at (2, 11) goes right under the two 3s at (3, 9) and (3, 10).
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {{{3, 9}, '3'}, {{3, 10}, '3'}, {{2, 11}, '3'}})));
    const int views = PieceViewCount();
    std::vector<NodePiece*> above;
    for (int y = 0; y <= 8; ++y) above.push_back(PieceAt({3, y}));
    DragCell({2, 11}, {3, 11});
    ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));
    for (int y : {9, 10, 11}) EXPECT_EQ(ValueAt({3, y}), 0);
    std::vector<NodePiece*> cleared = board().dead;
    ASSERT_EQ(cleared.size(), 3u);

    ASSERT_TRUE(StepUntil([&] { return !board().gravityPending; }, 2.0));
    for (int y = 0; y <= 8; ++y) {
        NodePiece* piece = PieceAt({3, y + 3});
        EXPECT_EQ(piece, above[static_cast<size_t>(y)]) << "the piece of (3, " << y << ") drops three rows";
        EXPECT_EQ(piece->pos, NodePiece::CellCentre({3, y + 3}));
    }
    for (int y = 0; y <= 2; ++y) {
        NodePiece* fresh = PieceAt({3, y});
        ASSERT_NE(fresh, nullptr);
        // Rows are filled from the bottom up, each with the first view of the dead pool.
        EXPECT_EQ(fresh, cleared[static_cast<size_t>(2 - y)]) << "taken from the front of the dead pool";
        EXPECT_TRUE(fresh->viewObject().activeSelf());
        EXPECT_GE(fresh->value, 1);
        EXPECT_EQ(ValueAt({3, y}), fresh->value);
        EXPECT_EQ(fresh->img->sprite().name, "piece" + std::to_string(fresh->value));
        // (3, 2) starts at row -1, (3, 1) at row -2, (3, 0) at row -3.
        EXPECT_EQ(fresh->viewObject().rect().anchoredPosition(), NodePiece::CellCentre({3, y - 3}));
    }
    EXPECT_TRUE(board().dead.empty());
    EXPECT_EQ(board().fills[3], 3);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 12; ++y) EXPECT_GT(ValueAt({x, y}), 0) << "one pass fills every cell";
    }

    ASSERT_TRUE(Settle());
    EXPECT_EQ(PieceViewCount(), views) << "no piece view is made while the pool has enough";
    EXPECT_EQ(board().fills[3], 0);
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(PieceAt({3, y})->viewObject().rect().anchoredPosition(), NodePiece::CellCentre({3, y}));
    }
}

TEST_F(Settling, AnEmptyCellUnderABlockIsRefilledFromAboveTheBoard) {
    const Rows rows = With(FillerRows(), {{{4, 5}, '#'}, {{4, 6}, '0'}});
    ASSERT_NO_FATAL_FAILURE(StartLevel(rows));
    ASSERT_NO_FATAL_FAILURE(SetBoard(rows));
    std::vector<NodePiece*> overBlock;
    for (int y = 0; y <= 4; ++y) overBlock.push_back(PieceAt({4, y}));
    ASSERT_NO_FATAL_FAILURE(Tap({1, 9}));  // any arrival arms the gravity pass
    ASSERT_TRUE(StepUntil([&] { return !board().gravityPending; }, 1.0));
    NodePiece* fresh = PieceAt({4, 6});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->viewObject().rect().anchoredPosition(), NodePiece::CellCentre({4, -1}));
    EXPECT_EQ(fresh->pos, NodePiece::CellCentre({4, 6}));
    for (int y = 0; y <= 4; ++y) {
        EXPECT_EQ(PieceAt({4, y}), overBlock[static_cast<size_t>(y)]) << "the pieces over the block stay";
        EXPECT_EQ(std::count(board().update.begin(), board().update.end(), overBlock[static_cast<size_t>(y)]), 0);
    }
    ASSERT_TRUE(Settle());
    EXPECT_GT(ValueAt({4, 6}), 0);
    EXPECT_EQ(ValueAt({4, 5}), -1);
}

TEST_F(Settling, ALineMadeByTheRefillIsClearedWithoutATurn) {
    // After the bottom of column 3 clears, the 2 from (3, 8) lands beside the 2s at (4, 11) and (5, 11).
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(
        FillerRows(), {{{3, 9}, '3'}, {{3, 10}, '3'}, {{2, 11}, '3'}, {{3, 8}, '2'}, {{4, 11}, '2'}, {{5, 11}, '2'}})));
    NodePiece* right = PieceAt({4, 11});
    DragCell({2, 11}, {3, 11});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board().turns, 19);
    EXPECT_GE(board().piecesCount, 6);
    EXPECT_NE(PieceAt({4, 11}), right);
}

// The gravity pass waits gravityCoolDown of game time after the last arrival, half as long again
// when a bomb went off in the frame of that arrival, and every arrival starts the wait afresh.
struct CoolDownCase {
    const char* name;
    Rows rows;
    bool bomb;            // the piece at (3, 7) is a radius bomb
    double laterArrival;  // seconds after the first tap, a second tap elsewhere; 0 for none
    double expected;      // in units of gravityCoolDown, from the last arrival
};

void PrintTo(const CoolDownCase& c, std::ostream* os) { *os << c.name; }

class CoolDowns : public Settling, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(CoolDowns, TimeTheGravityPassFromTheLastArrival) {
    const CoolDownCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SetBoard(c.rows));
    if (c.bomb) PieceAt({3, 7})->FinishBomb(1);
    const double g = board().gravityCoolDown;
    ASSERT_GT(g, 0.0);
    ASSERT_NO_FATAL_FAILURE(Tap({3, 6}));
    double last = Now();
    ASSERT_TRUE(board().gravityPending);
    if (c.laterArrival > 0) {
        ASSERT_TRUE(StepUntil([&] { return Now() - last >= c.laterArrival; }));
        ASSERT_TRUE(board().gravityPending);
        ASSERT_NO_FATAL_FAILURE(Tap({6, 9}));
        last = Now();
    }
    ASSERT_TRUE(StepUntil([&] { return !board().gravityPending; }, 2.0));
    const double waited = Now() - last;
    EXPECT_GE(waited, c.expected * g - 1e-6);
    EXPECT_LT(waited, c.expected * g + harness::kFrameSeconds + 1e-6);
}

const Rows kEmptyCell = With(FillerRows(), {5, 2}, '0');

INSTANTIATE_TEST_SUITE_P(
    Gravity, CoolDowns,
    ::testing::Values(CoolDownCase{"AfterAnArrivalWithoutALine", kEmptyCell, false, 0, 1.0},
                      CoolDownCase{"AfterAClear", kReadyLine, false, 0, 1.0},
                      CoolDownCase{"AfterABombWentOff", kReadyLine, true, 0, 1.5},
                      CoolDownCase{"RestartedByALaterArrival", kEmptyCell, false, 0.1, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The player's drags: which neighbour a drag picks at every window size, a press that ends
// without a release, when a press is refused, and what a swap costs depending on the lines it
// makes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "audio/audio_manager.h"
#include "board/board_fixture.h"
#include "board/match3.h"
#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"
#include "platform/ui/text_label.h"

namespace {

using boardtest::BoardFixture;
using boardtest::FillerRows;
using boardtest::Rows;
using boardtest::With;
using game::NodePiece;
using game::Point;
using plat::Vec2;

// Drives drags through the harness's pointer and follows each from press to rest. A press sets
// `input().moving`, a release swaps the two cells at once and leaves the pair in `flipped`, and
// the pieces then travel while they are in the board's `update` list. The first arrival decides
// the swap: without a line it is undone, with one it clears pieces and uses a turn. Tests
// therefore read the board straight after the release, again when `flipped` empties, and once more
// after settling. This helper tells whether a piece is still in the `update` list.
bool Moving(game::Match3& board, NodePiece* piece) {
    return std::find(board.update.begin(), board.update.end(), piece) != board.update.end();
}

// ---------------------------------------------------------------- which neighbour a drag picks

struct DragCase {
    const char* name;
    // Rows are indexed by y and characters by x; a '#' makes a blocked cell and a '0' an empty
    // one.
    Rows rows;
    Point from;
    Vec2 units;                   // the pointer's way from the cell's centre, canvas units, y up
    // Empty does not mean that the piece stays still: at an edge, a blocked cell or an empty one
    // it still leans, but the drop swaps nothing.
    std::optional<Point> partner;  // the cell swapped with, if any
    Vec2 lean;                    // where the held piece leans, board units from its cell's centre
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class Drags : public BoardFixture, public ::testing::WithParamInterface<DragCase> {};

// On the filler board no swap makes a line, so every swap comes back with the no-match sound and
// every other drop simply slides the piece home; neither costs a turn.
TEST_P(Drags, LeanTowardsTheChosenNeighbourAndSwapOnlyWithAPieceThere) {
    const DragCase& c = GetParam();
    // Rows with a blocked cell first start a level of their own; the other cases lay their rows on
    // the level the fixture already runs.
    if (std::any_of(c.rows.begin(), c.rows.end(), [](const std::string& r) { return r.find('#') != r.npos; })) {
        ASSERT_NO_FATAL_FAILURE(StartLevel(c.rows));
    }
    ASSERT_NO_FATAL_FAILURE(SetBoard(c.rows));
    // Pieces and kinds are noted before the drag, since after the release the same cells hold the
    // other piece and could not serve as the expected values.
    NodePiece* dragged = PieceAt(c.from);
    const int kind = ValueAt(c.from);
    NodePiece* partner = c.partner ? PieceAt(*c.partner) : nullptr;
    const int partnerKind = c.partner ? ValueAt(*c.partner) : 0;
    const Vec2 centre = NodePiece::CellCentre(c.from);

    Vec2 start = CellOnScreen(c.from);
    // Canvas units become window pixels here, so a case means the same drag at any window size: at
    // a scale of 0.5, 40 units would be 20 pixels.
    const Vec2 way = c.units * game().engine().canvasScale();
    game().Press(start);
    ASSERT_EQ(input().moving, dragged);
    game().MoveTo(start + way);
    // The lean is approached over several frames; 40 of them, about two thirds of a second, bring
    // it to within 0.1 of its final place.
    game().Step(40);
    Vec2 leaned = dragged->viewObject().rect().anchoredPosition() - centre;
    EXPECT_NEAR(leaned.x, c.lean.x, 0.1);
    EXPECT_NEAR(leaned.y, c.lean.y, 0.1);
    EXPECT_EQ(ValueAt(c.from), kind) << "nothing is swapped while the piece is held";

    game().Release(start + way);
    EXPECT_EQ(input().moving, nullptr);
    if (c.partner) {
        // No frame is stepped after the release: the cells change hands at once, while the pieces
        // have yet to travel.
        EXPECT_EQ(PieceAt(*c.partner), dragged);
        EXPECT_EQ(PieceAt(c.from), partner);
        // The view's name carries its cell's coordinates and has to follow the piece into the new
        // cell.
        EXPECT_EQ(dragged->viewObject().name(),
                  "Node [" + std::to_string(c.partner->x) + ", " + std::to_string(c.partner->y) + "]");
        EXPECT_EQ(ValueAt(*c.partner), kind);
        EXPECT_EQ(ValueAt(c.from), partnerKind);
        EXPECT_EQ(board().flipped.size(), 1u);
    } else {
        EXPECT_EQ(PieceAt(c.from), dragged);
        EXPECT_TRUE(board().flipped.empty());
        // A piece leaning out of its cell slides back; one still in place arrives at once.
        if (c.lean.Length() > 0) {
            EXPECT_TRUE(Moving(board(), dragged)) << "the piece slides back into its cell";
        }
    }

    bool noMatch = false;
    // The sound is sampled on every frame and remembered, because it may have ended by the time
    // the board is at rest.
    ASSERT_TRUE(StepUntil([&] {
        noMatch |= audio().noMatch.IsPlaying();
        return AtRest();
    }));
    EXPECT_EQ(noMatch, c.partner.has_value());
    // A swap that made no line has been undone by now, so the same checks hold whether or not
    // there was a partner.
    EXPECT_EQ(PieceAt(c.from), dragged);
    EXPECT_EQ(ValueAt(c.from), kind);
    EXPECT_EQ(dragged->viewObject().rect().anchoredPosition(), centre);
    if (c.partner) {
        EXPECT_EQ(PieceAt(*c.partner), partner);
        EXPECT_EQ(ValueAt(*c.partner), partnerKind);
    }
    EXPECT_EQ(board().turns, 20);
    EXPECT_TRUE(board().flipped.empty());
}

// A drag counts once it is longer than 32 units, and the longer axis picks the neighbour. (22, 22)
// is only about 31.1 long; (45, 45) is about 63.6 long, but neither axis wins, so nothing leans.
// (40, 39) goes sideways by one unit. The lean is 16 however far the pointer goes, as the 250 unit
// drag shows. An upward drag has a positive y yet leads to the smaller row number, from (3, 5) to
// (3, 4).
INSTANTIATE_TEST_SUITE_P(
    Pointer, Drags,
    ::testing::Values(
        DragCase{"ThirtyTwoUnitsRight", FillerRows(), {3, 5}, {32, 0}, {}, {0, 0}},
        DragCase{"ThirtyOneUnitsDiagonally", FillerRows(), {3, 5}, {22, 22}, {}, {0, 0}},
        DragCase{"ExactlyDiagonalUpRight", FillerRows(), {3, 5}, {45, 45}, {}, {0, 0}},
        DragCase{"ExactlyDiagonalDownLeft", FillerRows(), {3, 5}, {-45, -45}, {}, {0, 0}},
        DragCase{"Right", FillerRows(), {3, 5}, {40, 0}, Point{4, 5}, {16, 0}},
        DragCase{"Left", FillerRows(), {3, 5}, {-40, 0}, Point{2, 5}, {-16, 0}},
        DragCase{"UpTheScreenToTheRowAbove", FillerRows(), {3, 5}, {0, 40}, Point{3, 4}, {0, 16}},
        DragCase{"DownTheScreenToTheRowBelow", FillerRows(), {3, 5}, {0, -40}, Point{3, 6}, {0, -16}},
        DragCase{"MostlySideways", FillerRows(), {3, 5}, {40, 39}, Point{4, 5}, {16, 0}},
        DragCase{"MostlyDown", FillerRows(), {3, 5}, {10, -60}, Point{3, 6}, {0, -16}},
        DragCase{"FarBeyondTheNeighbour", FillerRows(), {3, 5}, {250, 20}, Point{4, 5}, {16, 0}},
        DragCase{"PastTheLeftEdge", FillerRows(), {0, 5}, {-40, 0}, {}, {-16, 0}},
        DragCase{"PastTheTopEdge", FillerRows(), {3, 0}, {0, 40}, {}, {0, 16}},
        DragCase{"PastTheRightEdge", FillerRows(), {7, 5}, {40, 0}, {}, {16, 0}},
        DragCase{"PastTheBottomEdge", FillerRows(), {3, 11}, {0, -40}, {}, {0, -16}},
        DragCase{"OntoABlockedCell", With(FillerRows(), {4, 5}, '#'), {3, 5}, {40, 0}, {}, {16, 0}},
        DragCase{"OntoAnEmptyCell", With(FillerRows(), {4, 5}, '0'), {3, 5}, {40, 0}, {}, {16, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The threshold is the same share of a cell at every window size: 32 canvas units, 32 pixels
// at the reference size, of a cell 116.48 units wide.
struct ThresholdCase {
    const char* name;
    int width, height;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class DragThreshold : public BoardFixture, public ::testing::WithParamInterface<ThresholdCase> {
protected:
    // The window size has to reach the base constructor, which runs before this class exists,
    // hence the static helper.
    DragThreshold() : BoardFixture(Window(GetParam())) {}
    static harness::HarnessConfig Window(const ThresholdCase& c) {
        harness::HarnessConfig config;
        config.width = c.width;
        config.height = c.height;
        return config;
    }
};

TEST_P(DragThreshold, IsTheSameShareOfACellAtEveryWindowSize) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    const Point from{3, 5}, right{4, 5};
    // The distance between the centres of two neighbours gives the cell's width in pixels at this
    // window size.
    const float cell = CellOnScreen(right).x - CellOnScreen(from).x;
    ASSERT_NEAR(cell / game().engine().canvasScale(), 116.48f, 0.1f) << "a cell in canvas units";
    struct Drag {
        float shareOfACell;
        bool swaps;
    };
    // 32 of 116.48 units is about 0.275 of a cell, and the shares lie on both sides of it: 0.25 is
    // 29.1 units and swaps nothing, 0.3 is 34.9 and swaps, 0.6 is 69.9 and swaps.
    for (const Drag d : {Drag{0.25f, false}, Drag{0.3f, true}, Drag{0.6f, true}}) {
        NodePiece* dragged = PieceAt(from);
        DragBy(from, {d.shareOfACell * cell, 0});
        EXPECT_EQ(PieceAt(right) == dragged, d.swaps) << d.shareOfACell << " of a " << cell << " pixel cell";
        // Each drag needs the board at rest with the piece back at its start, because the next
        // turn of the loop drags from the same cell.
        ASSERT_TRUE(Settle());
        ASSERT_EQ(PieceAt(from), dragged) << "back home: the filler makes no line";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DragThreshold,
                         ::testing::Values(ThresholdCase{"Wide900x700", 900, 700},
                                           ThresholdCase{"Reference1080x1920", 1080, 1920},
                                           ThresholdCase{"Tall1440x2560", 1440, 2560}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a press that ends without a release

struct LetGoCase {
    const char* name;
    // Takes the press away without a pointer release; it runs while the piece is leaning.
    std::function<void(harness::GameHarness&)> happen;
};

void PrintTo(const LetGoCase& c, std::ostream* os) { *os << c.name; }

void SendWindowEvent(harness::GameHarness& game, SDL_WindowEventID event) {
    // The event is zeroed and handed straight to the input code, so no real window has to lose
    // focus or be minimised.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    game.engine().input().HandleSdlEvent(e, game.engine().screenWidth(), game.engine().screenHeight());
}

class HeldPiece : public BoardFixture, public ::testing::WithParamInterface<LetGoCase> {};

// Press, lean towards a neighbour, then the window goes away and the release never comes.
TEST_P(HeldPiece, GoesBackToItsCellAndSwapsNothingWhenThePressIsCancelled) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    const Point from{3, 5}, right{4, 5};
    NodePiece* held = PieceAt(from);
    NodePiece* neighbour = PieceAt(right);
    const Vec2 home = NodePiece::CellCentre(from);
    game().Press(CellOnScreen(from));
    ASSERT_EQ(input().moving, held);
    game().MoveTo(CellOnScreen(right));
    game().Step(20);
    // The lean must be plain to see first, otherwise the check that the piece slid back would
    // prove nothing.
    ASSERT_GT(held->viewObject().rect().anchoredPosition().x, home.x + 10) << "it leans towards the neighbour";

    GetParam().happen(game());
    // One frame lets the board's input code notice that the press is gone and let go of the piece.
    game().Step();
    EXPECT_EQ(input().moving, nullptr);
    EXPECT_FALSE(game().engine().input().pointerDown());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(held->viewObject().rect().anchoredPosition(), home) << "slid back";

    // The mouse moves on with no button down, the late release comes, the next tap lands elsewhere.
    game().MoveTo(CellOnScreen(right) + Vec2(30, 0));
    game().Step(10);
    EXPECT_EQ(held->viewObject().rect().anchoredPosition(), home) << "it follows nothing";
    // This release has no press to belong to. It lands on the neighbour's cell, where a drag still
    // remembered would show up as a swap.
    game().Release(CellOnScreen(right));
    // A full tap elsewhere shows that the cancelled press leaves nothing behind for the next one
    // to finish.
    game().Press(CellOnScreen({6, 9}));
    game().Release(CellOnScreen({6, 9}));
    ASSERT_TRUE(Settle());
    // Comparing the piece objects, not their kinds, also catches a swap between two pieces that
    // look alike.
    EXPECT_EQ(PieceAt(from), held);
    EXPECT_EQ(PieceAt(right), neighbour);
    EXPECT_TRUE(board().flipped.empty());
    EXPECT_EQ(board().turns, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, HeldPiece,
    ::testing::Values(LetGoCase{"AppPaused",
                                [](harness::GameHarness& g) {
                                    // Pause and resume come with no frame between them, so the
                                    // press has to be cancelled by the pause itself and not by
                                    // time spent in the background.
                                    g.PauseApp();
                                    g.ResumeApp();
                                }},
                      LetGoCase{"FocusLost", [](harness::GameHarness& g) { SendWindowEvent(g, SDL_WINDOWEVENT_FOCUS_LOST); }},
                      LetGoCase{"Minimised", [](harness::GameHarness& g) { SendWindowEvent(g, SDL_WINDOWEVENT_MINIMIZED); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- presses that are refused

class Presses : public BoardFixture {
protected:
    // Presses a cell's piece, drags it right and lets go: the press is refused and the drop does
    // nothing.
    void ExpectRefusedDrag(Point cell) {
        NodePiece* piece = PieceAt(cell);
        const int kind = ValueAt(cell);
        // A pair may already be under way when this is called, so the count is compared with its
        // earlier value and not with zero.
        const size_t pending = board().flipped.size();
        Vec2 at = CellOnScreen(cell);
        game().Press(at);
        EXPECT_EQ(input().moving, nullptr) << "the press is refused";
        game().MoveTo(at + Vec2(45, 0));
        game().Release(at + Vec2(45, 0));
        EXPECT_EQ(PieceAt(cell), piece);
        EXPECT_EQ(ValueAt(cell), kind);
        EXPECT_EQ(board().flipped.size(), pending);
    }
};

TEST_F(Presses, ReachEveryPieceAtTheCentreOfItsCell) {
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 12; ++y) {
            // The hit may be a child of the piece, so the loop below climbs the parents until it
            // meets a `NodePiece`. The name is taken before that, so that a failure tells what lay
            // on top.
            plat::ViewObject* hit = game().engine().HitTest(CellOnScreen({x, y}));
            const std::string reached = hit ? hit->name() : "nothing";
            while (hit && !hit->GetComponent<NodePiece>()) hit = hit->parent();
            EXPECT_TRUE(hit && hit->GetComponent<NodePiece>() == PieceAt({x, y}))
                << "a press on the centre of (" << x << ", " << y << ") reaches " << reached;
        }
    }
}

TEST_F(Presses, WhilePiecesMoveAreRefused) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    // No frame is stepped between this drop and the refused press, so both pieces are still
    // travelling.
    DragCell({1, 2}, {2, 2});  // a swap without a line: both pieces are on their way
    ASSERT_EQ(board().flipped.size(), 1u);
    ExpectRefusedDrag({3, 5});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ValueAt({3, 5}), boardtest::FillerKind(3, 5));
}

TEST_F(Presses, WhileADecorationIsActiveAreRefusedUntilItIsASecondOld) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    board().KillPiece({6, 9});  // a decoration flies off the cell; the piece stays
    double started = Now();
    // Nothing is moving, so the decoration alone can be the reason for the refusal that follows.
    ASSERT_TRUE(board().update.empty());
    ExpectRefusedDrag({3, 5});
    // Still refused at 0.95 s, then allowed within the next half second: together with the lower
    // bound below, this pins the wait to one second. The small tolerance there absorbs rounding in
    // the summed frame times.
    ASSERT_TRUE(StepUntil([&] { return Now() - started >= 0.95; }));
    ExpectRefusedDrag({3, 5});
    ASSERT_TRUE(StepUntil([&] { return board().IsInteractionPossible(); }, 0.5));
    EXPECT_GE(Now() - started, 1.0 - 1e-6);
    game().Press(CellOnScreen({3, 5}));
    EXPECT_EQ(input().moving, PieceAt({3, 5}));
    game().Release(CellOnScreen({3, 5}));
}

TEST_F(Presses, HoldingAPieceDoesNotHoldUpAWaitingGravityPass) {
    // The hole at (5, 2) makes the gravity pass visible: once the pass has run, the cell holds a
    // piece again.
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {5, 2}, '0')));
    Vec2 tap = CellOnScreen({1, 9});
    game().Press(tap);
    game().Release(tap);  // it arrives at once and arms the gravity pass
    ASSERT_TRUE(board().gravityPending);
    game().Press(CellOnScreen({6, 9}));
    ASSERT_EQ(input().moving, PieceAt({6, 9})) << "a waiting pass does not refuse the press";
    ASSERT_TRUE(StepUntil([&] { return ValueAt({5, 2}) > 0; }, 1.0)) << "the pass runs while the piece is held";
    // The pass moves other pieces, yet the held one stays held until its own release.
    EXPECT_EQ(input().moving, PieceAt({6, 9}));
    game().Release(CellOnScreen({6, 9}));
    EXPECT_EQ(input().moving, nullptr);
}

TEST_F(Presses, OfAPieceClearedWhileHeldEndOnRelease) {
    // The piece falling into the gap at (6, 8) lines up with the held 1 at (6, 9) and the 1 below.
    const Rows rows = With(FillerRows(), {{{6, 8}, '0'}, {{6, 7}, '1'}, {{6, 9}, '1'}, {{6, 10}, '1'}});
    // Column 6 holds a 1 at row 7, a gap at row 8 and 1s at rows 9 and 10. When the upper 1 drops
    // by one row, rows 8 to 10 form a line with the held piece in its middle.
    ASSERT_NO_FATAL_FAILURE(SetBoard(rows));
    NodePiece* held = PieceAt({6, 9});
    Vec2 tap = CellOnScreen({1, 2});
    game().Press(tap);
    game().Release(tap);  // arms the gravity pass
    game().Press(CellOnScreen({6, 9}));
    ASSERT_EQ(input().moving, held);
    ASSERT_TRUE(StepUntil([&] { return ValueAt({6, 9}) == 0; }, 2.0)) << "the held piece is cleared";
    // Clearing hides the view but does not end the press; `moving` is checked for null only after
    // the release.
    EXPECT_FALSE(held->viewObject().activeSelf());
    game().Release(CellOnScreen({6, 9}));
    EXPECT_EQ(input().moving, nullptr) << "the release lets go of it";
    ASSERT_TRUE(Settle());
    // A reference left to the cleared piece would block this press, so picking up another piece
    // proves that the input state was reset.
    game().Press(CellOnScreen({3, 5}));
    EXPECT_EQ(input().moving, PieceAt({3, 5})) << "and the next piece can be picked up";
    game().Release(CellOnScreen({3, 5}));
}

TEST_F(Presses, WithNoTurnsLeftAreRefused) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    board().turns = 0;
    ExpectRefusedDrag({3, 5});
    // A refused press must not set the piece travelling either.
    EXPECT_TRUE(board().update.empty());
}

TEST_F(Presses, ReleasedInTheSameFrameSendThePieceBackToItsCell) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    NodePiece* piece = PieceAt({3, 5});
    Vec2 at = CellOnScreen({3, 5});
    // Both events are queued before a single step, so there is no frame in which the piece could
    // lean towards the pointer. Although the release is 60 pixels away, the drop swaps nothing.
    game().engine().input().PushPointer(plat::PointerAction::Press, at);
    game().engine().input().PushPointer(plat::PointerAction::Release, at + Vec2(60, 0));
    game().Step();
    EXPECT_EQ(input().moving, nullptr);
    EXPECT_EQ(PieceAt({3, 5}), piece);
    EXPECT_TRUE(board().flipped.empty());
    EXPECT_TRUE(board().gravityPending) << "it went home and arrived, which arms the gravity pass";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PieceAt({3, 5}), piece);
    EXPECT_EQ(board().turns, 20);
}

// ---------------------------------------------------------------- what a swap costs

using Swaps = BoardFixture;

TEST_F(Swaps, WithoutALineGoOutComeBackWithTheNoMatchSoundOnceAndCostNothing) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    NodePiece* a = PieceAt({3, 5});
    NodePiece* b = PieceAt({4, 5});
    game::Match3& m = board();
    // The counters start at values other than zero, so the zeros after the drag can only come from
    // a reset.
    m.soundCount = 4;
    m.comboCount = 3;
    m.piecesCount = 9;
    m.explosionCount = 2;
    DragCell({3, 5}, {4, 5});
    EXPECT_EQ(m.soundCount, 0);
    EXPECT_EQ(m.comboCount, 0);
    EXPECT_EQ(m.piecesCount, 0);
    EXPECT_EQ(m.explosionCount, 0);
    // Both go to the other's cell; the first to arrive swaps them back.
    ASSERT_TRUE(StepUntil([&] { return m.flipped.empty(); }, 2.0));
    // The sound starts in the frame that undoes the swap, while both pieces are still away from
    // home; that is why they are expected to be moving and `a` to stand at its neighbour's cell.
    EXPECT_TRUE(audio().noMatch.IsPlaying());
    EXPECT_EQ(PieceAt({3, 5}), a);
    EXPECT_EQ(PieceAt({4, 5}), b);
    EXPECT_TRUE(Moving(m, a) && Moving(m, b));
    EXPECT_NEAR(a->viewObject().rect().anchoredPosition().x, NodePiece::CellCentre({4, 5}).x, 1.0);
    // Stopped by hand, so that the check after settling would hear the sound if it were started a
    // second time.
    audio().noMatch.Stop();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(audio().noMatch.IsPlaying()) << "back home, nothing happens";
    // The expected rows go through the grid and back, which puts them in the same written form as
    // the rows read from the board.
    EXPECT_EQ(BoardRows(), boardtest::RowsOf(boardtest::GridFromRows(FillerRows())));
    EXPECT_EQ(m.turns, 20);
    EXPECT_EQ(m.piecesCount, 0);
    EXPECT_EQ(m.soundCount, 0);
    EXPECT_EQ(m.comboCount, 0);
    EXPECT_EQ(m.explosionCount, 0);
    EXPECT_EQ(a->viewObject().rect().anchoredPosition(), NodePiece::CellCentre({3, 5}));
}

TEST_F(Swaps, TakeAboutHalfASecondToCrossACellAndStandStillWhileTheGameIsPaused) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    NodePiece* b = PieceAt({4, 5});
    DragCell({3, 5}, {4, 5});
    const double released = Now();
    // Six frames, about 0.1 s, put the piece on its way before time is stopped.
    game().Step(6);
    game().engine().SetTimeScale(0.0f);
    Vec2 halted = b->viewObject().rect().anchoredPosition();
    game().StepSeconds(1.0);
    EXPECT_EQ(b->viewObject().rect().anchoredPosition(), halted);
    // The pair is still waiting: a paused swap is neither decided nor dropped.
    EXPECT_EQ(board().flipped.size(), 1u);
    game().engine().SetTimeScale(1.0f);
    // Game time stood still meanwhile. The first piece to arrive decides the swap.
    ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));
    // The second spent paused does not count, but the six frames before it do. Had it counted, the
    // result would be near 1.5 s and outside the bounds.
    const double travelled = Now() - released;
    EXPECT_GT(travelled, 0.4);
    EXPECT_LT(travelled, 0.6);
}

// Dragging (3, 5) onto (4, 5). The partner, a 3, lands in (3, 5) above two 3s; with
// `draggedLine` the dragged piece, a 1, lands beside two 1s in (5, 5) and (6, 5) too.
Rows SwapRows(bool draggedLine) {
    Rows rows = FillerRows();
    // The dragged piece is at x = 3 and its partner, a 3, at x = 4. In the first string the 1 at x
    // = 6 and the cell between complete the dragged piece's line; in the second the dragged piece
    // is a 4 and finds no line.
    rows[5] = draggedLine ? "...13.1." : "...43...";
    rows[6][3] = '3';
    rows[7][3] = '3';
    return rows;
}

struct SwapCase {
    const char* name;
    bool draggedLine;
    // The cells that must be empty when the swap has been decided, before anything falls into
    // them.
    std::vector<Point> cleared;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwapsWithLines : public BoardFixture, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapsWithLines, ClearTheLinesAndUseOneTurn) {
    const SwapCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SetBoard(SwapRows(c.draggedLine)));
    // No line may exist beforehand, otherwise the cleared cells could not be put down to the swap.
    ASSERT_FALSE(boardtest::HasLineOfThree(board().board));
    NodePiece* dragged = PieceAt({3, 5});
    DragCell({3, 5}, {4, 5});
    // `flipped` empties in the frame that judges the swap. Stopping there matters, since the later
    // refill puts new pieces into the cleared cells.
    ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));
    EXPECT_EQ(board().turns, 19);
    EXPECT_EQ(board().views.turnsText->text(), "19");
    for (Point p : c.cleared) EXPECT_EQ(ValueAt(p), 0) << p.x << ", " << p.y;
    // Each cleared cell counts once: 3 for the partner's line, 6 when both pieces make one.
    EXPECT_EQ(board().piecesCount, static_cast<int>(c.cleared.size()));
    EXPECT_TRUE(audio().match.IsPlaying());
    EXPECT_FALSE(audio().noMatch.IsPlaying());
    // Views of cleared pieces are hidden and gathered in `dead`, one for each cleared cell.
    EXPECT_EQ(board().dead.size(), c.cleared.size());
    for (NodePiece* view : board().dead) EXPECT_FALSE(view->viewObject().activeSelf());
    // With two lines the dragged piece is itself cleared, so only the single line case can look
    // for it in its new cell.
    if (!c.draggedLine) {
        EXPECT_EQ(PieceAt({4, 5}), dragged) << "the dragged piece stays where it went";
        EXPECT_TRUE(dragged->viewObject().activeSelf());
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board().turns, 19) << "the refill costs no turn";
}

// The partner's line runs down column 3 and the dragged piece's along row 5 from x = 4 to 6. They
// share no cell, and clearing both still costs a single turn.
INSTANTIATE_TEST_SUITE_P(
    Board, SwapsWithLines,
    ::testing::Values(SwapCase{"LineForThePartnerOnly", false, {{3, 5}, {3, 6}, {3, 7}}},
                      SwapCase{"LinesForBoth", true, {{3, 5}, {3, 6}, {3, 7}, {4, 5}, {5, 5}, {6, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Bombs: which bomb a long line or crossing lines leave, the blast patterns, blasts at the edge
// and over blocked cells, chains of bombs in waves, bombs that are part of a new line, the
// screen shake and the explosion effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "board/match3.h"
#include "board/move_fixture.h"
#include "board/node_piece.h"
#include "platform/core/log.h"
#include "platform/scene/handle.h"
#include "platform/scene/view_object.h"
#include "platform/ui/animator.h"

namespace {

using boardtest::FillerRows;
using boardtest::MoveFixture;
using boardtest::Rows;
using boardtest::With;
using game::BlastMap;
using game::NodePiece;
using game::Point;
using game::PointList;
using plat::Vec2;

// The numbers a bomb carries in bombType and that FinishBomb takes. They are compared with the
// board's own values, so they have to stay in step with its numbering.
constexpr int kRadius = 1;
constexpr int kHorizontal = 2;
constexpr int kVertical = 3;
constexpr int kCross = 4;

// Starts from filler and overwrites the listed cells with one kind. The filler holds no line and
// no two equal neighbours, so the cells listed here decide which lines exist. A cell listed twice
// does no harm.
Rows Cells(const std::vector<Point>& cells, char kind) {
    Rows rows = FillerRows();
    for (Point p : cells) rows = With(rows, p, kind);
    return rows;
}

// Both ends are included: Row(3, 6, 6) gives (3, 6), (4, 6), (5, 6) and (6, 6). With x1 below x0
// the list is empty.
std::vector<Point> Row(int x0, int x1, int y) {
    std::vector<Point> cells;
    for (int x = x0; x <= x1; ++x) cells.push_back({x, y});
    return cells;
}

// Both ends are included here too. Since y grows downwards, the cells come from top to bottom.
std::vector<Point> Column(int x, int y0, int y1) {
    std::vector<Point> cells;
    for (int y = y0; y <= y1; ++y) cells.push_back({x, y});
    return cells;
}

// Appends b to a copy of a, keeping the order and any duplicates. The order matters where the
// result is compared with the keys of a blast map.
std::vector<Point> Plus(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keys of a blast map, in the order they were added.
std::vector<Point> CellsOf(const BlastMap& map) {
    std::vector<Point> cells;
    for (const auto& [cell, colour] : map) cells.push_back(cell);
    return cells;
}

std::string Where(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// ---------------------------------------------------------------- which bomb a line leaves

struct BombCase {
    const char* name;
    std::vector<Point> line;     // the cells of the lines, all of `kind`
    // A digit character as the rows use it, so '3' stands for kind 3. The test subtracts '0' to
    // get the number.
    char kind;
    Point arrived;               // the piece whose arrival settles the lines
    std::optional<Point> swapFrom;  // with a cell: the line is completed by dragging that piece onto `arrived`
    int type;
    const char* picture;         // the bomb picture's name without the kind
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BombCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

class BombChoice : public MoveFixture, public ::testing::WithParamInterface<BombCase> {};

// Runs each case in one of two ways: the lines are already complete and a tap on the arrived piece
// settles them, or one cell is missing and a drag brings the last piece in. Both must end with the
// same piece standing in its cell as a bomb.
TEST_P(BombChoice, LeavesTheArrivedPieceAsTheBombOfItsShape) {
    const BombCase& c = GetParam();
    Rows rows = Cells(c.line, c.kind);
    // Opens the gap for a swap: the arrival cell goes back to filler and the missing piece waits
    // at swapFrom. For the column (3, 6) to (3, 9) with arrival (3, 8), that cell holds filler ((3
    // + 16) mod 5) + 1 = 5, and the 1 stands at (2, 8) until the drag exchanges them.
    if (c.swapFrom) rows = With(With(rows, c.arrived, '.'), *c.swapFrom, c.kind);
    ASSERT_NO_FATAL_FAILURE(SetBoard(rows));
    const int kind = c.kind - '0';
    // Fetched before the move, from the cell where the piece starts. The later comparison by
    // pointer then shows that this very piece became the bomb, not a new one put in its place.
    NodePiece* bomb = PieceAt(c.swapFrom ? *c.swapFrom : c.arrived);
    if (c.swapFrom) {
        DragCell(*c.swapFrom, c.arrived);
        // Waits just until the swap is dealt with, not until the board is at rest. The checks
        // below expect cleared cells to read 0, and pieces falling in would fill them.
        ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));
    } else {
        ASSERT_NO_FATAL_FAILURE(Tap(c.arrived));
    }

    ASSERT_EQ(PieceAt(c.arrived), bomb) << "the arrived piece stays in its cell";
    EXPECT_TRUE(bomb->isBomb);
    EXPECT_FALSE(bomb->isPreparedBomb);
    EXPECT_EQ(bomb->bombType, c.type);
    EXPECT_EQ(bomb->img->sprite().name, c.picture + std::to_string(kind));
    EXPECT_EQ(ValueAt(c.arrived), kind) << "a bomb keeps its kind";
    for (Point p : c.line) {
        if (p == c.arrived) continue;
        EXPECT_EQ(ValueAt(p), 0) << Where(p) << " is cleared";
    }
    // The arrived piece stays, so it is not counted: a line of four gives 3, an L or T of five
    // cells gives 4, and the crossed five with its seven cells gives 6.
    EXPECT_EQ(board().piecesCount, static_cast<int>(c.line.size()) - 1);
    // A completed swap costs one of the 20 turns, while the tap costs none.
    EXPECT_EQ(board().turns, c.swapFrom ? 19 : 20);
    EXPECT_TRUE(audio().matchTier2.IsPlaying());
}

// Both shapes are a row of three and a column of three sharing one cell, five cells in all. The L
// shares the end of its row, (3, 6), and the T the middle of its row, (4, 6).
const std::vector<Point> kL = {{3, 6}, {4, 6}, {5, 6}, {3, 7}, {3, 8}};
const std::vector<Point> kT = {{3, 6}, {4, 6}, {5, 6}, {4, 7}, {4, 8}};

// A line of four leaves a bomb that blasts across it: a column leaves the horizontal type, a row
// the vertical one. For five in a line the arrival cell decides: in Row(3, 7, 6), arriving at the
// middle (5, 6) gives a cross, but (4, 6) or (7, 6) gives a radius bomb. The lambda turns the case
// names into test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Bombs, BombChoice,
    ::testing::Values(
        BombCase{"VerticalFourFromTheSecondCell", Column(3, 6, 9), '1', {3, 7}, {}, kHorizontal, "bombHorizontal"},
        BombCase{"VerticalFourFromAnEnd", Column(3, 6, 9), '2', {3, 9}, {}, kHorizontal, "bombHorizontal"},
        BombCase{"VerticalFourCompletedByASwap", Column(3, 6, 9), '1', {3, 8}, Point{2, 8}, kHorizontal,
                 "bombHorizontal"},
        BombCase{"HorizontalFour", Row(3, 6, 6), '3', {5, 6}, {}, kVertical, "bombVertical"},
        BombCase{"HorizontalFourCompletedByASwap", Row(3, 6, 6), '3', {4, 6}, Point{4, 7}, kVertical,
                 "bombVertical"},
        BombCase{"HorizontalFiveFromTheMiddle", Row(3, 7, 6), '4', {5, 6}, {}, kCross, "bombCross"},
        BombCase{"VerticalFiveFromTheMiddle", Column(3, 6, 10), '5', {3, 8}, {}, kCross, "bombCross"},
        BombCase{"FiveFromAnEnd", Row(3, 7, 6), '4', {7, 6}, {}, kRadius, "bombRadius"},
        BombCase{"FiveFromTheSecondCell", Row(3, 7, 6), '4', {4, 6}, {}, kRadius, "bombRadius"},
        BombCase{"LFromItsCorner", kL, '3', {3, 6}, {}, kRadius, "bombRadius"},
        BombCase{"LFromTheEndOfAnArm", kL, '3', {3, 8}, {}, kRadius, "bombRadius"},
        BombCase{"TFromTheMeetingCell", kT, '2', {4, 6}, {}, kRadius, "bombRadius"},
        BombCase{"TFromTheEndOfTheStem", kT, '2', {4, 8}, {}, kRadius, "bombRadius"},
        BombCase{"FiveCrossedInItsMiddleFromTheCrossing", Plus(Row(1, 5, 6), {{3, 7}, {3, 8}}), '1', {3, 6}, {},
                 kCross, "bombCross"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- blast patterns

using Blasts = MoveFixture;

// Checks the patterns as pure data: the blast points are collected in a map, and ExplodePieces is
// not called, so no cell is cleared between the patterns.
TEST_F(Blasts, FollowThePatternOfTheBombTypeInOrderWithTheColourOfTheFirstBomb) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {{{3, 5}, '2'}, {{4, 5}, '5'}})));
    struct Pattern {
        int type;
        std::vector<Point> cells;
    };
    // The order is part of what is checked: first outwards on the side where the coordinate grows,
    // then outwards on the other side. The bomb's own cell is in none of the patterns.
    const std::vector<Point> horizontal = {{4, 5}, {5, 5}, {2, 5}, {1, 5}};
    const std::vector<Point> vertical = {{3, 6}, {3, 7}, {3, 4}, {3, 3}};
    const Pattern patterns[] = {
        {kRadius, {{3, 6}, {4, 5}, {3, 4}, {2, 5}, {2, 6}, {4, 6}, {2, 4}, {4, 4}}},
        {kHorizontal, horizontal},
        {kVertical, vertical},
        {kCross, Plus(horizontal, vertical)},
    };
    // The same piece is turned into each type in turn, and the map is new each time because the
    // points are added to what it already holds. The colour is the kind less one, so kind 2 gives
    // 1.
    for (const Pattern& pattern : patterns) {
        PieceAt({3, 5})->FinishBomb(pattern.type);
        BlastMap map;
        board().CalculateExplosionPoints({3, 5}, map);
        EXPECT_EQ(CellsOf(map), pattern.cells) << "type " << pattern.type;
        for (const auto& [cell, colour] : map) EXPECT_EQ(colour, 1) << "the colour of a kind 2 bomb";
    }

    // A second bomb adds only the cells the map does not hold yet; shared cells keep the first colour.
    PieceAt({3, 5})->FinishBomb(kHorizontal);
    PieceAt({4, 5})->FinishBomb(kHorizontal);
    BlastMap map;
    board().CalculateExplosionPoints({3, 5}, map);
    board().CalculateExplosionPoints({4, 5}, map);
    // The bomb at (4, 5) reaches (5, 5), (6, 5), (3, 5) and (2, 5). The first bomb already entered
    // (5, 5) and (2, 5), so two cells are appended, among them the first bomb's own cell. They get
    // colour 4, from kind 5.
    EXPECT_EQ(CellsOf(map), Plus(horizontal, {{6, 5}, {3, 5}}));
    for (const auto& [cell, colour] : map) {
        const bool secondOnly = cell == Point{6, 5} || cell == Point{3, 5};
        EXPECT_EQ(colour, secondOnly ? 4 : 1) << Where(cell);
    }
}

TEST_F(Blasts, NeedABombAtTheirCore) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {3, 5}, '0')));
    const std::string line = "No Bomb to calculate";
    // The log count runs on across calls, so the checks compare with the count taken here, not
    // with zero.
    const int before = plat::Log::Count(line);
    BlastMap map;
    board().CalculateExplosionPoints({3, 5}, map);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(plat::Log::Count(line), before + 1) << "an empty core is reported";
    board().CalculateExplosionPoints({4, 5}, map);
    EXPECT_TRUE(map.empty()) << "an ordinary piece blasts nothing";
    EXPECT_EQ(plat::Log::Count(line), before + 1) << "and is no error";
}

// Collecting the points and exploding them are called by hand, without a line. The eight cells of
// the radius pattern around (0, 0) split into three on the board and five off it.
TEST_F(Blasts, FromARadiusBombInTheCornerBlowUpThreeCellsAndReportTheFiveOutside) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FillerRows()));
    NodePiece* bomb = PieceAt({0, 0});
    bomb->FinishBomb(kRadius);
    // Drops what setting up the board logged, so that the list gathered below holds messages from
    // the two blast calls alone.
    plat::Log::ClearCaptured();
    BlastMap map;
    board().CalculateExplosionPoints({0, 0}, map);
    PointList exploded;
    board().ExplodePieces(map, exploded);

    const std::vector<Point> inside = {{0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(exploded, inside);
    for (Point p : inside) {
        EXPECT_EQ(ValueAt(p), 0) << Where(p);
        EXPECT_EQ(EffectPicturesAt(p), std::vector<std::string>{"explosion1"}) << Where(p);
    }
    // With the blast called directly, nothing clears the core. When a line sets a bomb off, its
    // own cell is emptied as well.
    EXPECT_EQ(PieceAt({0, 0}), bomb) << "the bomb's own cell is not in its pattern";
    EXPECT_EQ(board().piecesCount, 3);
    EXPECT_EQ(board().explosionCount, 1);
    EXPECT_EQ(Effects().size(), 3u);
    std::vector<std::string> outside;
    for (const std::string& line : plat::Log::Captured()) {
        if (line.find("is not located in board") != std::string::npos) outside.push_back(line);
    }
    // The messages come in pattern order with the inside cells left out: above, left, below left,
    // above left, above right. Coordinates are written x/y with no space before the text.
    const std::vector<std::string> expected = {"0/-1is not located in board", "-1/0is not located in board",
                                               "-1/1is not located in board", "-1/-1is not located in board",
                                               "1/-1is not located in board"};
    EXPECT_EQ(outside, expected);
}

TEST_F(Blasts, PassOverABlockedCellWithoutTouchingOrCountingIt) {
    const Rows rows = With(FillerRows(), {4, 5}, '#');
    // The level has to be started with the block in its layout before SetBoard can use the same
    // rows, because SetBoard takes '#' just where the layout is blocked.
    ASSERT_NO_FATAL_FAILURE(StartLevel(rows));
    ASSERT_NO_FATAL_FAILURE(SetBoard(rows));
    plat::ViewObject* block = nullptr;
    // The block is looked up by name and position, as several children share the parent. The
    // pointer is kept to show later that the blast did not hide the view.
    for (const auto& child : board().views.gameBoard->children()) {
        if (child->name() == "Block" && child->rect().anchoredPosition() == NodePiece::CellCentre({4, 5})) {
            block = child.get();
        }
    }
    ASSERT_NE(block, nullptr);
    PieceAt({3, 5})->FinishBomb(kHorizontal);
    BlastMap map;
    board().CalculateExplosionPoints({3, 5}, map);
    PointList exploded;
    board().ExplodePieces(map, exploded);

    EXPECT_EQ(ValueAt({4, 5}), -1);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_TRUE(EffectPicturesAt({4, 5}).empty()) << "no explosion over the block";
    // The pattern from (3, 5) is (4, 5), (5, 5), (2, 5), (1, 5). The blocked (4, 5) drops out of
    // both the exploded list and the count, and the order of the rest is kept.
    EXPECT_EQ(exploded, (std::vector<Point>{{5, 5}, {2, 5}, {1, 5}}));
    EXPECT_EQ(ValueAt({5, 5}), 0) << "the blast reaches past the block";
    EXPECT_EQ(board().piecesCount, 3);
}

// ---------------------------------------------------------------- bombs going off in lines

// A horizontal bomb of kind 1 at (3, 5) in a ready column of three 1s at (3, 4) to (3, 6); a
// cross bomb of kind 2 at (5, 5) stands in its blast, and its own blast reaches back over (4, 5)
// and (3, 5).
const Rows kTwoBombs = With(FillerRows(), {{{3, 4}, '1'}, {{3, 5}, '1'}, {{3, 6}, '1'}, {{5, 5}, '2'}});

// Follows one bomb setting off another. The tap settles the column, the bomb at (3, 5) blasts its
// row, and the cross bomb it hits at (5, 5) goes off as the second wave.
TEST_F(Blasts, ChainThroughABombInWavesCountingEachCellOnce) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(kTwoBombs));
    PieceAt({3, 5})->FinishBomb(kHorizontal);
    PieceAt({5, 5})->FinishBomb(kCross);
    ASSERT_NO_FATAL_FAILURE(Tap({3, 6}));

    EXPECT_EQ(board().explosionCount, 2) << "one wave per bomb";
    // The line's two plain pieces, the first wave's 4 cells, the second wave's 7: (4, 5) is not
    // counted again, (3, 5), emptied by its own bomb, is.
    EXPECT_EQ(board().piecesCount, 13);
    const std::vector<Point> firstWave = {{4, 5}, {5, 5}, {2, 5}, {1, 5}};
    const std::vector<Point> secondWave = {{6, 5}, {7, 5}, {5, 6}, {5, 7}, {5, 4}, {5, 3}};
    for (Point p : Plus(Plus(firstWave, secondWave), {{3, 4}, {3, 5}, {3, 6}})) {
        EXPECT_EQ(ValueAt(p), 0) << Where(p);
    }
    // An effect takes the kind of the bomb that caused it, not of the piece it covers. The cell
    // (4, 5) lies in both blasts but shows the first effect alone.
    for (Point p : firstWave) EXPECT_EQ(EffectPicturesAt(p), std::vector<std::string>{"explosion1"}) << Where(p);
    for (Point p : secondWave) EXPECT_EQ(EffectPicturesAt(p), std::vector<std::string>{"explosion2"}) << Where(p);
    EXPECT_EQ(EffectPicturesAt({3, 5}), (std::vector<std::string>{"explosion1", "explosion2"}))
        << "the first bomb's own detonation, then the second wave";
    // Four from the first wave, six from cells new to the second, and two at (3, 5). The plain
    // line pieces at (3, 4) and (3, 6) are cleared without an effect.
    EXPECT_EQ(Effects().size(), 12u);
    EXPECT_TRUE(audio().explosion.IsPlaying());
}

TEST_F(Blasts, GoOffInALineThatASwapOfTwoPlainPiecesMade) {
    // The 4 dragged up from (3, 7) completes 4 4 4 in row 6; the 4 at (1, 6) is a vertical bomb.
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {{{1, 6}, '4'}, {{2, 6}, '4'}, {{3, 7}, '4'}})));
    PieceAt({1, 6})->FinishBomb(kVertical);
    // Read before the drag: these are the cells three away from the bomb, just past its reach of
    // two.
    const int above = ValueAt({1, 3}), below = ValueAt({1, 9});
    DragCell({3, 7}, {3, 6});
    ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));

    for (Point p : {Point{1, 6}, Point{2, 6}, Point{3, 6}, Point{1, 4}, Point{1, 5}, Point{1, 7}, Point{1, 8}}) {
        EXPECT_EQ(ValueAt(p), 0) << Where(p);
    }
    EXPECT_EQ(ValueAt({1, 3}), above) << "two cells above and no more";
    EXPECT_EQ(ValueAt({1, 9}), below) << "two cells below and no more";
    EXPECT_EQ(board().explosionCount, 1);
    // Two plain pieces of the line and four blasted cells. The bomb's own cell is not counted.
    EXPECT_EQ(board().piecesCount, 6);
    EXPECT_EQ(board().turns, 19);
    EXPECT_TRUE(audio().explosion.IsPlaying());
}

// Row 6 holds 3 _ 3 3 from (3, 6); the 3 dragged up from (4, 7) completes a line of four.
Rows FourCompletedFromBelow() { return With(FillerRows(), {{{3, 6}, '3'}, {{5, 6}, '3'}, {{6, 6}, '3'}, {{4, 7}, '3'}}); }

// The moved piece plays two parts: it is an old bomb caught in a line, and the arrived piece that
// the line of four turns into a new bomb. The old blast must use the old type, and the piece must
// outlive it.
TEST_F(Blasts, ByABombSwappedIntoALineOfFourUseItsOldPatternAndLeaveItAsTheNewBomb) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FourCompletedFromBelow()));
    NodePiece* bomb = PieceAt({4, 7});
    bomb->FinishBomb(kRadius);
    // Two cells from (4, 6), so outside a radius blast but inside a vertical one. If they change,
    // the new type was applied before the old bomb went off.
    const int above = ValueAt({4, 4}), below = ValueAt({4, 8});
    DragCell({4, 7}, {4, 6});
    ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));

    ASSERT_EQ(PieceAt({4, 6}), bomb) << "it goes off and stays";
    EXPECT_TRUE(bomb->viewObject().activeSelf());
    EXPECT_TRUE(bomb->isBomb);
    EXPECT_FALSE(bomb->isPreparedBomb);
    EXPECT_EQ(bomb->bombType, kVertical) << "the type of the new line";
    EXPECT_EQ(bomb->img->sprite().name, "bombVertical3");
    EXPECT_EQ(ValueAt({4, 6}), 3);
    for (Point p : {Point{3, 5}, Point{4, 5}, Point{5, 5}, Point{3, 7}, Point{4, 7}, Point{5, 7}}) {
        EXPECT_EQ(ValueAt(p), 0) << Where(p) << " is in the old radius pattern";
    }
    EXPECT_EQ(ValueAt({4, 4}), above) << "not the new vertical pattern";
    EXPECT_EQ(ValueAt({4, 8}), below) << "not the new vertical pattern";
    EXPECT_EQ(board().explosionCount, 1);
    // The line clears (3, 6), (5, 6) and (6, 6), and the radius pattern covers eight cells around
    // (4, 6). Two of these, (3, 6) and (5, 6), are counted both times, which gives 11.
    EXPECT_EQ(board().piecesCount, 3 + 8) << "three cleared by the line, eight blown up";
    EXPECT_EQ(EffectPicturesAt({4, 6}), std::vector<std::string>{"explosion3"});
}

// Here the old bomb is another piece of the line, and its blast covers the cell where the new bomb
// is being made. That piece must survive and must not be set off by the blast.
TEST_F(Blasts, OverTheNewBombOfTheLineCountItAndLeaveIt) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(FourCompletedFromBelow()));
    PieceAt({3, 6})->FinishBomb(kRadius);
    NodePiece* made = PieceAt({4, 7});
    DragCell({4, 7}, {4, 6});
    ASSERT_TRUE(StepUntil([&] { return board().flipped.empty(); }, 2.0));

    ASSERT_EQ(PieceAt({4, 6}), made);
    EXPECT_TRUE(made->isBomb);
    EXPECT_FALSE(made->isPreparedBomb);
    EXPECT_EQ(made->bombType, kVertical);
    EXPECT_EQ(EffectPicturesAt({4, 6}), std::vector<std::string>{"explosion3"}) << "it shows the explosion";
    EXPECT_EQ(ValueAt({3, 6}), 0) << "the old bomb is gone";
    // The line counts its plain pieces at (5, 6) and (6, 6). The old bomb is not counted for
    // itself, and its eight neighbours include (4, 6), so the total is 10.
    EXPECT_EQ(board().piecesCount, 2 + 8) << "the new bomb's cell is counted with the blast";
}

// ---------------------------------------------------------------- shake and effects

struct ShakeCase {
    const char* name;
    float duration;
    // Whether the board is expected to leave its place at all.
    bool moves;
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class Shakes : public MoveFixture, public ::testing::WithParamInterface<ShakeCase> {};

// Samples the board's position on each frame for a second after the blast, and from that works out
// how far it strayed and when it was last away from home.
TEST_P(Shakes, MoveTheBoardWithinItsMagnitudeForTheirDurationAndPutItBack) {
    const ShakeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {{{3, 4}, '1'}, {{3, 5}, '1'}, {{3, 6}, '1'}})));
    PieceAt({3, 5})->FinishBomb(kRadius);
    game::Match3& b = board();
    // Set before the tap, since the blast that starts the shake happens within it.
    b.shakeDuration = c.duration;
    ASSERT_GT(b.shakeMagnitude, 0.0f);
    const Vec2 home{b.boardInitialPosition.x, b.boardInitialPosition.y};
    ASSERT_EQ(b.views.gameBoard->rect().localPosition(), home);

    ASSERT_NO_FATAL_FAILURE(Tap({3, 6}));
    const double start = Now();
    ASSERT_EQ(ValueAt({3, 5}), 0) << "the bomb went off";
    // Stays at -1 as long as the board has not been seen away from home, which is how the case
    // without a shake is told apart.
    double lastAway = -1;
    float furthest = 0;
    while (Now() - start < 1.0) {
        // Read before stepping, so the state right after the tap is sampled too.
        Vec2 at = b.views.gameBoard->rect().localPosition();
        if (at != home) lastAway = Now() - start;
        furthest = std::max(furthest, Vec2::Distance(at, home));
        game().Step();
    }
    // Without a shake the checks further down could not hold, as they need some movement.
    if (!c.moves) {
        EXPECT_EQ(lastAway, -1) << "the board stood still";
        return;
    }
    EXPECT_GT(furthest, 0.0f);
    EXPECT_LE(furthest, b.shakeMagnitude + 1e-4f);
    // For 0.3 seconds the last frame away may come up to three frames early or one frame late,
    // because positions are seen once per frame.
    EXPECT_GE(lastAway, c.duration - 3 * harness::kFrameSeconds);
    EXPECT_LE(lastAway, c.duration + harness::kFrameSeconds);
    EXPECT_EQ(b.views.gameBoard->rect().localPosition(), home) << "and is put back";
}

INSTANTIATE_TEST_SUITE_P(Bombs, Shakes,
                         ::testing::Values(ShakeCase{"ForTheAuthoredDuration", 0.3f, true},
                                           ShakeCase{"NotAtAllWithoutDuration", 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Blasts, ShowAnEffectPerCellOnTheKilledLayerForTheLengthOfItsAnimation) {
    ASSERT_NO_FATAL_FAILURE(SetBoard(With(FillerRows(), {{{3, 4}, '2'}, {{3, 5}, '2'}, {{3, 6}, '2'}})));
    PieceAt({3, 5})->FinishBomb(kRadius);
    ASSERT_NO_FATAL_FAILURE(Tap({3, 6}));
    const double start = Now();

    std::vector<plat::ViewObject*> effects = Effects();
    ASSERT_EQ(effects.size(), 9u) << "the bomb's own cell and its eight neighbours";
    for (Point p : {Point{3, 5}, Point{3, 6}, Point{4, 5}, Point{3, 4}, Point{2, 5}, Point{2, 6}, Point{4, 6},
                    Point{2, 4}, Point{4, 4}}) {
        EXPECT_EQ(EffectPicturesAt(p), std::vector<std::string>{"explosion2"}) << Where(p);
    }
    // Handles turn false once their object is destroyed. The plain pointers in effects must not be
    // used after the frames stepped below.
    std::vector<plat::Handle<plat::ViewObject>> handles;
    float length = -1;
    for (plat::ViewObject* effect : effects) {
        EXPECT_EQ(effect->parent(), board().views.killedBoard.get());
        auto* animator = effect->GetComponentInChildren<plat::Animator>();
        ASSERT_NE(animator, nullptr);
        // Keeps the length from the last effect and uses it for all nine.
        length = animator->CurrentClipLength();
        handles.emplace_back(effect);
    }
    ASSERT_GT(length, 0.0f);
    auto alive = [&] {
        return std::count_if(handles.begin(), handles.end(), [](const auto& h) { return static_cast<bool>(h); });
    };
    // Stops about a frame and a half before the clip ends, when all nine must still exist. The
    // next wait then leaves two frames for them to go, so removal is pinned down from both sides.
    ASSERT_TRUE(StepUntil([&] { return Now() - start >= length - 1.5 * harness::kFrameSeconds; }));
    EXPECT_EQ(alive(), 9) << "still playing " << Now() - start << " s after the blast";
    ASSERT_TRUE(StepUntil([&] { return alive() == 0; }, 2 * harness::kFrameSeconds));
    EXPECT_GE(Now() - start, length - harness::kFrameSeconds);
}

}  // namespace

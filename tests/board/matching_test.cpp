// Which cells form lines with a cell: shapes, the order of a group, and the count along one axis.
#include "board/matching.h"

#include <gtest/gtest.h>

#include "platform/core/strfmt.h"

#include <algorithm>
#include <set>
#include <utility>

#include "board/board_fixture.h"
#include "platform/core/random.h"

namespace {

using boardtest::GridFromRows;
using boardtest::Rows;
using game::BoardGrid;
using game::Point;
using game::PointList;

// The rows given, then empty rows down to the bottom of the board.
BoardGrid Grid(Rows top) {
    // The rows added here are empty cells, and these line up with one another, so a case has to
    // ask about cells of its own kinds: asking about an empty cell in the padding would give a
    // large group instead of none. The parameter is a copy, so the constant rows shared by several
    // cases stay as they are.
    top.resize(BoardGrid::kHeight, "00000000");
    return GridFromRows(top);
}

using CellSet = std::set<std::pair<int, int>>;

// The order of the cells and any repeats are lost here. Comparisons of shape rely on the first,
// and the tests find repeats by the second: a list longer than its set holds some cell twice.
CellSet AsSet(const PointList& points) {
    CellSet set;
    for (Point p : points) set.insert({p.x, p.y});
    return set;
}

std::string Describe(const PointList& points) {
    std::string text;
    for (Point p : points) text += plat::Format("(%d, %d) ", p.x, p.y);
    return text.empty() ? "none" : text;
}

// ---------------------------------------------------------------- the order of a group

struct OrderCase {
    const char* name;
    Rows rows;
    Point cell;
    // With true the expected group takes in the asked cell, at its end. With false it holds the
    // other cells of the asked cell's own lines, up to two steps away, and leaves the asked cell
    // out.
    bool main;
    PointList expected;
};

// GoogleTest finds this overload by the argument's type and prints the name for a failing case,
// not the raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class GroupOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(GroupOrder, FollowsTheWalk) {
    const OrderCase& c = GetParam();
    PointList group = game::IsConnected(Grid(c.rows), c.cell, c.main);
    // The lists are compared as they stand, so the right cells in another order fail here, unlike
    // in the shape tests below.
    EXPECT_EQ(group, c.expected) << "got " << Describe(group);
}

const Rows kRowFive = {"00000000", "00000000", "00000000", "00000000", "00000000", "00111000"};
const Rows kColumnFive = {"00000000", "00000000", "00000100", "00000100", "00000100"};
const Rows kLineOfFive = {"11111000"};

// In these cases right comes before left and down before up, nearest cell first. From (2, 0) in a
// line of five that gives (3, 0), (4, 0), then (1, 0), (0, 0). From (1, 0) the cell (4, 0) is
// missing, because it lies three steps away and the cell's own lines reach two.
INSTANTIATE_TEST_SUITE_P(
    Lines, GroupOrder,
    ::testing::Values(
        OrderCase{"RowFromLeftEnd", kRowFive, {2, 5}, true, {{3, 5}, {4, 5}, {2, 5}}},
        OrderCase{"RowFromMiddle", kRowFive, {3, 5}, true, {{4, 5}, {2, 5}, {3, 5}}},
        OrderCase{"RowFromRightEnd", kRowFive, {4, 5}, true, {{3, 5}, {2, 5}, {4, 5}}},
        OrderCase{"ColumnFromMiddle", kColumnFive, {5, 3}, true, {{5, 4}, {5, 2}, {5, 3}}},
        OrderCase{"OwnLinesOfAnEnd", kRowFive, {2, 5}, false, {{3, 5}, {4, 5}}},
        OrderCase{"OwnLinesOfTheMiddleOfFive", kLineOfFive, {2, 0}, false, {{3, 0}, {4, 0}, {1, 0}, {0, 0}}},
        OrderCase{"OwnLinesOfTheSecondOfFive", kLineOfFive, {1, 0}, false, {{2, 0}, {3, 0}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- shapes

struct ShapeCase {
    const char* name;
    Rows rows;
    PointList asked;     // each of these cells gives the same group
    // An empty list means the answer must be empty too: a cell in no line does not come back as a
    // group of one.
    PointList expected;  // as a set; empty for no line
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, GiveTheCellsOfTheirLines) {
    const ShapeCase& c = GetParam();
    BoardGrid grid = Grid(c.rows);
    for (Point p : c.asked) {
        PointList group = game::IsConnected(grid, p, true);
        EXPECT_EQ(AsSet(group), AsSet(c.expected))
            << "at (" << p.x << ", " << p.y << "): " << Describe(group);
        // The set comparison above cannot see a repeat. Where two lines cross, as in the L or the
        // cross, the shared cell belongs to both and must still be listed once.
        EXPECT_EQ(group.size(), AsSet(group).size()) << "a cell twice in " << Describe(group);
    }
}

// Touching is not enough to join a group. In the L, (0, 1) has just one equal neighbour in its
// row, a run of two, so it gets no group and is missing from its neighbour's. The two parallel
// rows touch along their whole length, but their columns are runs of two, so no line joins them. A
// blocked cell ends a run: "3#330000" leaves runs of one and two.
INSTANTIATE_TEST_SUITE_P(
    Board, Shapes,
    ::testing::Values(
        ShapeCase{"Square", {"01100000", "01100000"}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}}, {}},
        // The two cells touching the L from the side complete no line of their own.
        ShapeCase{"LShape",
                  {"01000000", "11000000", "01110000", "00100000"},
                  {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}},
                  {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}}},
        ShapeCase{"CellTouchingAnL", {"01000000", "11000000", "01110000", "00100000"}, {{0, 1}, {2, 3}}, {}},
        ShapeCase{"Cross",
                  {"00100000", "01110000", "00100000"},
                  {{2, 0}, {1, 1}, {2, 1}, {3, 1}, {2, 2}},
                  {{2, 0}, {1, 1}, {2, 1}, {3, 1}, {2, 2}}},
        // Three lines chained through shared cells: the walk reaches the far one.
        ShapeCase{"Staircase",
                  {"11100000", "00100000", "00111000"},
                  {{0, 0}, {4, 2}},
                  {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 2}, {4, 2}}},
        ShapeCase{"UpperOfTwoParallelRows",
                  {"00000000", "00000000", "00000000", "22200000", "22200000"},
                  {{0, 3}, {1, 3}, {2, 3}},
                  {{0, 3}, {1, 3}, {2, 3}}},
        ShapeCase{"LowerOfTwoParallelRows",
                  {"00000000", "00000000", "00000000", "22200000", "22200000"},
                  {{0, 4}, {2, 4}},
                  {{0, 4}, {1, 4}, {2, 4}}},
        ShapeCase{"BlockedCellAfterTheFirst", {"3#330000"}, {{0, 0}, {2, 0}, {3, 0}}, {}},
        ShapeCase{"BlockedCellBeforeTheLast", {"33#30000"}, {{0, 0}, {1, 0}, {3, 0}}, {}},
        ShapeCase{"BlockedCellInAColumn", {"40000000", "40000000", "#0000000", "40000000"}, {{0, 0}, {0, 3}}, {}},
        ShapeCase{"Diagonal", {"50000000", "05000000", "00500000"}, {{0, 0}, {1, 1}, {2, 2}}, {}},
        ShapeCase{"AtTheRightEdge", {"00000444"}, {{5, 0}, {7, 0}}, {{5, 0}, {6, 0}, {7, 0}}},
        ShapeCase{"AtTheBottomEdge",
                  {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000",
                   "00000000", "00000000", "30000000", "30000000", "30000000"},
                  {{0, 11}},
                  {{0, 9}, {0, 10}, {0, 11}}},
        // Empty cells match an empty cell like kinds match a kind.
        ShapeCase{"EmptyCellsAmongPieces",
                  boardtest::With(boardtest::FillerRows(), {{{2, 5}, '0'}, {{3, 5}, '0'}, {{4, 5}, '0'}}),
                  {{3, 5}},
                  {{2, 5}, {3, 5}, {4, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every group on random boards, against the lines found cell by cell: each maximal run of three
// or more equal kinds is a line, and a group is every line reachable through shared cells.

std::vector<CellSet> LinesOf(const BoardGrid& grid) {
    // Values alone are compared, so equal blocked or empty cells in a row would count as a line
    // here. The random boards below are filled with drawn kinds and place neither.
    std::vector<CellSet> lines;
    auto scan = [&](Point start, Point step, int length) {
        int runStart = 0;
        auto at = [&](int i) { return Point::add(start, Point::mult(step, i)); };
        // The step at i == length closes a run that touches the edge, and the length test comes
        // first so that no cell past the edge is read. For 2 2 2 2 1 1 3 3, i = 4 records cells 0
        // to 3, i = 6 closes a run of two, and i = 8 closes the last two.
        for (int i = 1; i <= length; ++i) {
            if (i < length && grid.getValueAtPoint(at(i)) == grid.getValueAtPoint(at(runStart))) continue;
            if (i - runStart >= 3) {
                CellSet line;
                for (int j = runStart; j < i; ++j) line.insert({at(j).x, at(j).y});
                lines.push_back(line);
            }
            runStart = i;
        }
    };
    for (int y = 0; y < BoardGrid::kHeight; ++y) scan({0, y}, {1, 0}, BoardGrid::kWidth);
    for (int x = 0; x < BoardGrid::kWidth; ++x) scan({x, 0}, {0, 1}, BoardGrid::kHeight);
    return lines;
}

// This finds a group by repeated passes over whole lines instead of walking from cell to cell, so
// it serves as an independent answer to hold IsConnected against.
CellSet LinesReachableFrom(const std::vector<CellSet>& lines, Point start) {
    CellSet reached;
    for (const CellSet& line : lines) {
        if (line.count({start.x, start.y})) reached.insert(line.begin(), line.end());
    }
    // Passes repeat until one adds nothing, since a line may become reachable through a line later
    // in the list. In the staircase from (0, 0), rows are listed before columns: the first pass
    // adds column 2 and goes from 3 cells to 5, the second adds the lower row for 7, and the third
    // adds none. If no line holds the start, the set is empty and the loop never runs.
    for (size_t before = 0; before != reached.size();) {
        before = reached.size();
        for (const CellSet& line : lines) {
            if (std::any_of(line.begin(), line.end(), [&](auto c) { return reached.count(c) > 0; })) {
                reached.insert(line.begin(), line.end());
            }
        }
    }
    return reached;
}

TEST(Groups, OnRandomBoardsHoldEveryLineReachableThroughSharedCellsAndNothingElse) {
    // A fixed seed gives the same boards on each run, so the round and cell in a failure message
    // can be found again.
    plat::Rng rng(20260615);
    for (int round = 0; round < 300; ++round) {
        BoardGrid grid;
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            // Few kinds on a full board make long runs and crossing lines common, which is what
            // the chained groups need.
            for (int x = 0; x < BoardGrid::kWidth; ++x) grid.node(x, y) = game::Node(rng.Range(1, 4), {x, y});
        }
        const std::vector<CellSet> lines = LinesOf(grid);
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            for (int x = 0; x < BoardGrid::kWidth; ++x) {
                PointList group = game::IsConnected(grid, {x, y}, true);
                // A fatal assertion stops at the first wrong cell; otherwise one fault could be
                // reported for thousands of cells.
                ASSERT_EQ(AsSet(group), LinesReachableFrom(lines, {x, y}))
                    << "round " << round << " at (" << x << ", " << y << ")";
                ASSERT_EQ(group.size(), AsSet(group).size()) << "a cell twice in " << Describe(group);
            }
        }
    }
}

// ---------------------------------------------------------------- along one axis

struct AxisCase {
    int length;  // of the line the cell lies on
    int place;   // the cell's place in it, from 0
    // The asked cell is not counted. In a line of three or more this is the smaller of 2 and the
    // cells before it, plus the smaller of 2 and the cells after it: length 5, place 1 gives 1 + 2
    // = 3. A line of two gives 0, although one neighbour matches.
    int expected;
};

void PrintTo(const AxisCase& c, std::ostream* os) { *os << "line of " << c.length << ", place " << c.place; }

class AlongOneAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AlongOneAxis, CountsTheCellsWithinTwoStepsThatLineUp) {
    const AxisCase& c = GetParam();
    // The same line once across row 6 from column 1, once down column 3 from row 2.
    Rows across(BoardGrid::kHeight, "00000000");
    Rows down(BoardGrid::kHeight, "00000000");
    for (int i = 0; i < c.length; ++i) {
        // Rows are eight characters wide and the line starts at column 1, so a case may be at most
        // seven long before this writes past the string.
        across[6][static_cast<size_t>(1 + i)] = '2';
        down[static_cast<size_t>(2 + i)][3] = '2';
    }
    Point inRow{1 + c.place, 6};
    Point inColumn{3, 2 + c.place};
    BoardGrid rowGrid = GridFromRows(across);
    BoardGrid columnGrid = GridFromRows(down);
    EXPECT_EQ(game::AxisConnected(rowGrid, inRow, false), c.expected);
    // The flag picks the axis, true for vertical and false for horizontal. Across its line the
    // cell has no equal neighbour, so a swapped or ignored flag shows up as a count here.
    EXPECT_EQ(game::AxisConnected(rowGrid, inRow, true), 0);
    EXPECT_EQ(game::AxisConnected(columnGrid, inColumn, true), c.expected);
    EXPECT_EQ(game::AxisConnected(columnGrid, inColumn, false), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, AlongOneAxis,
                         ::testing::Values(AxisCase{1, 0, 0}, AxisCase{2, 0, 0}, AxisCase{3, 0, 2},
                                           AxisCase{3, 1, 2}, AxisCase{3, 2, 2}, AxisCase{4, 0, 2},
                                           AxisCase{4, 1, 3}, AxisCase{4, 2, 3}, AxisCase{4, 3, 2},
                                           AxisCase{5, 0, 2}, AxisCase{5, 1, 3}, AxisCase{5, 2, 4},
                                           AxisCase{5, 3, 3}, AxisCase{5, 4, 2}, AxisCase{6, 2, 4},
                                           AxisCase{6, 3, 4}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters and digits, so each
                             // pair of length and place may be listed once.
                             return "Line" + std::to_string(info.param.length) + "Place" +
                                    std::to_string(info.param.place);
                         });

TEST(AlongBothAxes, CrossingLinesAreCountedEachOnItsOwnAxis) {
    // A horizontal five through (3, 4) crossed by a vertical three ending there.
    BoardGrid grid = Grid({"00000000", "00000000", "00010000", "00010000", "01111100"});
    // The cell is the middle of columns 1 to 5, so two cells count on each side. The vertical line
    // adds nothing to this number, and below it counts its own two cells, (3, 2) and (3, 3).
    EXPECT_EQ(game::AxisConnected(grid, {3, 4}, false), 4);
    EXPECT_EQ(game::AxisConnected(grid, {3, 4}, true), 2);
}

// ---------------------------------------------------------------- adding cells

TEST(AddPoints, AppendsOnlyCellsNotYetHeldInTheirOrder) {
    PointList points = {{0, 0}, {1, 0}};
    // Each cell is checked against the list as it grows, not as it was at the start: the second
    // (2, 0) is dropped because the first has just been appended.
    game::AddPoints(points, {{1, 0}, {2, 0}, {0, 0}, {2, 0}, {3, 3}});
    EXPECT_EQ(points, (PointList{{0, 0}, {1, 0}, {2, 0}, {3, 3}}));
}

}  // namespace

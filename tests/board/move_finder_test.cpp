// The swaps that make a line: the finder against trying every swap on a copy, on random and
// generated boards, and on small boards where the answer is known.
#include "board/move_finder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "records/array_layout.h"
#include "board/board_fixture.h"
#include "board/generation.h"
#include "board/matching.h"
#include "platform/core/random.h"

namespace {

using boardtest::GridFromRows;
using boardtest::Rows;
using game::BoardGrid;
using game::Move;
using game::Point;

// Every swap of two pieces tried on a copy, asking the board's own question of both cells (only
// whether a cell has a group, which its own lines decide), in the finder's order: row by row,
// left to right, the swap to the right before the one downwards.
std::vector<Move> EverySwapTried(const BoardGrid& grid) {
    std::vector<Move> moves;
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            for (Point to : {Point{x + 1, y}, Point{x, y + 1}}) {
                Point from{x, y};
                // Blocked (-1) and empty (0) cells take no part in a swap. In the last column and
                // the last row one of the two targets lies off the board, so this relies on
                // getValueAtPoint answering 0 or less there.
                if (grid.getValueAtPoint(from) <= 0 || grid.getValueAtPoint(to) <= 0) continue;
                // A fresh copy for each swap keeps one trial from leaving pieces moved in the
                // next. On the 8 by 12 board that is at most 172 copies, 84 swaps across and 88
                // down.
                BoardGrid copy = grid;
                copy.setValueAtPoint(from, grid.getValueAtPoint(to));
                copy.setValueAtPoint(to, grid.getValueAtPoint(from));
                // Both cells are asked because the swap may line up either piece. A swap that
                // lines up both is still pushed once, and two equal pieces count when one already
                // stands in a line.
                if (!game::IsConnected(copy, from, false).empty() || !game::IsConnected(copy, to, false).empty()) {
                    moves.push_back({from, to});
                }
            }
        }
    }
    return moves;
}

std::string Describe(const std::vector<Move>& moves) {
    std::string text;
    for (const Move& m : moves) {
        text += "(" + std::to_string(m.from.x) + "," + std::to_string(m.from.y) + ")-(" + std::to_string(m.to.x) +
                "," + std::to_string(m.to.y) + ") ";
    }
    return text.empty() ? "none" : text;
}

// Each cell blocked, empty or a piece with the given odds; kinds 1..kinds.
BoardGrid RandomBoard(plat::Rng& random, int blockedPercent, int emptyPercent, int kinds) {
    BoardGrid grid;
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            int r = random.Range(0, 100);
            // One draw decides the state and a second the kind. With 30 blocked and 10 empty, r
            // from 0 to 29 gives -1, 30 to 39 gives 0, and the rest a piece.
            int v = r < blockedPercent ? -1 : r < blockedPercent + emptyPercent ? 0 : random.Range(1, kinds + 1);
            grid.node(x, y) = game::Node(v, {x, y});
        }
    }
    return grid;
}

// Comparing whole lists checks the order and the absence of duplicates as well as the moves
// themselves. HasMove and HasReadyMadeLine are checked on the same board, so the three answers
// cannot drift apart. A failed ASSERT only returns from this helper, so callers wrap it to stop
// their own loop.
void ExpectAgreesWithTryingEverySwap(const BoardGrid& grid, const std::string& what) {
    std::vector<Move> found;
    game::FindMoves(grid, found);
    const std::vector<Move> expected = EverySwapTried(grid);
    ASSERT_EQ(found, expected) << what << "\nfound    " << Describe(found) << "\nexpected " << Describe(expected)
                               << "\n" << ::testing::PrintToString(boardtest::RowsOf(grid));
    ASSERT_EQ(game::HasMove(grid), !expected.empty()) << what;
    ASSERT_EQ(game::HasReadyMadeLine(grid), boardtest::HasLineOfThree(grid)) << what;
}

TEST(FindingMoves, AgreesWithTryingEverySwapOnRandomBoardsWithBlockedAndEmptyCells) {
    plat::Rng random(20240611);
    std::vector<Move> scratch;
    for (int i = 0; i < 6000; ++i) {
        // The upper bounds are exclusive: at most 44 percent blocked and 19 percent empty leave
        // pieces on at least 37 percent of the cells on average. A single kind is allowed, which
        // makes boards full of ready-made lines.
        const int blocked = random.Range(0, 45), empty = random.Range(0, 20), kinds = random.Range(1, 7);
        ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithTryingEverySwap(RandomBoard(random, blocked, empty, kinds),
                                                                "random board " + std::to_string(i)));
    }
}

TEST(FindingMoves, AgreesWithTryingEverySwapOnBoardsAsTheGameDrawsThem) {
    plat::Rng random(7);
    for (int i = 0; i < 3000; ++i) {
        Rows layoutRows(BoardGrid::kHeight, std::string(BoardGrid::kWidth, '.'));
        const int blocked = random.Range(0, 60);
        for (std::string& row : layoutRows) {
            for (char& c : row) c = random.Range(0, 100) < blocked ? '#' : '.';
        }
        BoardGrid grid;
        const int kinds = random.Range(3, 7);
        game::InitializeValues(grid, game::ArrayLayout::FromStrings(layoutRows), random, kinds);
        // The values are drawn first and the ready-made lines taken out afterwards, both with the
        // same number of kinds, so a replacement piece need not bring in a kind the board was not
        // drawn with.
        game::RemoveReadyMadeLines(grid, random, kinds);
        ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithTryingEverySwap(grid, "drawn board " + std::to_string(i)));
    }
}

// ---------------------------------------------------------------- boards with a known answer

struct MoveCase {
    const char* name;
    Rows top;  // the top rows; the rest of the board is empty
    std::vector<Move> expected;
};

// GoogleTest finds this overload through the namespace of MoveCase and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class KnownBoards : public ::testing::TestWithParam<MoveCase> {};

TEST_P(KnownBoards, GiveTheirMoves) {
    Rows rows = GetParam().top;
    rows.resize(BoardGrid::kHeight, "00000000");
    const BoardGrid grid = GridFromRows(rows);
    std::vector<Move> found;
    game::FindMoves(grid, found);
    EXPECT_EQ(found, GetParam().expected) << "found " << Describe(found);
    // The hand-written answer is held against the brute-force one too, so a mistake in the table
    // is not taken for one in the finder.
    EXPECT_EQ(found, EverySwapTried(grid));
}

// Points are (x, y) from the top left. In the case at the edges, the 1 at (6, 11) moves right
// under the 1s at (7, 9) and (7, 10). In the case listed once, swapping (2, 0) with (2, 1) turns
// 1121 over 2212 into 1111 over 2222. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Patterns, KnownBoards,
    ::testing::Values(
        MoveCase{"PairWithTheThirdOneStepBeyond", {"11210000"}, {{{2, 0}, {3, 0}}}},
        MoveCase{"PairWithTheThirdBelowTheCellBeyond", {"11200000", "00100000"}, {{{2, 0}, {2, 1}}}},
        MoveCase{"PairWithTheThirdAboveTheCellBefore", {"01000000", "02110000"}, {{{1, 0}, {1, 1}}}},
        MoveCase{"GapWithTheThirdBesideIt", {"12100000", "01000000"}, {{{1, 0}, {1, 1}}}},
        MoveCase{"GapWithTheThirdAtTheSide", {"20000000", "12000000", "20000000"}, {{{0, 1}, {1, 1}}}},
        MoveCase{"ColumnPairWithTheThirdOneStepBeyond", {"10000000", "10000000", "20000000", "10000000"},
                 {{{0, 2}, {0, 3}}}},
        MoveCase{"AtTheRightAndBottomEdges",
                 {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000",
                  "00000000", "00000001", "00000001", "00000012"},
                 {{{6, 11}, {7, 11}}}},
        MoveCase{"ASwapThatLinesUpBothPiecesIsListedOnce", {"11210000", "22120000"},
                 {{{2, 0}, {3, 0}}, {{2, 0}, {2, 1}}, {{2, 1}, {3, 1}}}},
        MoveCase{"ABlockedCellIsNeitherSwappedNorPartOfALine", {"11#10000", "1#100000"}, {}},
        MoveCase{"NoPieceIsSwappedIntoAnEmptyCell", {"11010000"}, {}},
        MoveCase{"EqualPiecesSwappedOnAReadyMadeLineCount", {"11120000"},
                 {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}},
        MoveCase{"OnlyPairsOfTheSameKindLineUp", {"12300000", "31200000"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Other tests change a few cells of this pattern and expect particular moves, which works only
// while the pattern itself has no move and no line.
TEST(FindingMoves, OnTheFillerPatternFindsNone) {
    const BoardGrid grid = GridFromRows(boardtest::FillerRows());
    std::vector<Move> found;
    game::FindMoves(grid, found);
    EXPECT_TRUE(found.empty()) << Describe(found);
    EXPECT_FALSE(game::HasMove(grid));
    EXPECT_FALSE(game::HasReadyMadeLine(grid));
}

TEST(FindingMoves, ClearsTheListAndKeepsItsRoom) {
    const BoardGrid grid = GridFromRows(boardtest::With(boardtest::FillerRows(), {0, 0}, '3'));
    std::vector<Move> found(5, Move{{7, 7}, {7, 8}});
    // Room is reserved before the pointer is taken, since reserve may move the storage. At most
    // 172 swaps exist, so 300 places are enough for any result without growing.
    found.reserve(300);
    const Move* room = found.data();
    game::FindMoves(grid, found);
    EXPECT_EQ(found, EverySwapTried(grid));
    EXPECT_EQ(found.data(), room) << "the list was allocated anew";
}

// ---------------------------------------------------------------- the move a stuck player is shown

TEST(HintMove, PrefersAMoveThatLeavesABombOverAnEarlierOne) {
    using boardtest::FillerRows;
    using boardtest::With;
    struct Case {
        const char* name;
        Rows rows;
        std::optional<Move> firstFound;
        std::optional<Move> hint;
    };
    // The first move in the list and the hint are given separately because the last case needs
    // them to differ: a hint that just took the front of the list would pass the first two.
    const Case cases[] = {
        {"NoMove", FillerRows(), std::nullopt, std::nullopt},
        {"OnlyALineOfThree", With(FillerRows(), {{{0, 0}, '5'}, {{1, 0}, '5'}, {{2, 1}, '5'}}), Move{{2, 0}, {2, 1}},
         Move{{2, 0}, {2, 1}}},
        // The 2s at (2, 9), (3, 9), (5, 9) and (4, 10): the 2 from (5, 9) swapped left joins
        // them in a group of five; a swap in column 1 comes first and makes only three.
        {"ALineOfFiveAfterAThree", With(FillerRows(), {{{2, 9}, '2'}, {{3, 9}, '2'}, {{5, 9}, '2'}, {{4, 10}, '2'}}),
         Move{{1, 9}, {1, 10}}, Move{{4, 9}, {5, 9}}},
    };
    // The same list serves all the cases, so what one hint leaves in it must not affect the next.
    std::vector<Move> scratch;
    for (const Case& c : cases) {
        const BoardGrid grid = GridFromRows(c.rows);
        std::vector<Move> all;
        game::FindMoves(grid, all);
        // This secures the premise before the hint is asked for: the earlier, smaller move really
        // does come first in the list.
        ASSERT_EQ(all.empty() ? std::nullopt : std::optional<Move>(all.front()), c.firstFound) << c.name;
        EXPECT_EQ(game::HintMove(grid, scratch), c.hint) << c.name << ": " << Describe(all);
    }
}

}  // namespace

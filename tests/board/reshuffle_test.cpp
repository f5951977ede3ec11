// A board at rest with turns left and no swap that makes a line is shuffled: its pieces (with
// their views, bombs and coins) trade cells until a move exists and no line is ready-made; a few
// kinds change when no arrangement of the pieces has a move; a board that cannot hold one gives up.
#include "board/reshuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "records/array_layout.h"
#include "board/board_fixture.h"
#include "board/generation.h"
#include "board/match3.h"
#include "board/move_finder.h"
#include "board/node_piece.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace {

using boardtest::BoardFixture;
using boardtest::GridFromRows;
using boardtest::Rows;
using boardtest::RowsOf;
using game::BoardGrid;
using game::NodePiece;
using game::Point;

// The tests count these texts in the captured log, so a change to the game's wording has to be
// made here as well.
constexpr const char* kReshuffled = "Board reshuffled: no move was left";
constexpr const char* kGaveUp = "Board reshuffle gave up: no arrangement of the open cells holds a move";

// The blocked and empty cells of the rows, the rest marked '*'.
Rows Shape(const Rows& rows) {
    Rows shape = rows;
    for (std::string& row : shape) {
        for (char& c : row) {
            // For example, ##1204## becomes ##**0*##. Two equal shapes mean that no piece has
            // landed in a blocked or empty cell and none has gone missing.
            if (c != '#' && c != '0') c = '*';
        }
    }
    return shape;
}

std::map<int, int> KindCounts(const BoardGrid& grid) {
    std::map<int, int> counts;
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            int v = grid.getValueAtPoint({x, y});
            // Kinds that do not occur get no entry, so two maps are equal only when the boards
            // hold the same kinds in the same numbers.
            if (v > 0) counts[v] += 1;
        }
    }
    return counts;
}

// Piece views for plain grids, one per cell holding a piece, showing its kind.
class Views {
public:
    // The nodes get plain pointers while views_ owns the pieces, so the grid's pieces may be used
    // only as long as this object lives. Growing the vector moves the owning pointers but not the
    // pieces, and the nodes stay valid. Each piece keeps a copy of its kind, which later shows
    // whether a node's value and its view still belong together.
    void Give(BoardGrid& grid) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            for (int y = 0; y < BoardGrid::kHeight; ++y) {
                game::Node& node = grid.node(x, y);
                if (node.value <= 0) continue;
                views_.push_back(std::make_unique<NodePiece>());
                views_.back()->value = node.value;
                node.piece = views_.back().get();
            }
        }
    }
    NodePiece* At(const BoardGrid& grid, Point p) const { return grid.getNodeAtPoint(p).piece; }

private:
    std::vector<std::unique_ptr<NodePiece>> views_;
};

std::vector<const NodePiece*> PiecesOf(const BoardGrid& grid) {
    std::vector<const NodePiece*> pieces;
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            if (const NodePiece* p = grid.getNodeAtPoint({x, y}).piece) pieces.push_back(p);
        }
    }
    // Sorting by address drops the cell order, so two lists are equal when the same views are on
    // the board, wherever they stand.
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// ---------------------------------------------------------------- plain data

TEST(ShufflingValues, MendsEveryStuckBoardTheGameDrawsByMovingItsPiecesOnly) {
    plat::Rng random(99);
    int stuck = 0;
    // The loop ends after 300 stuck boards, or after 20000 drawn ones if stuck boards are rare.
    for (int i = 0; i < 20000 && stuck < 300; ++i) {
        Rows layoutRows(BoardGrid::kHeight, std::string(BoardGrid::kWidth, '.'));
        // With 55 to 84 percent of the cells blocked, few pieces have neighbours, which makes
        // boards without a move common enough to collect.
        const int blocked = random.Range(55, 85);
        for (std::string& row : layoutRows) {
            for (char& c : row) c = random.Range(0, 100) < blocked ? '#' : '.';
        }
        BoardGrid grid;
        game::InitializeValues(grid, game::ArrayLayout::FromStrings(layoutRows), random, 5);
        game::RemoveReadyMadeLines(grid, random, 5);
        // Only boards with no move now but with room for one are of interest. The others either
        // need no shuffle or cannot be mended by one.
        if (game::HasMove(grid) || !game::CanHoldMove(grid)) continue;
        ++stuck;
        Views views;
        views.Give(grid);
        // The rows and the views are recorded first because ShuffleValues works on the grid in
        // place.
        const Rows before = RowsOf(grid);
        const std::vector<const NodePiece*> piecesBefore = PiecesOf(grid);
        ASSERT_TRUE(game::ShuffleValues(grid, random)) << ::testing::PrintToString(before);
        EXPECT_TRUE(game::HasMove(grid)) << ::testing::PrintToString(RowsOf(grid));
        EXPECT_FALSE(game::HasReadyMadeLine(grid)) << ::testing::PrintToString(RowsOf(grid));
        EXPECT_EQ(Shape(RowsOf(grid)), Shape(before)) << "blocked and empty cells stay";
        EXPECT_EQ(KindCounts(grid), KindCounts(GridFromRows(before))) << "the same pieces, only moved";
        EXPECT_EQ(PiecesOf(grid), piecesBefore);
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            for (int y = 0; y < BoardGrid::kHeight; ++y) {
                const game::Node& node = grid.getNodeAtPoint({x, y});
                if (node.piece) {
                    // The view still carries the kind Give copied into it, so a value that moved
                    // without its view, or a view without its value, shows up here.
                    ASSERT_EQ(node.piece->value, node.value) << "a kind moves with its view";
                }
            }
        }
    }
    // Without this the test would pass even if the loop had found no stuck board and checked
    // nothing.
    EXPECT_GE(stuck, 100) << "too few stuck boards were drawn to say much";
}

// Four pieces of four kinds in a row: no arrangement has a move, so two pieces change their kind.
const Rows kFourInARow = {"########", "########", "########", "########", "########", "##1234##",
                          "########", "########", "########", "########", "########", "########"};

// A move needs three pieces of one kind, and 1234 has one of each, so two pieces must take the
// kind of a third. With the 1 and the 2 as bombs, the 3 and the 4 have to change, for instance
// both to 1; 1211 then has a move, since swapping its first two pieces gives 2111. Many seeds are
// tried so that a bomb is not spared by luck.
TEST(ShufflingValues, ChangesTheKindsOfAFewPiecesButNeverOfABombWhenNoArrangementHasAMove) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        BoardGrid grid = GridFromRows(kFourInARow);
        Views views;
        views.Give(grid);
        views.At(grid, {2, 5})->isBomb = true;
        views.At(grid, {3, 5})->isBomb = true;
        plat::Rng random(seed);
        ASSERT_TRUE(game::ShuffleValues(grid, random)) << "seed " << seed;
        EXPECT_TRUE(game::HasMove(grid));
        EXPECT_FALSE(game::HasReadyMadeLine(grid));
        EXPECT_EQ(Shape(RowsOf(grid)), Shape(kFourInARow));
        int changed = 0;
        for (int x = 2; x < 6; ++x) {
            const game::Node& node = grid.getNodeAtPoint({x, 5});
            if (node.piece->isBomb) {
                ASSERT_EQ(node.value, node.piece->value) << "seed " << seed << ": a bomb changed";
            }
            // Counting this way relies on ShuffleValues changing the node's value and leaving the
            // one Give stored in the view.
            changed += node.value != node.piece->value ? 1 : 0;
        }
        EXPECT_LE(changed, 2) << "seed " << seed;
    }
}

struct HopelessCase {
    const char* name;
    Rows rows;
    bool bombs;  // every piece a bomb
};

void PrintTo(const HopelessCase& c, std::ostream* os) { *os << c.name; }

class HopelessBoards : public ::testing::TestWithParam<HopelessCase> {};

// A shuffle that fails must also undo whatever it tried: the rows have to be equal cell by cell,
// not just in shape or in counts.
TEST_P(HopelessBoards, AreLeftAsTheyWere) {
    BoardGrid grid = GridFromRows(GetParam().rows);
    Views views;
    views.Give(grid);
    if (GetParam().bombs) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            for (int y = 0; y < BoardGrid::kHeight; ++y) {
                if (NodePiece* p = grid.node(x, y).piece) p->isBomb = true;
            }
        }
    }
    const std::vector<const NodePiece*> pieces = PiecesOf(grid);
    plat::Rng random(5);
    EXPECT_FALSE(game::ShuffleValues(grid, random));
    EXPECT_EQ(RowsOf(grid), GetParam().rows);
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            const game::Node& node = grid.getNodeAtPoint({x, y});
            if (node.piece) {
                EXPECT_EQ(node.piece->value, node.value) << "the views stay with their kinds";
            }
        }
    }
    // This shows that no view was lost or doubled; the loop above shows that each still sits on a
    // cell of its kind.
    EXPECT_EQ(PiecesOf(grid), pieces);
}

// Three cells in a row have no fourth piece to swap in, and a two by two block has no three in a
// line. In the chequered layout no two pieces are neighbours, and in the one with empty cells
// there are only two pieces. The last case is the row 1234 that the test above mends by changing
// kinds, which is ruled out here because every piece is a bomb.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HopelessBoards,
    ::testing::Values(
        HopelessCase{"ThreeInARowAlone",
                     {"########", "########", "########", "########", "########", "###123##", "########",
                      "########", "########", "########", "########", "########"},
                     false},
        HopelessCase{"ATwoByTwoBlock",
                     {"########", "########", "########", "########", "########", "###12###", "###21###",
                      "########", "########", "########", "########", "########"},
                     false},
        HopelessCase{"NoTwoOpenCellsSideBySide",
                     {"1#2#3#4#", "#1#2#3#4", "1#2#3#4#", "#1#2#3#4", "1#2#3#4#", "#1#2#3#4", "1#2#3#4#",
                      "#1#2#3#4", "1#2#3#4#", "#1#2#3#4", "1#2#3#4#", "#1#2#3#4"},
                     false},
        HopelessCase{"OpenCellsButEmptyOnes",
                     {"########", "########", "########", "########", "########", "##0120##", "##0000##",
                      "########", "########", "########", "########", "########"},
                     false},
        HopelessCase{"FourBombsOfFourKinds",
                     {"########", "########", "########", "########", "########", "##1234##", "########",
                      "########", "########", "########", "########", "########"},
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HoldingAMove, NeedsThreeCellsInALineAndAFourthBesideTheOneSwappedIn) {
    struct Case {
        Rows top;
        bool holds;
    };
    // The pieces are all of different kinds, so the answer depends on where pieces lie and not on
    // a move existing now. In the first case the line is x 0 to 2 and the fourth piece at x 3 is
    // beside its end. In the fourth case the 4 at (4, 1) touches none of the cells (0, 0) to (2,
    // 0).
    const Case cases[] = {
        {{"1234####"}, true},                // four in a row
        {{"123#####", "#4######"}, true},    // three in a row and one below the middle
        {{"123#####", "4#######"}, true},    // ... or below an end
        {{"123#####", "####4###"}, false},   // the fourth beside no cell of the line
        {{"12######", "34######"}, false},   // no three in a line
        {{"120#####", "4#######"}, false},   // an empty cell is no piece
    };
    for (const Case& c : cases) {
        Rows rows = c.top;
        rows.resize(BoardGrid::kHeight, "########");
        EXPECT_EQ(game::CanHoldMove(GridFromRows(rows)), c.holds) << ::testing::PrintToString(c.top);
    }
}

// ---------------------------------------------------------------- on the level's board

// A cross of open cells in a blocked board, laid out with no swap that makes a line.
const Rows kCrossNoMove = {"########", "########", "###12###", "###34###", "##123412", "##341234",
                           "###12###", "###34###", "########", "########", "########", "########"};
// The open cells are exactly the 20 that hold pieces in kCrossNoMove, so the level starts with a
// place for each piece SetBoard sets.
const Rows kCrossLayout = {"########", "########", "###..###", "###..###", "##......", "##......",
                           "###..###", "###..###", "########", "########", "########", "########"};

class Reshuffle : public BoardFixture {
protected:
    // The level is started and settled first, and only then are its random pieces replaced by the
    // known stuck board. The two checks on that board secure the premise of the tests. The log is
    // cleared last, so messages from starting the level are not counted.
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartLevel(kCrossLayout));
        ASSERT_TRUE(Settle());
        ASSERT_NO_FATAL_FAILURE(SetBoard(kCrossNoMove));
        ASSERT_FALSE(game::HasMove(board().board));
        ASSERT_FALSE(game::HasReadyMadeLine(board().board));
        plat::Log::ClearCaptured();
    }

    std::vector<NodePiece*> ViewsInCells() {
        std::vector<NodePiece*> views;
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            for (int y = 0; y < BoardGrid::kHeight; ++y) {
                if (NodePiece* p = PieceAt({x, y})) views.push_back(p);
            }
        }
        std::sort(views.begin(), views.end());
        return views;
    }
};

TEST_F(Reshuffle, SendsThePieceViewsGlidingToNewCellsUntilTheBoardHasAMove) {
    // This piece is a 1. Its type and kind are checked again at the end, wherever the shuffle has
    // taken it.
    NodePiece* bomb = PieceAt({2, 4});
    bomb->FinishBomb(3);
    const std::vector<NodePiece*> views = ViewsInCells();
    // ViewsInCells sees only views that belong to a cell; this count also catches an extra view
    // left outside the cells.
    const int viewCount = PieceViewCount();

    ASSERT_TRUE(game::ReshuffleIfStuck(board()));
    EXPECT_EQ(plat::Log::Count(kReshuffled), 1);
    EXPECT_FALSE(board().update.empty()) << "moved views glide to their new cells";
    // The index already names the new cell while the view still stands at its old place, so the
    // distance between them is the way it has yet to glide.
    for (NodePiece* p : board().update) {
        const plat::Vec2 at = p->viewObject().rect().anchoredPosition();
        EXPECT_GT(plat::Vec2::Distance(at, NodePiece::CellCentre(p->index)), 1.0f)
            << "a view that stays in its cell need not move";
    }
    EXPECT_TRUE(game::HasMove(board().board));
    EXPECT_FALSE(game::HasReadyMadeLine(board().board));
    EXPECT_EQ(Shape(BoardRows()), Shape(kCrossNoMove));
    // The cross holds five pieces each of kinds 1 to 4, enough for a move without changing any
    // kind.
    EXPECT_EQ(KindCounts(board().board), KindCounts(GridFromRows(kCrossNoMove)));

    ASSERT_TRUE(Settle());
    EXPECT_EQ(ViewsInCells(), views);
    EXPECT_EQ(PieceViewCount(), viewCount);
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            NodePiece* p = PieceAt({x, y});
            if (!p) continue;
            // Once at rest, the cell a piece believes it is in, the kind it shows and the place it
            // is drawn must all agree with the board.
            EXPECT_EQ(p->index, (Point{x, y}));
            EXPECT_EQ(p->value, ValueAt({x, y}));
            EXPECT_LE(plat::Vec2::Distance(p->viewObject().rect().anchoredPosition(), NodePiece::CellCentre({x, y})),
                      0.01f);
        }
    }
    EXPECT_TRUE(bomb->isBomb);
    EXPECT_EQ(bomb->bombType, 3);
    EXPECT_EQ(ValueAt(bomb->index), bomb->value) << "the bomb keeps its kind wherever it goes";
    EXPECT_TRUE(game::HasMove(board().board)) << "settling the glide cleared nothing";
}

TEST_F(Reshuffle, WaitsForRestAndTurnsAndLeavesABoardWithAMove) {
    board().ResetPiece(PieceAt({3, 2}));
    EXPECT_FALSE(game::ReshuffleIfStuck(board())) << "a piece is still moving";
    ASSERT_TRUE(Settle());

    // Each hindrance is set and then taken back before the next, so that every refusal is tried by
    // itself.
    board().gravityPending = true;
    EXPECT_FALSE(game::ReshuffleIfStuck(board())) << "a gravity pass is waiting";
    board().gravityPending = false;

    board().turns = 0;
    EXPECT_FALSE(game::ReshuffleIfStuck(board())) << "no turns are left";
    board().turns = 20;

    // Row 4 becomes ##123312, with 3s at (4, 4) and (5, 4). Swapping the 1 at (6, 4) with the 3
    // below it at (6, 5) completes the line.
    const Rows withMove = boardtest::With(kCrossNoMove, {5, 4}, '3');  // a pair of 3s, a 3 below the cell beyond
    ASSERT_NO_FATAL_FAILURE(SetBoard(withMove));
    ASSERT_TRUE(game::HasMove(board().board));
    EXPECT_FALSE(game::ReshuffleIfStuck(board()));
    EXPECT_EQ(BoardRows(), withMove);
    EXPECT_EQ(plat::Log::Count(kReshuffled), 0);
}

TEST_F(Reshuffle, OfOpenCellsThatCannotHoldAMoveGivesUpAndSaysSoOnce) {
    // Only a two by two block is open, so no three pieces can stand in a line, whatever kinds the
    // level draws.
    const Rows layout = {"########", "########", "########", "########", "########", "###..###",
                         "###..###", "########", "########", "########", "########", "########"};
    // The log is cleared before the level starts, not after, because the one message may already
    // be written while it starts and settles.
    plat::Log::ClearCaptured();
    ASSERT_NO_FATAL_FAILURE(StartLevel(layout));  // the board's own frame tick tries too
    ASSERT_TRUE(Settle());
    const Rows before = BoardRows();
    // In each round the shuffle is asked for directly and the board's own tick may try again, yet
    // the message must not be repeated.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(game::ReshuffleIfStuck(board()));
        game().Step();
    }
    EXPECT_EQ(BoardRows(), before);
    EXPECT_EQ(plat::Log::Count(kGaveUp), 1) << "a stuck board stays stuck from frame to frame";
    EXPECT_EQ(plat::Log::Count(kReshuffled), 0);
}

}  // namespace

// A fresh board: kinds drawn around the layout's blocked cells, no ready-made line, a view for
// every piece and block, the block look of the chapter, and a new board on every play.
#include "board/generation.h"

#include <gtest/gtest.h>

#include <map>

#include "records/array_layout.h"
#include "board/board_fixture.h"
#include "board/match3.h"
#include "board/node_piece.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/saved_keys.h"

namespace {

using boardtest::BoardFixture;
using boardtest::FillerRows;
using boardtest::Rows;
using game::ArrayLayout;
using game::BoardGrid;
using game::Point;

// The kinds drawn are 1 to 5, the same range the rows can write.
constexpr int kKinds = 5;

const Rows kOpen(BoardGrid::kHeight, "........");
// Thirteen blocked cells, so 83 are open. All four corners are blocked, and there are blocks at
// the edges, side by side and alone.
const Rows kScattered = {"#......#", "........", "..##....", "........", "...#.#..", "........",
                         "#.......", "....#...", "........", ".##.....", ".......#", "#......#"};
// Column 3 and row 5 are blocked throughout, which cuts the board into four separate areas.
const Rows kBlockedColumnAndRow = {"...#....", "...#....", "...#....", "...#....", "...#....", "########",
                                   "...#....", "...#....", "...#....", "...#....", "...#....", "...#...."};

// Makes a board from plain data, with no scene. Both steps draw from the same generator, so a seed
// and a layout fix the whole result. The values have to be filled in first, as the second step
// works on the lines they happen to form.
BoardGrid Generate(const Rows& layoutRows, uint64_t seed, int kinds = kKinds) {
    BoardGrid grid;
    plat::Rng random(seed);
    ArrayLayout layout = ArrayLayout::FromStrings(layoutRows);
    game::InitializeValues(grid, layout, random, kinds);
    game::RemoveReadyMadeLines(grid, random, kinds);
    return grid;
}

// ---------------------------------------------------------------- plain data

TEST(Generation, LeavesNoLineOfThreeAndAKindInEveryOpenCellOverManySeeds) {
    // Twelve thousand boards in all. The seed is in each message, so a failing board can be made
    // again with Generate.
    for (const Rows* layout : {&kOpen, &kScattered, &kBlockedColumnAndRow}) {
        for (uint64_t seed = 0; seed < 4000; ++seed) {
            BoardGrid grid = Generate(*layout, seed);
            ASSERT_FALSE(boardtest::HasLineOfThree(grid)) << "seed " << seed << "\n"
                                                          << ::testing::PrintToString(boardtest::RowsOf(grid));
            for (int y = 0; y < BoardGrid::kHeight; ++y) {
                for (int x = 0; x < BoardGrid::kWidth; ++x) {
                    int v = grid.getValueAtPoint({x, y});
                    // The rows are indexed by y first and then x, while the grid takes a point
                    // with x first.
                    bool blocked = (*layout)[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
                    if (blocked) {
                        ASSERT_EQ(v, -1) << "seed " << seed << " at (" << x << ", " << y << ")";
                    } else {
                        ASSERT_TRUE(v >= 1 && v <= kKinds) << "seed " << seed << " at (" << x << ", " << y
                                                           << "): " << v;
                    }
                    EXPECT_EQ(grid.getNodeAtPoint({x, y}).index, (Point{x, y}));
                    // Generation fills in values alone. Piece views are attached by the scene, so
                    // a grid made here has none.
                    EXPECT_EQ(grid.getNodeAtPoint({x, y}).getPiece(), nullptr);
                }
            }
        }
    }
}

TEST(Generation, DrawsRowByRowAndNothingForABlockedCell) {
    // The same generator gives the open cells of a blocked layout the kinds an open board gets
    // in the same places of the row-by-row order.
    for (uint64_t seed : {3u, 77u, 901u}) {
        // Two generators with the same seed feed an open and a blocked layout. Lines are not
        // removed here, since that would take further draws and the two sequences could no longer
        // be compared.
        BoardGrid open;
        BoardGrid blocked;
        plat::Rng a(seed);
        plat::Rng b(seed);
        game::InitializeValues(open, ArrayLayout::FromStrings(kOpen), a, kKinds);
        game::InitializeValues(blocked, ArrayLayout::FromStrings(kScattered), b, kKinds);
        std::vector<int> openOrder;
        std::vector<int> blockedOrder;
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            for (int x = 0; x < BoardGrid::kWidth; ++x) {
                openOrder.push_back(open.getValueAtPoint({x, y}));
                if (blocked.getValueAtPoint({x, y}) != -1) blockedOrder.push_back(blocked.getValueAtPoint({x, y}));
            }
        }
        // The blocked board has fewer open cells, 83 against 96, so only the start of the open
        // list is compared. Its first open cell, (1, 0), must match (0, 0) of the open board. If a
        // blocked cell used up a draw, the lists would drift apart from there on.
        openOrder.resize(blockedOrder.size());
        EXPECT_EQ(blockedOrder, openOrder) << "seed " << seed;
    }
}

// With one kind the first fill is all lines, and no other kind can take a cell's place. Removing
// lines must then fall back on 0 instead of trying forever.
TEST(Generation, WithASingleKindEndsAndLeavesEmptyCellsWhereEveryKindWouldMakeALine) {
    BoardGrid grid = Generate(kOpen, 5, 1);
    EXPECT_FALSE(boardtest::HasLineOfThree(grid)) << ::testing::PrintToString(boardtest::RowsOf(grid));
    int empty = 0;
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            int v = grid.getValueAtPoint({x, y});
            EXPECT_TRUE(v == 0 || v == 1) << v;
            // Adds 1 for an empty cell, as the comparison converts to 0 or 1.
            empty += v == 0;
        }
    }
    EXPECT_GT(empty, 0);
}

TEST(DrawingAKind, IsUniformOverTheKindsForCountsDividingOneHundred) {
    // The expected share is 5000, 4000 and 2000 draws per kind, with a tenth of that allowed
    // either way. The fixed seed makes the outcome the same on each run.
    for (int kinds : {4, 5, 10}) {
        plat::Rng random(42);
        std::map<int, int> seen;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) seen[game::DrawKind(random, kinds)] += 1;
        ASSERT_EQ(seen.size(), static_cast<size_t>(kinds)) << kinds << " kinds";
        // The map is sorted, so with its size right, a first key of 1 and a last key equal to the
        // count show that no kind is skipped and none lies outside the range.
        EXPECT_EQ(seen.begin()->first, 1);
        EXPECT_EQ(seen.rbegin()->first, kinds);
        for (auto [kind, count] : seen) EXPECT_NEAR(count, draws / kinds, draws / kinds / 10) << "kind " << kind;
    }
}

TEST(DrawingAKind, LeavesOutTheExcludedKindsAndGivesZeroWhenNoneIsLeft) {
    plat::Rng random(7);
    std::map<int, int> seen;
    // The 2 is excluded twice, which must not count as two kinds. That leaves 1, 3 and 4, about
    // 1000 draws each.
    for (int i = 0; i < 3000; ++i) seen[game::DrawKindExcept(random, kKinds, {2, 5, 2})] += 1;
    // Checked before the lookups below, because indexing a map adds the keys it lacks.
    EXPECT_EQ(seen.size(), 3u);
    for (int kind : {1, 3, 4}) EXPECT_NEAR(seen[kind], 1000, 120) << "kind " << kind;
    EXPECT_EQ(game::DrawKindExcept(random, kKinds, {1, 2, 3, 4, 5}), 0);
    // A 0 among the excluded values is not a kind and changes nothing.
    EXPECT_EQ(game::DrawKindExcept(random, kKinds, {5, 4, 3, 2, 1, 0}), 0);
}

// A cell off the board reads -1 just like the blocked (5, 7), so code that reads values can look
// past the edge without a check of its own. Asking for the node there throws instead, as there is
// none to return.
TEST(Cells, OutsideTheBoardReadAsBlockedAndHaveNoNode) {
    BoardGrid grid = boardtest::GridFromRows(boardtest::With(FillerRows(), {5, 7}, '#'));
    for (Point p : {Point{-1, 0}, Point{8, 0}, Point{0, -1}, Point{0, 12}, Point{5, 7}}) {
        EXPECT_EQ(grid.getValueAtPoint(p), -1) << p.x << ", " << p.y;
    }
    EXPECT_EQ(grid.getValueAtPoint({0, 0}), 1);
    // The filler here is ((7 + 22) mod 5) + 1 = 5.
    EXPECT_EQ(grid.getValueAtPoint({7, 11}), boardtest::FillerKind(7, 11));
    for (Point p : {Point{-1, 0}, Point{8, 0}, Point{0, -1}, Point{0, 12}}) {
        EXPECT_THROW(grid.getNodeAtPoint(p), std::out_of_range) << p.x << ", " << p.y;
    }
}

// The centre is (32 + 64x, -32 - 64y), with y pointing up. For (7, 11) that is 32 + 448 = 480 and
// -32 - 704 = -736. Rows above the board are valid input and give positive heights: row -3 lies at
// -32 + 192 = 160.
TEST(Cells, HaveTheirCentresSixtyFourUnitsApartFromTheTopLeftCorner) {
    EXPECT_EQ(game::Match3::getPositionFromPoint({0, 0}), plat::Vec2(32, -32));
    EXPECT_EQ(game::Match3::getPositionFromPoint({7, 11}), plat::Vec2(480, -736));
    EXPECT_EQ(game::Match3::getPositionFromPoint({0, -1}), plat::Vec2(32, 32));
    EXPECT_EQ(game::Match3::getPositionFromPoint({3, -3}), plat::Vec2(224, 160));
}

// ---------------------------------------------------------------- the level scene

using BoardStart = BoardFixture;

// Takes the children of the board that carry no NodePiece as blocks, in child order. Starting
// another level replaces the scene, so the list has to be fetched again afterwards.
std::vector<plat::ViewObject*> BlockViews(game::Match3& board) {
    std::vector<plat::ViewObject*> blocks;
    for (const auto& child : board.views.gameBoard->children()) {
        if (!child->GetComponent<game::NodePiece>()) blocks.push_back(child.get());
    }
    return blocks;
}

TEST_F(BoardStart, LaysOutTheLevelWithAStillPieceViewInEveryOpenCellAndABlockInEveryBlockedOne) {
    // The saved best score and the stopped clock are set before the level starts, to show that
    // starting it reads the one and puts the other back to 1.
    plat::Prefs().SetInt(game::keys::LevelBestScore("1-4"), 1234);
    game().engine().SetTimeScale(0.0f);
    ASSERT_NO_FATAL_FAILURE(StartLevel(kScattered, 17, 1, 4));
    game::Match3& b = board();
    EXPECT_EQ(game().engine().timeScale(), 1.0f);
    EXPECT_EQ(b.levelID, "1-4");
    EXPECT_EQ(b.turns, 17);
    EXPECT_EQ(b.views.turnsText->text(), "17");
    EXPECT_EQ(b.highscore, 1234);
    EXPECT_EQ(b.views.highscoreText->text(), "BEST\n1234");
    EXPECT_EQ(b.views.scoreText->text(), "SCORE\n0");
    // The first four points are off the board and the last two are blocked corners. All read the
    // same.
    for (Point p : {Point{-1, 0}, Point{8, 0}, Point{0, -1}, Point{0, 12}, Point{0, 0}, Point{7, 11}}) {
        EXPECT_EQ(b.getValueAtPoint(p), -1) << p.x << ", " << p.y;
    }
    EXPECT_THROW(b.getNodeAtPoint({8, 3}), std::out_of_range);
    EXPECT_FALSE(boardtest::HasLineOfThree(b.board)) << ::testing::PrintToString(BoardRows());
    EXPECT_TRUE(b.update.empty());
    EXPECT_TRUE(b.IsInteractionPossible());

    int open = 0;
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            Point p{x, y};
            bool blocked = kScattered[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
            game::NodePiece* piece = PieceAt(p);
            if (blocked) {
                EXPECT_EQ(ValueAt(p), -1);
                EXPECT_EQ(piece, nullptr);
                continue;
            }
            ++open;
            int v = ValueAt(p);
            ASSERT_TRUE(v >= 1 && v <= kKinds) << v;
            ASSERT_NE(piece, nullptr) << x << ", " << y;
            EXPECT_EQ(piece->value, v);
            EXPECT_EQ(piece->index, p);
            EXPECT_EQ(piece->viewObject().name(), "Node [" + std::to_string(x) + ", " + std::to_string(y) + "]");
            EXPECT_EQ(piece->img->sprite().name, "piece" + std::to_string(v));
            EXPECT_EQ(piece->viewObject().rect().anchoredPosition(), game::Match3::getPositionFromPoint(p));
            EXPECT_EQ(piece->pos, game::Match3::getPositionFromPoint(p));
            EXPECT_FALSE(piece->isBomb || piece->isPreparedBomb);
        }
    }
    EXPECT_EQ(PieceViewCount(), open);
    std::vector<plat::ViewObject*> blocks = BlockViews(b);
    // 96 cells less the 83 open ones leave 13 blocks. The exact count also shows that nothing else
    // without a NodePiece hangs under the board.
    ASSERT_EQ(blocks.size(), static_cast<size_t>(BoardGrid::kWidth * BoardGrid::kHeight - open));
    // Column by column: the first block is (0, 0), the next (0, 6), the last (7, 11).
    EXPECT_EQ(blocks.front()->rect().anchoredPosition(), game::Match3::getPositionFromPoint({0, 0}));
    EXPECT_EQ(blocks[1]->rect().anchoredPosition(), game::Match3::getPositionFromPoint({0, 6}));
    EXPECT_EQ(blocks.back()->rect().anchoredPosition(), game::Match3::getPositionFromPoint({7, 11}));
}

// Compares two independent ways to the same spot: the drawn piece's own transform and the
// fixture's CellOnScreen, which the drags rely on. SetUp has started an open level, so there is a
// piece to look up in each cell.
TEST_F(BoardStart, PutsEveryCellCentreOnTheScreenWhereItsPieceIsDrawn) {
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            const plat::RectTransform& r = PieceAt({x, y})->viewObject().rect();
            plat::Vec2 drawn = r.LocalToWorld().Apply(r.localRect().Center());
            plat::Vec2 cell = CellOnScreen({x, y});
            EXPECT_NEAR(drawn.x, cell.x, 0.01) << x << ", " << y;
            EXPECT_NEAR(drawn.y, cell.y, 0.01) << x << ", " << y;
        }
    }
    // Columns go right and rows go down the screen, a cell apart, inside the screen.
    plat::Vec2 first = CellOnScreen({0, 0});
    plat::Vec2 right = CellOnScreen({1, 0});
    plat::Vec2 below = CellOnScreen({0, 1});
    EXPECT_GT(right.x - first.x, 40.0f);
    EXPECT_NEAR(right.y, first.y, 0.01);
    // The step down equals the step right, so cells are square on the screen.
    EXPECT_NEAR(first.y - below.y, right.x - first.x, 0.01);
    plat::Vec2 last = CellOnScreen({7, 11});
    EXPECT_GT(last.x, first.x);
    EXPECT_LT(last.y, first.y);
    // The first and last cells are opposite corners of the board, so with both inside the screen
    // the centres between them are inside too.
    for (plat::Vec2 corner : {first, last}) {
        EXPECT_TRUE(corner.x > 0 && corner.x < game().engine().screenWidth());
        EXPECT_TRUE(corner.y > 0 && corner.y < game().engine().screenHeight());
    }
}

TEST_F(BoardStart, SeedsItsGeneratorFromTwentyLettersOfTheGamesAlphabet) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdeghijklmnopqrstuvwxyz1234567890!@#$%^&*()";
    // The count is 26 capitals, 25 small letters, 10 digits and 10 signs: the small f is not in
    // the alphabet. A letter added here by mistake would fail this check first.
    ASSERT_EQ(alphabet.size(), 71u);
    std::map<char, int> seen;
    std::string previous;
    for (int i = 0; i < 500; ++i) {
        std::string seed = board().getRandomSeed();
        ASSERT_EQ(seed.size(), 20u);
        EXPECT_NE(seed, previous);
        for (char c : seed) {
            ASSERT_NE(alphabet.find(c), std::string::npos) << "'" << c << "' in " << seed;
            seen[c] += 1;
        }
        previous = seed;
    }
    // 500 seeds of 20 letters are 10000 draws, about 140 for each of the 71 letters, so a letter
    // that never shows up is not down to chance.
    EXPECT_EQ(seen.size(), alphabet.size()) << "every letter turns up";
}

// The extreme layout: with nowhere to put a piece, the board must still come to rest and accept
// input, and none may be created later.
TEST_F(BoardStart, OfAFullyBlockedLayoutHasNinetySixBlocksAndNoPieces) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(Rows(BoardGrid::kHeight, "########")));
    EXPECT_EQ(BlockViews(board()).size(), 96u);
    EXPECT_EQ(PieceViewCount(), 0);
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) EXPECT_EQ(ValueAt({x, y}), -1);
    }
    EXPECT_TRUE(board().IsInteractionPossible());
    game().StepSeconds(1.0);  // and nothing falls in
    EXPECT_EQ(PieceViewCount(), 0);
}

// The first board is copied as rows before the level is started again, since the second start
// replaces the scene. With 83 open cells of five kinds, two equal boards by chance are out of the
// question.
TEST_F(BoardStart, DrawsADifferentBoardOnEveryPlayOfTheSameLevel) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(kScattered));
    Rows first = BoardRows();
    ASSERT_NO_FATAL_FAILURE(StartLevel(kScattered));
    Rows second = BoardRows();
    EXPECT_NE(first, second);
    // The layout is the same on both.
    for (size_t y = 0; y < first.size(); ++y) {
        for (size_t x = 0; x < first[y].size(); ++x) EXPECT_EQ(first[y][x] == '#', second[y][x] == '#');
    }
}

TEST_F(BoardStart, ShowsTheBlockLookOfTheLevelNumber) {
    // The four looks: 0 grass and stone, 1 ice, 2 emerald crystal, 3 castle brick.
    struct Look {
        int chapter;
        int level;
        const char* picture;
    };
    // Chapters 2, 3, 5, 9 and 10 appear with both level 1 and level 8 and keep one look across
    // them. The pictures do not follow the order of the chapters: 1, 4, 6 and 9 share grass and
    // stone.
    const Look looks[] = {{3, 1, "blockCastleBrick"},  {2, 8, "blockIce"},           {9, 1, "blockGrassStone"},
                          {1, 8, "blockGrassStone"},   {2, 1, "blockIce"},           {3, 8, "blockCastleBrick"},
                          {4, 5, "blockGrassStone"},   {5, 1, "blockEmeraldCrystal"}, {5, 8, "blockEmeraldCrystal"},
                          {6, 3, "blockGrassStone"},   {7, 1, "blockCastleBrick"},   {8, 8, "blockCastleBrick"},
                          {9, 8, "blockGrassStone"},   {10, 1, "blockCastleBrick"},  {10, 8, "blockCastleBrick"}};
    for (const Look& look : looks) {
        // Loads the scene anew for each look, so the blocks are collected after it and not reused
        // from the round before.
        ASSERT_NO_FATAL_FAILURE(StartLevel(kScattered, 20, look.chapter, look.level));
        std::vector<plat::ViewObject*> blocks = BlockViews(board());
        ASSERT_FALSE(blocks.empty());
        for (plat::ViewObject* block : blocks) {
            EXPECT_EQ(block->GetComponent<plat::Image>()->sprite().name, look.picture)
                << "level " << look.chapter << "-" << look.level;
        }
    }
}

}  // namespace

// A levels file is only shipped when every level can be played on its layout: enough open cells,
// and a start board that holds a move, if need be after the board's own reshuffle.
#include "board/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_grid.h"
#include "board/generation.h"
#include "board/move_finder.h"
#include "platform/core/random.h"
#include "records/array_layout.h"
#include "records/game_content.h"
#include "records/level_data.h"

namespace {

using game::ArrayLayout;
using game::LevelData;

constexpr int kSeeds = 100;

// The game's content as it loads, with its own number of piece kinds.
TEST(ShippedLevels, CanAllBePlayedOnEveryStartBoard) {
    ASSERT_EQ(game::LoadContent(), "");
    const game::GameContent& content = game::Content();
    EXPECT_EQ(game::UnplayableLevels(content.levels.levels(), content.board.pieceKinds, kSeeds),
              std::vector<std::string>{});
}

// Rows from the top; the rows not given are blocked.
ArrayLayout Layout(std::vector<std::string> rows) {
    rows.resize(ArrayLayout::kRows, "########");
    return ArrayLayout::FromStrings(rows);
}

TEST(LayoutCheck, RefusesLayoutsThatCannotBePlayedAndNamesTheLevelAndTheFault) {
    const std::string noMove = "the start board of seed 1 has no move, not even after a reshuffle";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string fault;  // empty: playable
    };
    const std::vector<Case> cases = {
        {"every cell blocked", {}, "has 0 open cells, needs at least 16"},
        {"fifteen open cells", {"#.....##", "#.....##", "#.....##"}, "has 15 open cells, needs at least 16"},
        {"sixteen open cells in a square", {"##....##", "##....##", "##....##", "##....##"}, ""},
        {"a checkerboard: no two open cells in a line",
         {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"},
         noMove},
        {"rows of three with nothing beside them",
         {"...#...#", "########", "...#...#", "########", "...#...#", "########", "...#...#"},
         noMove},
        {"columns of three, each alone", {".#.#.#.#", ".#.#.#.#", ".#.#.#.#", "########", ".#.#.#.#",
                                          ".#.#.#.#", ".#.#.#.#"},
         noMove},
        {"a blocked roof over the whole board: new pieces fall in through it",
         {"########", "........", "........", "........", "........", "........"},
         ""},
        {"a cell walled in on every side: refilled from above the board",
         {"........", "...#....", "..#.#...", "..###...", "........", "........", "........"},
         ""},
    };
    std::vector<LevelData> levels;
    std::vector<std::string> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        levels.push_back(LevelData::Make(3, static_cast<int>(i) + 1, 20, 1000, Layout(cases[i].rows)));
        const std::string id = levels.back().levelID;
        if (!cases[i].fault.empty()) expected.push_back("level " + id + ": " + cases[i].fault);
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(game::LayoutFault(levels.back().boardLayout, 5, kSeeds), cases[i].fault);
    }
    EXPECT_EQ(game::UnplayableLevels(levels, 5, kSeeds), expected) << "only the broken levels, in order";
}

TEST(LayoutCheck, FindsAMoveOnTightBoardsThroughTheReshuffle) {
    // Four open cells in each of four rows: a fresh draw seldom holds a move, a reshuffle always does.
    const ArrayLayout rowsOfFour = Layout({"##....##", "########", "##....##", "########", "##....##", "########",
                                           "##....##"});
    int drawnWithoutMove = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        plat::Rng random(seed);
        game::BoardGrid grid;
        game::InitializeValues(grid, rowsOfFour, random, 5);
        game::RemoveReadyMadeLines(grid, random, 5);
        drawnWithoutMove += game::HasMove(grid) ? 0 : 1;
    }
    ASSERT_GT(drawnWithoutMove, 0) << "the layout tests nothing unless some start boards need the reshuffle";
    EXPECT_EQ(game::LayoutFault(rowsOfFour, 5, kSeeds), "");
}

}  // namespace

#pragma once
// A level scene started headless on the fixed clock, with helpers to lay out a board of our own,
// find its cells on the screen, drag pieces and step until the board is at rest.
//
// Boards are written as 12 rows of 8 characters, top row first: '#' a blocked cell (it must be
// blocked in the level's layout too), '0' an empty cell, '1'..'5' a piece of that kind, and '.'
// the filler kind of that cell, a pattern in which no two neighbours are alike and no swap makes a
// line, so only the cells a test writes out can take part in a line.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/board_grid.h"
#include "board/point.h"
#include "harness/game_harness.h"

namespace game {
class AudioManager;
class Match3;
class MovePieces;
class NodePiece;
}  // namespace game

namespace boardtest {

using game::Point;
using Rows = std::vector<std::string>;

// The filler kind of a cell: ((x + 2y) mod 5) + 1.
int FillerKind(int x, int y);
// Twelve rows of filler.
Rows FillerRows();
// The rows with one cell replaced, or several.
Rows With(Rows rows, Point p, char c);
Rows With(Rows rows, std::initializer_list<std::pair<Point, char>> cells);
// A grid holding the values the rows describe.
game::BoardGrid GridFromRows(const Rows& rows);
// The grid's values as rows ('#' for -1, digits otherwise).
Rows RowsOf(const game::BoardGrid& grid);
// True when a row or column holds three equal kinds next to each other.
bool HasLineOfThree(const game::BoardGrid& grid);

class BoardFixture : public ::testing::Test {
protected:
    explicit BoardFixture(harness::HarnessConfig config = {}) : game_(config) {}
    void SetUp() override;

    // Selects a level with the rows' blocked cells and these turns, loads the level scene and
    // steps until its board has first run. SetUp starts an open level 1-1 with 20 turns.
    void StartLevel(const Rows& layoutRows, int turns = 20, int chapter = 1, int level = 1);

    harness::GameHarness& game() { return game_; }
    game::Match3& board() { return *board_; }
    game::MovePieces& input();
    game::AudioManager& audio();

    // Sets every cell's value and its piece view (kind and picture) as the rows say, with every
    // view standing still in its cell. The board must be at rest.
    void SetBoard(const Rows& rows);
    Rows BoardRows() const;
    int ValueAt(Point p) const;
    game::NodePiece* PieceAt(Point p);
    // The piece views the board has (in cells and in the dead pool, shown or hidden).
    int PieceViewCount();

    // The centre of a cell in screen pixels (y up), also for cells outside the board.
    plat::Vec2 CellOnScreen(Point p);
    // Press on a cell's centre, move by `pixels` over a few frames, release.
    void DragBy(Point from, plat::Vec2 pixels);
    // Drags a piece from its cell's centre to another cell's centre.
    void DragCell(Point from, Point to);

    // No piece moving, no decoration active and no gravity pass waiting.
    bool AtRest() const;
    // Steps single frames until `done` holds; false when it still does not after `maxSeconds`.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 10.0);
    bool Settle(double maxSeconds = 10.0) {
        return StepUntil([this] { return AtRest(); }, maxSeconds);
    }
    double Now();

private:
    void GiveSourcesClips();

    harness::GameHarness game_;
    game::Match3* board_ = nullptr;
};

}  // namespace boardtest

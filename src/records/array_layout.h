#pragma once
// The blocked cells of a level's board, as authored: one row per board row, top row first, and in
// each row one flag per column, left column first; true means blocked.
#include <string>
#include <vector>

namespace game {

struct RowData {
    std::vector<bool> row;
};

struct ArrayLayout {
    static constexpr int kColumns = 8;
    static constexpr int kRows = 12;
    static constexpr char kBlocked = '#';
    static constexpr char kOpen = '.';
    // Fewer open cells leave too little board to play a level on.
    static constexpr int kMinOpenCells = 16;

    std::vector<RowData> rows;

    // One text per row, one character per column: '#' blocked, anything else open. The loader
    // checks the texts; this takes them as they are.
    static ArrayLayout FromStrings(const std::vector<std::string>& lines);

    // Cells outside the layout count as blocked: nothing can be placed there.
    bool IsBlocked(int x, int y) const;
    int OpenCells() const;
    // Why the layout has too few open cells to play on ("has 9 open cells, needs at least 16"), or
    // empty when it has enough.
    std::string TooFewOpenCells() const;
    // Whether some swap could ever make a line, whatever the pieces: three open cells in a row or column
    // and a fourth open cell beside one of them, outside the line, to swap in.
    bool HasRoomForAMove() const;
};

}  // namespace game

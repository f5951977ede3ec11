#pragma once
// Whether a level can be played on its layout, judged by the board's own rules: enough open cells,
// and a start board with a move once the board has done what it does with a stuck board, shuffle
// it. Refilling needs no check: the gravity pass gives every empty cell a new piece as soon as
// its look upwards meets a blocked cell or the top edge, so no layout leaves a column unfilled.
#include <string>
#include <vector>

namespace game {

struct ArrayLayout;
struct LevelData;

// What keeps a board on this layout from being played with `kinds` kinds of pieces, drawn as the
// board draws them from the seeds 1 to `seeds`; empty when nothing does.
std::string LayoutFault(const ArrayLayout& layout, int kinds, int seeds);

// One line per level that cannot be played, in the order given: "level 2-3: <fault>".
std::vector<std::string> UnplayableLevels(const std::vector<LevelData>& levels, int kinds, int seeds);

}  // namespace game

#include "flow/game_manager.h"

#include "records/level_data.h"

namespace game {

void GameManager::SetLevelStats(const LevelData& selectedLevel) {
    levelNumber = selectedLevel.levelNumber;
    levelID = selectedLevel.levelID;
    star1 = selectedLevel.star1;
    star2 = selectedLevel.star2;
    star3 = selectedLevel.star3;
    turns = selectedLevel.turns;
    boardLayout = selectedLevel.boardLayout;
}

}  // namespace game

#include "flow/game_manager.h"

#include "records/level_data.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace game {

GameManager* GameManager::instance_ = nullptr;

GameManager::~GameManager() {
    if (instance_ == this) instance_ = nullptr;
}

GameManager* GameManager::Instance() {
    if (!instance_) plat::LogNullInstance("GameManager");
    return instance_;
}

void GameManager::OnCreated() {
    // TODO: the start-up steps (daily counters, language, chapters, services) and the duplicate
    // repeating them come with the scene flow.
    if (instance_ && instance_ != this) {
        plat::Engine::Get().Destroy(&viewObject());
        return;
    }
    instance_ = this;
    plat::Engine::Get().DontDestroyOnLoad(viewObject());
}

void GameManager::OnDestroyed() {
    if (instance_ == this) instance_ = nullptr;
}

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

#pragma once
// The game manager: a single instance kept for the whole run. It holds the selected level, the
// one whose board the level scene builds.
#include <optional>
#include <string>

#include "records/array_layout.h"
#include "platform/scene/single_instance.h"

namespace game {

struct LevelData;

class GameManager : public plat::SingleInstance<GameManager, plat::InstanceLifetime::WholeRun> {
public:
    static constexpr const char* kClassName = "GameManager";

    // The selected level.
    std::string levelID;
    int levelNumber = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int turns = 0;
    std::optional<ArrayLayout> boardLayout;  // none before a level is selected

    std::string language;

    // Makes a level the selected one: its number, identifier, thresholds, turns and layout.
    void SetLevelStats(const LevelData& selectedLevel);

    // TODO: the start-up steps (daily counters, language, chapters, services) come with the scene
    // flow; the instance and a later copy both run them in their created hooks.
};

}  // namespace game

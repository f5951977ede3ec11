#pragma once
// The game manager: a single instance kept for the whole run. It holds the selected level, the
// one whose board the level scene builds.
#include <optional>
#include <string>

#include "records/array_layout.h"
#include "platform/scene/component.h"

namespace game {

struct LevelData;

class GameManager : public plat::Component {
public:
    ~GameManager() override;
    // The single instance; logs "GameManager is null!" and gives none when there is none.
    static GameManager* Instance();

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

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static GameManager* instance_;
};

}  // namespace game

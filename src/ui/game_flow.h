#pragma once
// What the pop-ups and the story ask of the game manager: pausing the game while they are open,
// starting the selected level and naming its leaderboard, the way to the world map, quitting, and
// the current language. The
// game manager sits above them (it opens them) and provides this when it becomes the instance.
#include <string>

#include "platform/core/provided.h"

namespace game {

class GameFlow : public plat::Provided<GameFlow> {
public:
    static constexpr const char* kProviderName = "GameManager";

    // Game time scale 0 and 1.
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    // Takes a heart and loads the selected level's board.
    virtual void StartLevel() = 0;
    // The leaderboard of the selected level (LevelData::LeaderboardKey).
    virtual std::string SelectedLeaderboardKey() const = 0;
    virtual void LoadWorldMap() = 0;
    virtual void CloseApplication() = 0;
    virtual const std::string& CurrentLanguage() const = 0;
    virtual void SetCurrentLanguage(const std::string& language) = 0;

protected:
    ~GameFlow() = default;
};

}  // namespace game

#pragma once
// The game manager's authored values, as given in content/game.json. Every field must be given.
#include <string>

namespace game {

struct GameSettings {
    std::string gameId;     // the app's identifier with the rewarded-video service; not empty
    bool testMode = false;  // the service shows test videos only

    struct LoadResult;

    // Reads and checks the file. On a fault the result holds one line naming the file and the field.
    static LoadResult Load(const std::string& path);
};

struct GameSettings::LoadResult {
    GameSettings settings;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

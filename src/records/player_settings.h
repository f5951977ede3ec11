#pragma once
// The player profile's authored values, as given in content/player.json. Every field must be given.
#include <string>

namespace game {

struct PlayerSettings {
    int heartsFillRate = 0;  // seconds one heart takes to refill; above 0

    struct LoadResult;

    // Reads and checks the file. On a fault the result holds one line naming the file and the field.
    static LoadResult Load(const std::string& path);
};

struct PlayerSettings::LoadResult {
    PlayerSettings settings;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

#pragma once
// The game's scenes and its start: the content is read and checked, the scenes registered, and
// the first one loaded.
#include <optional>
#include <string>

namespace plat {
class Engine;
}

namespace game {

struct StartupSettings {
    std::optional<std::string> level;  // open this level's board at once
    std::string language;              // a language chosen on the command line
    bool openStore = false;            // open the store over the first scene shown
    bool tellStory = false;            // tell the intro story over the first scene shown
    std::optional<int> dialogue;       // start this dialogue over the first scene shown
};

// "" when the game is running; otherwise what is wrong (the content, an unknown level).
std::string LaunchGame(plat::Engine& engine, const StartupSettings& settings);

}  // namespace game

#pragma once
// The game's scenes, registered with the engine at start-up.
#include <optional>
#include <string>

namespace plat {
class Engine;
}

namespace game {

struct StartupSettings {
    std::optional<std::string> level;  // open this level's board at once
    std::string language;              // a language chosen on the command line
};

// Registers every scene; returns a description of what is wrong with the content, or "".
std::string RegisterScenes(plat::Engine& engine, const StartupSettings& settings);
// The scene the game opens with.
std::string FirstScene(const StartupSettings& settings);

}  // namespace game

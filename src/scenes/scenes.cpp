#include "scenes/scenes.h"

#include "platform/scene/engine.h"
#include "scenes/main_menu_scene.h"

namespace game {

std::string RegisterScenes(plat::Engine& engine, const StartupSettings&) {
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
    return "";
}

std::string FirstScene(const StartupSettings&) { return "MainMenu"; }

}  // namespace game

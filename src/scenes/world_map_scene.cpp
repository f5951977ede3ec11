#include "scenes/world_map_scene.h"

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/kit.h"

namespace game {

void BuildWorldMapScene() {
    // TODO: the chapter pages and the map's heads-up display.
    plat::ViewObject& ui = plat::Engine::Get().CreateRoot("MainUI");
    ui.SetTag("MainUI");
    ui.AddComponent<plat::Canvas>();
    plat::kit::Picture(plat::kit::Filling(ui, "Background"), "background1");
}

}  // namespace game

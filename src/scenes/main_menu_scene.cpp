#include "scenes/main_menu_scene.h"

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/audio_manager_template.h"

namespace game {

using namespace plat;

void BuildMainMenuScene() {
    Engine& engine = Engine::Get();
    BuildAudioManager(engine.CreateRoot("AudioManager"));
    engine.CreateRoot("GameManager").AddComponent<GameManager>();
    engine.CreateRoot("Music").AddComponent<Music>(LoadClip("musicMainMenu"));

    ViewObject& ui = engine.CreateRoot("MainUI");
    ui.SetTag("MainUI");
    ui.AddComponent<Canvas>();

    ViewObject& background = ui.AddChild("Background");
    background.rect().Stretch();
    background.AddComponent<Image>(Sprite("background1"));

    ViewObject& title = ui.AddChild("Title");
    title.rect().Place({0.5f, 1.0f}, {0.5f, 1.0f}, {900, 400}, {0, -260});
    title.AddComponent<Image>(Sprite("logo")).SetPreserveAspect(true);

    ViewObject& start = ui.AddChild("StartButton");
    start.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {560, 180}, {0, -200});
    Image& face = start.AddComponent<Image>(Sprite("buttonGreen"));
    face.SetType(Image::Type::Sliced);
    face.SetBorders(40, 40, 40, 40);
    start.AddComponent<Button>().AddTemplateListener([] { Log::Write("Start button clicked"); });
    ViewObject& label = start.AddChild("Label");
    label.rect().Stretch();
    label.AddComponent<TextLabel>("Play", 80.0f, Color::Hex(0xffffff)).SetBold(true);
}

}  // namespace game

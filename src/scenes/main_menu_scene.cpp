/*
 * Assembles the main menu: one root object for each manager and the music, then a canvas with the
 * visible menu. The view is built by a function of its own that needs just a root to fill, and it
 * ends up with components that handle the taps and one that animates clouds, kitten and start
 * button. The order of the roots matters in places, since some managers act as they start and rely
 * on ones created earlier.
 */
#include "scenes/main_menu_scene.h"

#include "audio/audio_manager.h"
#include "board/score_manager.h"
#include "flow/game_manager.h"
#include "flow/scene_buttons.h"
#include "flow/test_controller.h"
#include "online/play_games_controller.h"
#include "online/push_manager.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/kit.h"
#include "records/game_content.h"
#include "scenes/audio_manager_template.h"
#include "scenes/badge_templates.h"
#include "scenes/dialogue_templates.h"
#include "scenes/menu_life.h"
#include "scenes/story_template.h"
#include "scenes/ui_manager_template.h"
#include "story/open_dialogue_button.h"
#include "ui/settings.h"

namespace game {

using namespace plat;

namespace {

// A child centred at (x, y) from the canvas's top-left corner, y downwards.
ViewObject& At(ViewObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    // Same placement as the At in level_views.h, but local to this file. Including that header
    // here would make the calls ambiguous, because both take the same parameters and are visible
    // in namespace game.
    ViewObject& o = parent.AddChild(name);
    o.rect().Place({0.0f, 1.0f}, {0.5f, 0.5f}, size, {centre.x, -centre.y});
    return o;
}

}  // namespace

void BuildMainMenuView(ViewObject& ui) {
    ViewObject& background = kit::Filling(ui, "Background");
    kit::Picture(background, "background1");

    std::vector<ViewObject*> clouds;
    for (Vec2 at : {Vec2{300, 600}, Vec2{820, 1040}}) {
        // The name uses the count so far, giving Cloud1 and Cloud2. The x given here is also the
        // cloud's start in its drift: Cloud1 begins 300 - 180 = 120 units in, so its first opacity
        // is 120 / 160 = 0.75.
        ViewObject& cloud = At(ui, "Cloud" + std::to_string(clouds.size() + 1), at, {360, 200});
        kit::Picture(cloud, "cloud");
        clouds.push_back(&cloud);
    }

    ViewObject& title = At(ui, "Title", {540, 380}, {900, 400});
    kit::Picture(title, "logo").SetPreserveAspect(true);

    ViewObject& kitten = At(ui, "Kitten", {540, 880}, {336, 420});
    kit::Picture(kitten, "kitten", true).SetPreserveAspect(true);
    // A tap on the kitten has one of the cats say something.
    kitten.AddComponent<Button>();
    kitten.AddComponent<OpenDialogueButton>();

    Button& start = kit::TextButton(ui, "StartButton", {"Play", "Spielen"}, kit::ButtonKind::Yes, {0.5f, 1.0f},
                                    {560, 180}, {0, -1230}, nullptr);
    start.viewObject().AddComponent<StartGameButton>().introPrefab = IntroStoryTemplate();

    kit::TextButton(ui, "QuitButton", {"Quit", "Beenden"}, kit::ButtonKind::No, {0.5f, 1.0f}, {400, 130},
                    {0, -1440}, nullptr)
        .viewObject()
        .AddComponent<CloseApplicationButton>();

    // Needs the finished clouds, since its constructor reads their positions as starting points.
    // It changes the Image found on each cloud and on the kitten, so those pictures must stay on
    // these objects and not move to a child.
    ui.AddComponent<MenuLife>(clouds, kitten, start.viewObject());

    kit::IconButton(ui, "SettingsButton", "iconSettings", kit::ButtonKind::Other, {1.0f, 1.0f}, 130, {-100, -100},
                    nullptr)
        .viewObject()
        .AddComponent<SettingsButton>();
}

void BuildMainMenuScene() {
    Engine& engine = Engine::Get();
    BuildAudioManager(engine.CreateRoot("AudioManager"));
    BuildUIManager(engine.CreateRoot("UIManager"));
    BuildPlayerProfile(engine.CreateRoot("PlayerProfile"));
    // The flag is set once AddComponent has returned, so the GameManager's constructor cannot see
    // it yet. The same goes for the texts of the PushManager.
    engine.CreateRoot("GameManager").AddComponent<GameManager>().testMode = Content().game.testMode;
    engine.CreateRoot("TestController").AddComponent<TestController>();
    engine.CreateRoot("ScoreManager").AddComponent<ScoreManager>();
    BuildDialogueManager(engine.CreateRoot("DialogueManager"));
    // After the pop-up manager: at the first launch it opens the login prompt.
    engine.CreateRoot("PlayGamesController").AddComponent<PlayGamesController>();
    engine.CreateRoot("PushManager").AddComponent<PushManager>().texts = Content().notifications;
    engine.CreateRoot("Music").AddComponent<Music>(LoadClip("musicMainMenu"));
    // After the menu's music, which a badge earned at start would otherwise cut off its sound.
    BuildBadgeManager(engine.CreateRoot("BadgeManager"));

    // The view comes last, when the managers it may call on already have their objects.
    ViewObject& ui = engine.CreateRoot("MainUI");
    ui.SetTag("MainUI");
    ui.AddComponent<Canvas>();
    BuildMainMenuView(ui);
}

}  // namespace game

/*
 * Starts the game in a fixed order: content, checks of the requested level and dialogue, templates
 * and scenes, main menu, then whatever the settings open on top. A problem is returned as text
 * before anything is registered or loaded.
 */
#include "scenes/scenes.h"

#include "records/game_content.h"
#include "flow/game_manager.h"
#include "platform/scene/engine.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/story_template.h"
#include "scenes/view_templates.h"
#include "scenes/world_map_scene.h"
#include "story/dialogue_manager.h"
#include "story/story_controller.h"
#include "ui/ui_manager.h"

namespace game {

std::string LaunchGame(plat::Engine& engine, const StartupSettings& settings) {
    std::string problem = LoadContent();
    if (!problem.empty()) return problem;
    const LevelData* level = nullptr;
    if (settings.level) {
        level = Content().levels.Find(*settings.level);
        if (!level) return "There is no level " + *settings.level + " in the content";
    }
    // Dialogues count from 0, so with five of them 4 is accepted and 5 is refused.
    if (settings.dialogue && *settings.dialogue >= static_cast<int>(Content().dialogues.dialogues.size())) {
        return "There is no dialogue " + std::to_string(*settings.dialogue) + " in the content";
    }
    RegisterViewTemplates();
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
    engine.RegisterScene("Worldmap", BuildWorldMapScene);
    engine.RegisterScene("Game", BuildGameScene);
    // A language from the command line holds for this run, from the first scene's texts on.
    GameManager::SetLanguageForThisRun(settings.language);
    // The managers are made with the main menu, the first scene, whatever comes next.
    engine.LoadSceneNow("MainMenu");
    if (level) {
        // The level is set before its scene is loaded, so it is in place when BuildGameScene runs.
        GameManager::Instance()->SetLevelStats(*level);
        engine.LoadSceneNow("Game");
    }
    // These come last because they open over the scene now shown, and a scene loaded after them
    // would replace it.
    if (settings.tellStory) TellIntroStory(IntroStoryTemplate());
    if (settings.openStore) UIManager::Instance()->OpenStore();
    if (settings.dialogue) DialogueManager::Instance()->StartDialogue(*settings.dialogue);
    return "";
}

}  // namespace game

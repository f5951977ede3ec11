#include "flow/scene_buttons.h"

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"
#include "story/story_controller.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

constexpr int kFirstHearts = 5;

}  // namespace

void SceneButton::OnFirstRun() {
    button = GetComponent<plat::Button>();
    if (sound_ == ClickSound::BeforeAction) button->AddListener(*this, PlayUIClick);
    button->AddListener(*this, [this] { OnClick(); });
    if (sound_ == ClickSound::AfterAction) button->AddListener(*this, PlayUIClick);
}

void StartGameButton::StartGameIfPlayerExists() {
    plat::Log::Write("Start button clicked");
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    plat::PrefsStore& store = plat::Prefs();
    // Saved hearts mean a player exists; without them this is the very first start.
    if (store.HasKey(keys::kHearts)) {
        manager->LoadWorldMap();
        return;
    }
    // The first hearts mark the player as one who exists, so they are saved only once the story
    // has been told: a game closed during the story tells it again at the next start.
    TellIntroStory(introPrefab, [] { plat::Prefs().SetInt(keys::kHearts, kFirstHearts); });
}

void ReloadSceneButton::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->ReloadLevelWithConfirmation();
}

void LoadWorldMapButton::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->LoadWorldMapWithConfirmation();
}

void OpenMainMenuButton::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->LoadMainMenu();
}

void CloseApplicationButton::OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenLeaveGameScreen();
}

}  // namespace game

#include "flow/game_manager.h"

#include "flow/world_map_ui.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/services/rewarded_video.h"
#include "platform/services/system_language.h"
#include "platform/store/prefs.h"
#include "progress/badges.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "records/level_data.h"
#include "ui/generic_pop_ups.h"
#include "ui/heads_up_display.h"
#include "ui/language.h"
#include "ui/translated_text.h"
#include "ui/ui_manager.h"

namespace game {

GameManager::~GameManager() { GameFlow::Withdraw(this); }

void GameManager::OnCreatedAsInstance() {
    isInstance_ = true;
    GameFlow::Provide(this);
    SetLanguage();
}

void GameManager::OnEnabled() {
    if (!isInstance_ || sceneHandlerRegistered_) return;
    sceneHandlerRegistered_ = true;
    plat::Engine::Get().AddSceneLoadedHandler(this, [this](const std::string& scene) { OnSceneLoaded(scene); });
}

void GameManager::SetLevelStats(const LevelData& selectedLevel) {
    levelNumber = selectedLevel.levelNumber;
    levelID = selectedLevel.levelID;
    star1 = selectedLevel.star1;
    star2 = selectedLevel.star2;
    star3 = selectedLevel.star3;
    turns = selectedLevel.turns;
    boardLayout = selectedLevel.boardLayout;
}

void GameManager::SetLanguage() {
    if (!languageForThisRun_.empty()) {
        language = languageForThisRun_;
        return;
    }
    plat::PrefsStore& store = plat::Prefs();
    if (store.HasKey(keys::kLanguage)) {
        language = store.GetString(keys::kLanguage);
        return;
    }
    language = plat::SystemLanguageName();
    store.SetString(keys::kLanguage, language);
}

// ---------------------------------------------------------------- pausing and scenes

void GameManager::Pause() { plat::Engine::Get().SetTimeScale(0.0f); }

void GameManager::UnPause() { plat::Engine::Get().SetTimeScale(1.0f); }

void GameManager::OnSceneLoaded(const std::string& scene) {
    for (const auto& root : plat::Engine::Get().roots()) TranslateFixedTexts(*root);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->BindScene(plat::Engine::Get().FindWithTag("MainUI"));
    if (scene == "Worldmap") {
        WorldMapUI* map = WorldMapUI::Instance();
        if (!map) return;
        map->SendUIElementsToManager();
    } else {
        auto* display = ui->mainUI ? ui->mainUI->GetComponentInChildren<HeadsUpDisplay>() : nullptr;
        if (!display) return;
        ui->BindHeadsUpDisplay(*display);
    }
    ui->RefreshHeartsUI();
    ui->RefreshCoinsUI();
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->RefreshHeartsTimer();
}

void GameManager::OnAppPause(bool paused) {
    // TODO: going to the background schedules the notifications and runs the day check.
    if (paused) return;
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->CheckIfTimeStampWasReached();
}

// ---------------------------------------------------------------- levels, quitting, resetting

void GameManager::StartLevel() {
    UIManager* ui = UIManager::Instance();
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!ui || !profile) return;
    plat::PrefsStore& store = plat::Prefs();
    if (store.GetInt(keys::kHearts) <= 0) {
        ui->ClosePopUp();
        ui->OpenOutOfHeartsScreen();
        return;
    }
    profile->RemoveHearts(1);
    ui->ClosePopUp();
    // Only a start from outside the board counts towards the treasure chest: a restart does not.
    if (plat::Engine::Get().activeSceneName() != "Game") {
        store.SetInt(keys::kChestLevelCount, store.GetInt(keys::kChestLevelCount) + 1);
    }
    plat::Engine::Get().LoadScene("Game");
}

void GameManager::CloseApplication() { plat::Engine::Get().Quit(); }

// Asked for by a name of another letter case than the scene's own: loading ignores case.
void GameManager::LoadWorldMap() { plat::Engine::Get().LoadScene("WorldMap"); }

void GameManager::LoadMainMenu() { plat::Engine::Get().LoadScene("MainMenu"); }

bool GameManager::IsAdvertisementReady() const {
    return plat::RewardedVideoService::Exists() && plat::RewardedVideoService::Get().IsReady();
}

void GameManager::ResetGameProgressWithConfirmation() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ConfirmationScreen* confirmation = ui->OpenConfirmationScreen(
        "Reset", InCurrentLanguage("Are you sure you want to reset your Progress?\n\n This can't be undone.",
                                   "Bist du sicher dass du einen Spielfortschritt zurücksetzen möchtest?\n\n Das "
                                   "kann nicht rückgängig gemacht werden"));
    confirmation->BindAnswers([this] { ResetGameProgress(); });
}

void GameManager::ResetGameProgress() {
    // A countdown left running would write a heart into the fresh store, and the first start
    // would then be taken for a returning player's.
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->StopHeartRefill();
    keys::ResetStoredProgress(plat::Prefs());
    if (Badges* badges = Badges::Provider()) badges->CheckBadgesInitialState();
    plat::Engine::Get().LoadScene("MainMenu");
}

}  // namespace game

#include "flow/game_manager.h"

#include <functional>

#include "flow/world_map_ui.h"
#include "online/push_manager.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/services/rewarded_video.h"
#include "platform/services/system_language.h"
#include "platform/store/prefs.h"
#include "progress/badges.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"
#include "records/level_data.h"
#include "ui/generic_pop_ups.h"
#include "ui/heads_up_display.h"
#include "ui/language.h"
#include "ui/translated_text.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

constexpr int kChapters = 10;         // the eight regular chapters and the two secret ones
constexpr int kRegularChapters = 8;  // the chapters that stars unlock

// A saved chapter number that is no chapter of its key's range; 0 is the key not saved yet.
void KeepChapterInRange(plat::PrefsStore& store, const char* key, int last, int fallbackAbove) {
    const int saved = store.GetInt(key);
    if (saved >= 1 && saved <= last) return;
    const int corrected = saved > last ? fallbackAbove : 1;
    if (saved != 0) {
        plat::Log::Write(std::string("Saved ") + key + " " + std::to_string(saved) + " is not a chapter from 1 to " +
                         std::to_string(last) + ": " + std::to_string(corrected) + " instead");
    }
    store.SetInt(key, corrected);
}

// The confirmation pop-up: yes does `onYes`, no closes the question.
void Ask(const std::string& title, const std::string& text, std::function<void()> onYes) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenConfirmationScreen(title, text)->BindAnswers(std::move(onYes));
}

}  // namespace

GameManager::GameManager() : gameId_(Content().game.gameId) {}

GameManager::~GameManager() { GameFlow::Withdraw(this); }

void GameManager::OnCreatedAsInstance() {
    isInstance_ = true;
    GameFlow::Provide(this);
    SetChapterPrefs();
    SetLanguage();
    InitializeAdvertisement();
    CheckHowLongLastStartHasBeen();
}

// The service and the scene-load handler belong to the instance: a second initialisation would
// start the service's loading over.
void GameManager::OnCreatedAsDuplicate() {
    SetChapterPrefs();
    SetLanguage();
    CheckHowLongLastStartHasBeen();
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

std::string GameManager::SelectedLeaderboardKey() const { return LevelData::LeaderboardKey(levelNumber, levelID); }

void GameManager::InitializeAdvertisement() {
    // Logic tests run without the app and its services.
    if (plat::RewardedVideoService::Exists()) plat::RewardedVideoService::Get().Initialize(gameId_, testMode);
}

void GameManager::SetChapterPrefs() {
    plat::PrefsStore& store = plat::Prefs();
    // A shown chapter beyond the map would leave it without a page; the secret ones count.
    KeepChapterInRange(store, keys::kChapter, kChapters, 1);
    // Only the regular chapters are unlocked; one past them keeps what the player earned.
    KeepChapterInRange(store, keys::kUnlockedChapter, kRegularChapters, kRegularChapters);
}

void GameManager::CheckHowLongLastStartHasBeen() {
    plat::PrefsStore& store = plat::Prefs();
    const std::string today = keys::TodayText(plat::Engine::Get().clock());
    if (store.HasKey(keys::kLastStart) && store.GetString(keys::kLastStart) != today) {
        store.SetInt(keys::kChestLevelCount, 0);
        store.SetInt(keys::kChestsCollectedToday, 0);
        store.SetInt(keys::kPlayedDays, store.GetInt(keys::kPlayedDays) + 1);
    }
    store.SetString(keys::kLastStart, today);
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
    // The pop-ups that paused the old scene are gone with it: leaving a level or resetting through
    // a question would otherwise open the next scene with game time stopped.
    UnPause();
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
    if (paused) {
        if (PushManager* push = PushManager::Instance()) {
            push->ScheduleGameTimeNotification();
            push->ScheduleHeartsRefillNotification();
        }
        // A day that changes while the app is away is noticed without a restart.
        CheckHowLongLastStartHasBeen();
        return;
    }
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

// Only a restart closes its question itself (StartLevel closes the top pop-up); leaving and
// resetting load a scene, which takes the question away with the old one.
void GameManager::ReloadLevelWithConfirmation() {
    Ask(InCurrentLanguage("Restart", "Neustart"),
        InCurrentLanguage("Are you sure you want to restart the level?\n This will cost you 1x heart.",
                          "Bist du sicher, dass du das Level neustarten möchtest?\n Diese Aktion kostet dich 1x Herz."),
        [this] { StartLevel(); });
}

void GameManager::LoadWorldMapWithConfirmation() {
    Ask(InCurrentLanguage("Exit", "Level beenden"),
        InCurrentLanguage("Are you sure you want to exit the level?",
                          "Bist du dir sicher, dass du das Level beenden möchtest?"),
        [this] { LoadWorldMap(); });
}

void GameManager::ResetGameProgressWithConfirmation() {
    Ask("Reset",
        InCurrentLanguage("Are you sure you want to reset your Progress?\n\n This can't be undone.",
                          "Bist du sicher dass du einen Spielfortschritt zurücksetzen möchtest?\n\n Das "
                          "kann nicht rückgängig gemacht werden"),
        [this] { ResetGameProgress(); });
}

void GameManager::ResetGameProgress() {
    // A countdown left running would write a heart into the fresh store, and the first start
    // would then be taken for a returning player's.
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->StopHeartRefill();
    // Their identifiers go with the store: a reminder or a hearts-full note left waiting would
    // reach a player who is no more.
    if (PushManager* push = PushManager::Instance()) push->CancelWaitingNotifications();
    keys::ResetStoredProgress(plat::Prefs());
    if (Badges* badges = Badges::Provider()) badges->CheckBadgesInitialState();
    plat::Engine::Get().LoadScene("MainMenu");
}

}  // namespace game

#pragma once
// The game manager: a single instance kept for the whole run. It holds the selected level, the
// one whose board the level scene builds, and the current language; it runs the start-up checks,
// starts levels, asks before a level is restarted or left and before the progress is wiped,
// pauses the game for the pop-ups, wires each loaded scene to the pop-up manager and its heads-up
// display, keeps the daily counters, and looks after the app going to the background and back.
//
// Start-up, when it is created: the chapters get their first values, the language is chosen, the
// rewarded-video service is initialised and the day check runs. A copy made when the main menu
// loads again repeats all of it but the service (initialised once per run, like the scene-load
// handler) before it goes.
#include <optional>
#include <string>

#include "records/array_layout.h"
#include "platform/scene/single_instance.h"
#include "ui/game_flow.h"

namespace game {

struct Item;
struct LevelData;

class GameManager : public plat::SingleInstance<GameManager, plat::InstanceLifetime::WholeRun>, public GameFlow {
public:
    static constexpr const char* kClassName = "GameManager";
    // The video service's identifier for the app is the authored one.
    GameManager();
    ~GameManager() override;

    // The selected level.
    std::string levelID;
    int levelNumber = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int turns = 0;
    std::optional<ArrayLayout> boardLayout;  // none before a level is selected

    // "German" selects the German form of every text, anything else the English one.
    std::string language;
    // Levels per chapter: the first level of a chapter follows the chapter before's level of this number.
    int chapterLength = 8;
    // The daily treasure chest: level starts from the map before the day's first chest, and how many
    // more each chest collected that day asks for.
    int levelsPlayedTillChestAppears = 3;
    int increaseAfterEachChestPerDay = 2;
    // The rewarded-video service shows test videos only; authored.
    bool testMode = false;

    // "Chapter" and "UnlockedChapter" get their first value 1; a saved value that is no chapter
    // of theirs is put right, and the log says what it was.
    void SetChapterPrefs();
    // The day check: the first start or pause of a new day empties the day's chest counters and
    // counts the day played.
    void CheckHowLongLastStartHasBeen();

    // Makes a level the selected one: its number, identifier, thresholds, turns and layout.
    void SetLevelStats(const LevelData& selectedLevel);
    // The language given for this run; otherwise the saved one, or on the first start the device's,
    // which is then saved.
    void SetLanguage();
    // A language from the command line ("" for none): it holds for the run and is not saved.
    static void SetLanguageForThisRun(std::string name) { languageForThisRun_ = std::move(name); }

    // Game time scale 0 and 1, for the pop-ups.
    void Pause() override;
    void UnPause() override;
    // For one heart, the selected level's board; with none, the out-of-hearts pop-up.
    void StartLevel() override;
    std::string SelectedLeaderboardKey() const override;
    void CloseApplication() override;
    // The world map scene and the main menu.
    void LoadWorldMap() override;
    void LoadMainMenu();
    // Whether the rewarded-video service has a video ready to show.
    bool IsAdvertisementReady() const;
    // Ask, then restart the level (for a heart) or leave it for the world map.
    void ReloadLevelWithConfirmation();
    void LoadWorldMapWithConfirmation();
    // Asks, then wipes the saved progress.
    void ResetGameProgressWithConfirmation();
    // Every saved key goes (a running heart countdown with them), then the main menu.
    void ResetGameProgress();
    const std::string& CurrentLanguage() const override { return language; }
    void SetCurrentLanguage(const std::string& name) override { language = name; }

    // --- Purchases with Durero-Devur (game_manager_purchases.cpp) ---
    // The purchase confirmation of a store item; its buy button buys it.
    void BuyItemConfirmation(const Item& item);
    // Takes nothing for an item bought already or dearer than the coins; otherwise buys it by its
    // kind. With quickBuy the announcement's button starts the selected level.
    void BuyItem(const Item& item, bool quickBuy);
    void NotEnoughMoney();
    // Says the item is bought already, in German or English.
    void AlreadyBought(const Item& item, bool german);
    void BuyHeart(const Item& item, bool quickBuy);
    void BuyIcon(const Item& item);
    void BuyChapter(const Item& item);

    // Every loaded scene: it starts with the game running and its pop-ups closed under its main
    // UI, and its heads-up display, where it has one, is bound and redrawn.
    void OnSceneLoaded(const std::string& scene);

protected:
    void OnCreatedAsInstance() override;
    void OnCreatedAsDuplicate() override;
    void OnEnabled() override;
    // To the background: the notifications are scheduled and the day check runs. Back (and once
    // at launch): the heart countdown catches up.
    void OnAppPause(bool paused) override;

private:
    void InitializeAdvertisement();

    inline static std::string languageForThisRun_;
    std::string gameId_;  // the app's identifier with the rewarded-video service
    bool isInstance_ = false;
    bool sceneHandlerRegistered_ = false;
};

}  // namespace game

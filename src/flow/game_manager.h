#pragma once
// The game manager: a single instance kept for the whole run. It holds the selected level, the
// one whose board the level scene builds, and the current language; it starts levels, pauses the
// game for the pop-ups, wires each loaded scene to the pop-up manager and its heads-up display,
// and catches the heart countdown up when the app comes back.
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
    void CloseApplication() override;
    // The world map scene and the main menu.
    void LoadWorldMap();
    void LoadMainMenu();
    // Whether the rewarded-video service has a video ready to show.
    bool IsAdvertisementReady() const;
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

    // Every loaded scene: its pop-ups start closed under its main UI, and its heads-up display,
    // where it has one, is bound and redrawn.
    void OnSceneLoaded(const std::string& scene);

protected:
    // TODO: the other start-up steps (daily counters, chapters, services) come with the scene flow;
    // the instance and a later copy both run them.
    void OnCreatedAsInstance() override;
    void OnCreatedAsDuplicate() override { SetLanguage(); }
    void OnEnabled() override;
    // Back from the background (and once at launch): the heart countdown catches up.
    void OnAppPause(bool paused) override;

private:
    inline static std::string languageForThisRun_;
    bool isInstance_ = false;
    bool sceneHandlerRegistered_ = false;
};

}  // namespace game

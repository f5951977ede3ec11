/*
 * Connects a button to the rewarded video service and turns a finished video into hearts or coins.
 * The service switches the button on through OnVideoReady, a tap leads to ShowRewardedVideo, and
 * the outcome arrives in OnVideoEnded, which pays and then calls Spend. The flag spent_ ties these
 * together: once set, neither showing the button again nor a newly loaded video makes it usable.
 */
#include "online/rewarded_ads_button.h"

#include "online/world_map_display.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

plat::RewardedVideoService* Service() {
    return plat::RewardedVideoService::Exists() ? &plat::RewardedVideoService::Get() : nullptr;
}

// A coin reward is 10, 20, 30, 40 or 50.
constexpr int kCoinStep = 10;
constexpr int kMostCoinSteps = 5;

}  // namespace

// Listeners already on the button are dropped first, so a tap runs ShowRewardedVideo alone.
void RewardedAdsButton::OnFirstRun() {
    myButton->ClearListeners();
    myButton->AddListener(*this, [this] { ShowRewardedVideo(); });
    if (plat::RewardedVideoService* service = Service()) service->AddListener(*this, *this);
}

// The order of the tests matters: the service pointer is checked before IsReady is called through
// it.
void RewardedAdsButton::OnEnabled() {
    plat::RewardedVideoService* service = Service();
    myButton->SetInteractable(!spent_ && service && service->IsReady(mySurfacingId));
}

void RewardedAdsButton::OnDestroyed() {
    if (plat::RewardedVideoService* service = Service()) service->RemoveListener(*this);
}

void RewardedAdsButton::ShowRewardedVideo() {
    plat::RewardedVideoService* service = Service();
    if (!service) return;
    // The video on screen is no longer ready; the button comes back when the next one has loaded.
    myButton->SetInteractable(false);
    service->Show(mySurfacingId, *this, *this);
}

void RewardedAdsButton::OnVideoReady(const std::string& placementId) {
    if (placementId == mySurfacingId && !spent_) myButton->SetInteractable(true);
}

// A failed or skipped video returns before Spend, so the button stays registered and OnVideoReady
// can switch it on for another try.
void RewardedAdsButton::OnVideoEnded(const std::string&, plat::VideoResult result) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    switch (result) {
        case plat::VideoResult::Failed:
            plat::Log::Write("The ad did not finish due to an error.");
            return;
        case plat::VideoResult::Skipped:
            ui->OpenInfoScreen(InCurrentLanguage("Error", "Fehler"),
                               InCurrentLanguage("You have skipped the ad. You have to watch it to the end in order "
                                                 "to be rewarded.",
                                                 "Du hast die Werbung frühzeitig übersprungen. Du musst sie bis zum "
                                                 "Ende ansehen um die Belohnung zu erhalten."),
                               ui->emptyHeart, false);
            return;
        case plat::VideoResult::Finished:
            break;
    }
    if (reward == kHearts) {
        PayHearts(*ui);
    } else if (reward == kCoins) {
        PayCoins(*ui);
    }
    // Reached whichever reward was set, and also when PayHearts found enough hearts and added
    // none.
    Spend();
}

// Whether to refill is decided once, before AddHearts changes the count, and the same answer later
// picks the message. With heartsToRefill at 3, a player holding 2 has the full 3 passed to
// AddHearts, not the missing 1, while a player holding 3 gets only the explanation.
void RewardedAdsButton::PayHearts(UIManager& ui) {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return;
    // The guard keeps a player who already holds the reward's hearts from filling up on videos.
    const bool refills = plat::Prefs().GetInt(keys::kHearts) < heartsToRefill;
    if (refills) {
        plat::Log::Write("3 Hearts added from AdsScript");
        profile->AddHearts(heartsToRefill);
    } else {
        plat::Log::Write("Double Hearts prevented");
    }
    // The pop-ups are closed before the message is opened; the other way round, the message could
    // be closed with them.
    ui.CloseAllPopUps();
    if (refills) {
        ui.OpenInfoScreen(InCurrentLanguage("Success", "Erfolg"),
                           InCurrentLanguage("Congratulations! Your hearts have been refilled.",
                                             "Gratuliere! Deine Herzen wurden aufgefüllt."),
                           ui.heart, true);
    } else {
        ui.OpenInfoScreen("Info",
                           InCurrentLanguage("You already have enough hearts to play, so none were added.",
                                             "Du hast schon genug Herzen zum Spielen, deshalb wurden keine "
                                             "hinzugefügt."),
                           ui.heart, true);
    }
}

void RewardedAdsButton::PayCoins(UIManager& ui) {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return;
    // The upper bound is exclusive, hence the + 1: the draw runs from 1 to 5, and a draw of 3 pays
    // 30 coins.
    const int coins = kCoinStep * plat::Random::Range(1, kMostCoinSteps + 1);
    profile->AddCoins(coins);
    if (ui.zividirariChestScreen) {
        ui.ClosePopUp(ui.zividirariChestScreen.get());
    } else {
        ui.CloseAllPopUps();
    }
    const std::string amount = std::to_string(coins);
    ui.OpenInfoScreen(InCurrentLanguage("Success", "Erfolg"),
                       InCurrentLanguage("Congratulations! You have earned " + amount + " Durero-Devur.",
                                         "Gratuliere! Du hast " + amount + " Durero-Devur erhalten."),
                       ui.coinSprite, false);
    // The map is redrawn from saved progress, so this follows AddCoins. In other scenes there is
    // no map to update.
    if (plat::Engine::Get().activeSceneName() == "Worldmap") {
        if (WorldMapDisplay* map = WorldMapDisplay::Provider()) map->RefreshUI();
    }
}

// Setting the flag covers OnEnabled, which would otherwise make the button usable again the next
// time it is shown while a video is ready.
void RewardedAdsButton::Spend() {
    spent_ = true;
    if (plat::RewardedVideoService* service = Service()) service->RemoveListener(*this);
    myButton->ClearListeners();
    myButton->SetInteractable(false);
}

}  // namespace game

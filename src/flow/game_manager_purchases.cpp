// The game manager's purchases with Durero-Devur: the confirmation, the checks, and what each kind
// of item grants and says.
#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "flow/world_map_ui.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "progress/badges.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "records/store_items.h"
#include "ui/language.h"
#include "ui/transaction_screen.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

constexpr int kStoreBadge = 15;  // for a player icon bought

void PlayCoinSpend() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(audio->coinSpend);
}

// The price the check compared with the coins, and nothing else.
void TakePrice(const Item& item) {
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoins(-item.cost);
}

std::string Success() { return InCurrentLanguage("Success", "Erfolg"); }

// An icon or a chapter: its key saved, every pop-up closed (the store too), the price taken.
void GrantOnce(UIManager& ui, const Item& item) {
    PlayCoinSpend();
    plat::Prefs().SetInt(BoughtKey(item), 1);
    // Comes before the caller's announcement, which would otherwise be closed with the rest.
    ui.CloseAllPopUps();
    TakePrice(item);
}

// `english` and `german` name the kind of item, while the item's own name goes untranslated into
// both sentences. The German sentence has the fixed article "das", so the noun passed must agree
// with it.
void AnnounceUnlocked(UIManager& ui, const Item& item, const std::string& english, const std::string& german) {
    ui.OpenInfoScreen(Success(),
                      InCurrentLanguage("Congratulation! You have unlocked the " + english + " '" + item.itemName + "'",
                                        "Gratulation! Du hast das " + german + " '" + item.itemName +
                                            "' freigeschalten."),
                      item.itemSprite, false);
}

}  // namespace

void GameManager::BuyItemConfirmation(const Item& item) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    plat::Button* buy = ui->OpenTransactionScreen(item)->buyButton;
    // Listeners already on the button would run beside the new ones, and one tap could then buy
    // another item as well.
    buy->ClearListeners();
    // The item is captured by copy: the tap comes after this call has returned, when the caller's
    // reference may no longer be valid.
    buy->AddListener(*this, [this, item] { BuyItem(item, false); });
    buy->AddListener(*this, PlayUIClick);
}

// Ownership is checked first, then the coins, then the kind of item. The price is taken inside the
// method for each kind, so a refusal or an unknown unit costs nothing. Only hearts make use of
// quickBuy.
void GameManager::BuyItem(const Item& item, bool quickBuy) {
    plat::PrefsStore& store = plat::Prefs();
    // A second tap, or a quick-buy of an item owned already, must not take the price again.
    if (IsBought(item, store)) {
        // AlreadyBought closes nothing itself, so the pop-up on top is removed here, before the
        // notice opens.
        if (UIManager* ui = UIManager::Instance()) ui->ClosePopUp();
        AlreadyBought(item, GermanIsChosen());
        return;
    }
    // An item that costs exactly what the player has is allowed: 50 coins buy an item for 50 and
    // leave 0.
    if (item.cost > store.GetInt(keys::kCoins)) {
        NotEnoughMoney();
        return;
    }
    if (item.unit == item_units::kHearts) {
        BuyHeart(item, quickBuy);
    } else if (item.unit == item_units::kIcon) {
        BuyIcon(item);
    } else if (item.unit == item_units::kChapter) {
        BuyChapter(item);
    } else {
        plat::Log::Write("You have tried to buy " + item.unit);
    }
}

void GameManager::NotEnoughMoney() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The order matters: ClosePopUp takes the top pop-up, which after the next call would be the
    // notice itself.
    ui->ClosePopUp();
    ui->OpenInfoScreen(InCurrentLanguage("Impossible", "Unmöglich"),
                       InCurrentLanguage("You don't have enough Durero-Devur to purchase this.",
                                         "Du hast nicht genügend Durero-Devur um das zu kaufen."),
                       ui->infoSymbol, false);
}

// The language comes from the caller here, unlike the other messages, which look up the current
// one themselves.
void GameManager::AlreadyBought(const Item& item, bool german) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenInfoScreen(german ? "BEREITS GEKAUFT" : "ALREADY BOUGHT",
                           german ? "Du hast dieses Item bereits gekauft." : "You have already bought this item.",
                           item.itemSprite, false);
    }
}

void GameManager::BuyHeart(const Item& item, bool quickBuy) {
    UIManager* ui = UIManager::Instance();
    PlayerProfile* profile = PlayerProfile::Instance();
    // Both are required before anything changes, so leaving here neither grants hearts nor takes
    // coins.
    if (!ui || !profile) return;
    PlayCoinSpend();
    profile->AddHearts(item.amount);
    TakePrice(item);
    ui->ClosePopUp();  // the confirmation; a store beneath stays open
    // Redrawn once the hearts are added and the price is taken, so both displays show the final
    // amounts.
    ui->RefreshCoinsUI();
    ui->RefreshHeartsUI();
    const std::string amount = std::to_string(item.amount);
    // quickBuy is passed on to the announcement; the other info screens opened by the purchases
    // pass false, so only a heart purchase can lead straight into the level.
    ui->OpenInfoScreen(Success(),
                       InCurrentLanguage("Congratulations! You have bought " + amount + "x Heart",
                                         "Gratulation! Du hast " + amount + "x Herz erhalten"),
                       ui->heart, quickBuy);
}

void GameManager::BuyIcon(const Item& item) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    GrantOnce(*ui, item);
    AnnounceUnlocked(*ui, item, "playericon", "Playericon");
    // Requested at every icon purchase, not just the first.
    if (Badges* badges = Badges::Provider()) badges->UnlockBadge(kStoreBadge);
}

void GameManager::BuyChapter(const Item& item) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    GrantOnce(*ui, item);
    AnnounceUnlocked(*ui, item, "chapter", "Kapitel");
    // Bought on the map, the chapter's button shows at once.
    if (plat::Engine::Get().activeSceneName() == "Worldmap") {
        // The comparison above is case-sensitive and needs the scene's own spelling, "Worldmap",
        // although LoadWorldMap asks for "WorldMap".
        if (WorldMapUI* map = WorldMapUI::Instance()) map->RefreshUI();
    }
}

}  // namespace game

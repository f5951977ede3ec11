/*
 * Fills the store's slots from one of three item lists and lends the store's hearts, coins and
 * timer labels to the UI manager while the pop-up is up. Opening fills the slots first and then
 * swaps the display; hiding puts the saved references back, with displaySent_ telling whether a
 * swap is in force. A slot's buy button hands its item to the game manager, which takes the
 * purchase from there.
 */
#include "store/shop.h"

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "platform/store/prefs.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

void ShowHeartsTimer() {
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->RefreshHeartsTimer();
}

}  // namespace

// Any number but 1 or 2 falls back to the general items.
const std::vector<Item>& Shop::Category(int cat) const {
    if (cat == 1) return customItems;
    if (cat == 2) return levels;
    return generalStoreItems;
}

void Shop::OnFirstRun() {
    const std::pair<plat::Button*, int> tabs[] = {{generalButton, 0}, {customButton, 1}, {chapterButton, 2}};
    for (const auto& [button, cat] : tabs) {
        // The init-capture copies the number, because a structured binding cannot be captured by
        // name before C++20.
        button->AddListener(*this, [this, cat = cat] { SwitchCategory(cat); });
        button->AddListener(*this, PlayUIClick);
    }
    backButton->AddListener(*this, [this] { CloseShop(); });
    backButton->AddListener(*this, PlayUIClick);
}

void Shop::OnPopUpOpened() {
    // Calls InitializeShop directly, since SwitchCategory would see openCategory unchanged and
    // leave the slots unfilled.
    InitializeShop(openCategory);
    SendUIElementsToManager();
}

void Shop::SwitchCategory(int catId) {
    if (catId != openCategory) InitializeShop(catId);
}

void Shop::InitializeShop(int cat) {
    openCategory = cat;
    const std::vector<Item>& items = Category(cat);
    const bool german = GermanIsChosen();
    // With four items, slots 0 to 3 are filled and slots 4 and 5 are hidden; a seventh item gets
    // no slot.
    for (size_t s = 0; s < kSlots && s < itemArea->childCount(); ++s) {
        plat::ViewObject* slot = itemArea->child(s);
        slot->SetActive(s < items.size());
        if (s < items.size()) FillSlot(*slot->GetComponent<Itemslot>(), items[s], german);
    }
}

void Shop::FillSlot(Itemslot& slot, const Item& item, bool german) {
    slot.image->SetSprite(item.itemSprite);
    slot.titleText->SetText(item.Name(german));
    // Slots are refilled on each category change, so the listeners of the item shown before must
    // go, or one tap would act for both.
    slot.buyButton->ClearListeners();
    slot.buyButton->AddListener(*this, PlayUIClick);
    slot.costText->SetText(std::to_string(item.cost));
    slot.unitImage->viewObject().SetActive(true);
    if (IsBought(item, plat::Prefs())) {
        // Replaces the price and the picture set above.
        slot.costText->SetText("-");
        if (UIManager* ui = UIManager::Instance()) slot.image->SetSprite(ui->checkmark);
        // In the language of the moment the slot was filled.
        slot.buyButton->AddListener(*this, [item, german] {
            if (GameManager* manager = GameManager::Instance()) manager->AlreadyBought(item, german);
        });
    } else {
        slot.buyButton->AddListener(*this, [item] {
            if (GameManager* manager = GameManager::Instance()) manager->BuyItemConfirmation(item);
        });
    }
}

void Shop::SendUIElementsToManager() {
    UIManager* ui = UIManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (!ui || !audio) return;
    // Opened again while open: what was in use before is kept already, and the music plays on.
    if (!displaySent_) {
        // Must come before the assignments below, which overwrite these references with the
        // store's own.
        ogTopHearts = ui->heartsObjects;
        ogTopCoins = ui->coinsText;
        ogTopHeartsTimer = ui->refillHeartsTimer;
        ogMusic = audio->music.Clip();
        audio->SetMusic(shopMusic);
        displaySent_ = true;
    }
    ui->refillHeartsTimer = plat::Handle<plat::TextLabel>(topHeartsTimer);
    ui->heartsObjects.assign(topHearts.begin(), topHearts.end());
    ui->coinsText = plat::Handle<plat::TextLabel>(topCoins);
    // The store's label has not followed earlier coin changes, so it is written from the saved
    // amount.
    topCoins->SetText(std::to_string(plat::Prefs().GetInt(keys::kCoins)));
    ui->RefreshHeartsUI();
    ShowHeartsTimer();
}

void Shop::GiveBackUIElements() {
    if (!displaySent_) return;
    displaySent_ = false;
    if (UIManager* ui = UIManager::Instance()) {
        ui->refillHeartsTimer = ogTopHeartsTimer;
        ui->heartsObjects = ogTopHearts;
        ui->coinsText = ogTopCoins;
        // Refreshed only after the references are back, so that the scene's own labels are
        // redrawn.
        ui->RefreshCoinsUI();
        ui->RefreshHeartsUI();
        ShowHeartsTimer();
    }
    // Unless something else has chosen the music since.
    AudioManager* audio = AudioManager::Instance();
    if (audio && audio->music.Clip() == shopMusic) audio->SetMusic(ogMusic);
}

void Shop::CloseShop() {
    if (UIManager* ui = UIManager::Instance()) ui->ClosePopUp(&viewObject());
}

}  // namespace game

/*
 * Two buttons that lead to purchases: one has the UI manager open the store, the other opens the
 * purchase confirmation and binds its buy button to its own item.
 */
#include "store/store_buttons.h"

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "ui/transaction_screen.h"
#include "ui/ui_manager.h"

namespace game {
void OpenShopButton::OnFirstRun() {
    button = GetComponent<plat::Button>();
    button->AddListener(*this, [this] { OnClick(); });
    button->AddListener(*this, PlayUIClick);
}

void OpenShopButton::OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenStore();
}

void QuickBuyButton::OnEnabled() {
    button = GetComponent<plat::Button>();
    // Runs at each enabling, so without clearing, one tap would call Buy several times.
    button->ClearListeners();
    button->AddListener(*this, [this] { Buy(); });
    button->AddListener(*this, PlayUIClick);
}

void QuickBuyButton::Buy() {
    UIManager* ui = UIManager::Instance();
    GameManager* manager = GameManager::Instance();
    if (!ui || !manager) return;
    plat::Button* buy = ui->OpenTransactionScreen(item)->buyButton;
    buy->ClearListeners();
    // Item and flag are copied, so the listener does not read this component later.
    buy->AddListener(*manager, [manager, item = item, quickBuy = quickBuy] { manager->BuyItem(item, quickBuy); });
}

}  // namespace game

/*
 * Fills the purchase pop-up from one item, with its name in the chosen language, and shows the
 * coin.
 */
#include "ui/transaction_screen.h"

#include <string>

#include "records/store_items.h"

namespace game {

void TransactionScreen::Fill(const Item& item, bool german) {
    itemTitle->SetText(item.Name(german));
    itemImage->SetSprite(item.itemSprite);
    cost->SetText(std::to_string(item.cost));
    unit->viewObject().SetActive(true);
}

}  // namespace game

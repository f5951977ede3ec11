#pragma once
// The templates of the store, its purchase confirmation, and the quick buy of hearts on the
// out-of-hearts pop-up.
#include "platform/core/math.h"
#include "platform/scene/view_object.h"

namespace game {

struct Item;

plat::ViewTemplate ShopScreenTemplate();
plat::ViewTemplate TransactionScreenTemplate();
// A "QuickBuy" button on the panel, centred `offset` from its centre, that buys the item and then
// starts the selected level.
void QuickBuyRow(plat::ViewObject& panel, const Item& item, plat::Vec2 offset);

// Each under its name, the store's slots filled with the longest names and prices of the content.
void RegisterStoreTemplates();

}  // namespace game

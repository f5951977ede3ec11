#pragma once
// The purchase confirmation: the item's name, picture and price, a buy button that the caller
// binds, and a cancel button of its template.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace game {

struct Item;

class TransactionScreen : public plat::Component {
public:
    plat::TextLabel* itemTitle = nullptr;
    plat::Image* itemImage = nullptr;
    plat::Button* buyButton = nullptr;
    plat::TextLabel* cost = nullptr;
    plat::Image* unit = nullptr;  // the coin beside the price

    void Fill(const Item& item, bool german);
};

}  // namespace game

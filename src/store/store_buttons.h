#pragma once
// The buttons that lead to purchases from outside the store: one that opens the store, and one
// that buys a given item at once through the purchase confirmation.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "records/store_items.h"

namespace game {

class OpenShopButton : public plat::Component {
public:
    void OnClick();

protected:
    void OnFirstRun() override;

private:
    plat::Button* button = nullptr;
};

class QuickBuyButton : public plat::Component {
public:
    QuickBuyButton(Item what, bool startsLevel) : item(std::move(what)), quickBuy(startsLevel) {}

    Item item;
    // The announcement's button then starts the selected level.
    bool quickBuy;

    // The purchase confirmation of the item, whose buy button buys it.
    void Buy();

protected:
    void OnEnabled() override;

private:
    plat::Button* button = nullptr;
};

}  // namespace game

#pragma once
// The store pop-up: three categories of items in six slots, with the store's own heads-up display
// and music. While it is open the pop-up manager's display is the store's; whenever the manager
// hides it, by its back button or by a purchase that closes every pop-up, the display and the
// music that were in use before come back at once (not after its leaving motion, so that the
// purchase's coin change already shows on the scene's display).
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "records/store_items.h"
#include "ui/pop_up_content.h"

namespace game {

// One slot of the store.
class Itemslot : public plat::Component {
public:
    plat::Image* image = nullptr;
    plat::TextLabel* titleText = nullptr;
    plat::TextLabel* costText = nullptr;
    plat::Image* unitImage = nullptr;  // the coin beside the price
    plat::Button* buyButton = nullptr;
};

class Shop : public plat::Component, public PopUpContent {
public:
    static constexpr int kSlots = 6;

    plat::ViewObject* itemArea = nullptr;  // its first six children are the slots
    std::vector<Item> generalStoreItems;   // category 0
    std::vector<Item> customItems;         // category 1
    std::vector<Item> levels;              // category 2
    int openCategory = 0;                  // the category shown; the first one shown as authored
    std::vector<plat::ViewObject*> topHearts;
    plat::TextLabel* topCoins = nullptr;
    plat::TextLabel* topHeartsTimer = nullptr;
    plat::Button* generalButton = nullptr;
    plat::Button* customButton = nullptr;
    plat::Button* chapterButton = nullptr;
    plat::Button* backButton = nullptr;
    plat::AudioClipPtr shopMusic;

    // Shows category `cat` (0 to 2) in the slots; only its first six items.
    void InitializeShop(int cat);
    void SwitchCategory(int catId);
    // The store's display and music take over (what was in use is kept once, while it is open).
    void SendUIElementsToManager();
    void CloseShop();

    void OnPopUpOpened() override;
    void OnPopUpHiding() override { GiveBackUIElements(); }

protected:
    void OnFirstRun() override;

private:
    const std::vector<Item>& Category(int cat) const;
    void FillSlot(Itemslot& slot, const Item& item, bool german);
    void GiveBackUIElements();

    std::vector<plat::Handle<plat::ViewObject>> ogTopHearts;
    plat::Handle<plat::TextLabel> ogTopCoins;
    plat::Handle<plat::TextLabel> ogTopHeartsTimer;
    plat::AudioClipPtr ogMusic;
    bool displaySent_ = false;
};

}  // namespace game

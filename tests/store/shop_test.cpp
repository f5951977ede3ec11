// The store pop-up as the player meets it: its categories in six slots, items bought earlier
// shown as bought, its own display and music while it is open, and the level's back however it
// is hidden.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "store/store_fixture.h"

namespace game::testing {
namespace {

// Drives the store pop-up through its buttons, or through Shop itself, and reads the result back
// from the slots' labels and pictures. The tests open it with OpenStore(), which also steps a
// frame so that it takes taps. Slots are counted from 1 and the catalogue's lists from 0, so list
// entry 3 is looked for in slot 4. Made-up items are numbered from 1 as well, so that an item's
// number is that of the slot it should fill.
Item Hearts(int n) {
    return {"Item " + std::to_string(n), "Ding " + std::to_string(n), 1, item_units::kHearts, "itemHearts1", n, ""};
}

TEST_F(StoreTest, ACategoryShowsItsFirstSixItemsAndHidesTheSlotsItDoesNotFill) {
    Shop& shop = OpenStore();
    // Four items leave two of the six slots hidden, eight are two more than fit, and none hides
    // them all. Going from eight to none also shows that slots filled before are hidden again.
    for (int count : {4, 8, 0}) {
        SCOPED_TRACE(count);
        shop.generalStoreItems.clear();
        for (int n = 1; n <= count; ++n) shop.generalStoreItems.push_back(Hearts(n));
        // The list was changed behind the open store, so the slots have to be filled again before
        // they are read.
        shop.InitializeShop(0);
        for (int s = 1; s <= Shop::kSlots; ++s) {
            EXPECT_EQ(game_.Find(Slot(s))->activeSelf(), s <= count) << s;
            if (s <= count) {
                EXPECT_EQ(Text(Slot(s, "Title")), "Item " + std::to_string(s));
            }
        }
    }
}

TEST_F(StoreTest, TheStoreOpensOnTheGeneralItemsWithNamesAndPricesAndReopensOnTheCategoryShownLast) {
    OpenStore();
    const std::vector<Item>& general = catalog().generalStoreItems;
    // Each general item is looked up in a slot of its own, so this loop needs a catalogue with no
    // more general items than Shop::kSlots.
    for (size_t s = 0; s < general.size(); ++s) {
        EXPECT_EQ(Text(Slot(static_cast<int>(s) + 1, "Title")), general[s].itemName);
        EXPECT_EQ(Text(Slot(static_cast<int>(s) + 1, "BuyButton/Price/Label")), std::to_string(general[s].cost));
        EXPECT_EQ(SlotPicture(static_cast<int>(s) + 1), general[s].itemSprite);
    }
    TapAndSettle("MainUI/ShopScreen/Panel/ChapterButton");
    EXPECT_EQ(Text(Slot(1, "Title")), catalog().levels[0].itemName);
    TapAndSettle("MainUI/ShopScreen/Panel/BackButton");
    EXPECT_FALSE(Shown("ShopScreen"));
    OpenStore();
    EXPECT_EQ(Text(Slot(1, "Title")), catalog().levels[0].itemName);
}

TEST_F(StoreTest, TheShownCategorysButtonOnlyClicks) {
    OpenStore();
    plat::TextLabel* title = game_.Find(Slot(1, "Title"))->GetComponent<plat::TextLabel>();
    // Filling the slots again would overwrite this marker, so finding it unchanged after the tap
    // shows that the category was not loaded a second time.
    title->SetText("untouched");
    EXPECT_TRUE(game_.Tap("MainUI/ShopScreen/Panel/GeneralButton"));
    EXPECT_TRUE(AudioManager::Instance()->UIClickNeutral.IsPlaying());
    EXPECT_EQ(title->text(), "untouched");
    // The counter-check: another category's button does rewrite the same label, so the marker
    // could have been lost.
    TapAndSettle("MainUI/ShopScreen/Panel/CustomButton");
    EXPECT_EQ(title->text(), catalog().customItems[0].itemName);
}

TEST_F(StoreTest, AnIconBoughtEarlierShowsAsBoughtAndItsTapTakesNothing) {
    Fund(500);
    const Item& roz = catalog().customItems[3];
    // The purchase is known from this saved key alone, and it is set before the category is shown,
    // which is when the slot's price and picture are read here.
    store().SetInt(keys::ProfileIcon("Roz"), 1);
    Shop& shop = OpenStore();
    shop.SwitchCategory(1);
    EXPECT_EQ(Text(Slot(4, "BuyButton/Price/Label")), "-");
    EXPECT_EQ(SlotPicture(4), ui_->checkmark.name);
    EXPECT_EQ(Text(Slot(1, "BuyButton/Price/Label")), std::to_string(catalog().customItems[0].cost));

    TapAndSettle(Slot(4, "BuyButton"));
    // No TransactionScreen is among the open pop-ups: the tap leads straight to the message,
    // without a confirmation to buy from.
    EXPECT_EQ(Open(), (std::vector<std::string>{"ShopScreen", "InfoScreen"}));
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "ALREADY BOUGHT");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"), "You have already bought this item.");
    EXPECT_EQ(game_.Find("MainUI/InfoScreen/Panel/Symbol")->GetComponent<plat::Image>()->sprite().name, roz.itemSprite);
    EXPECT_EQ(coins(), 500);
}

TEST_F(StoreTest, WhileOpenTheStoreShowsOnItsOwnDisplayAndPlaysItsMusicAndItsBackButtonGivesBothBack) {
    Fund(321, 2);
    OpenStore();
    Shop& shop = *PopUp("ShopScreen")->GetComponent<Shop>();
    EXPECT_EQ(ui_->coinsText.get(), shop.topCoins);
    EXPECT_EQ(shop.topCoins->text(), "321");
    // With two hearts saved, indices 0 and 1 are full and index 2 is the first empty one, so these
    // two lines check both sides of the border.
    EXPECT_EQ(shop.topHearts[1]->GetComponent<plat::Image>()->sprite(), ui_->heart);
    EXPECT_EQ(shop.topHearts[2]->GetComponent<plat::Image>()->sprite(), ui_->emptyHeart);
    EXPECT_EQ(music(), "musicStore");
    EXPECT_EQ(timeScale(), 0.0f);
    // Opened again while it is open, it must not take its own display for the one to give back.
    OpenStore();

    TapAndSettle("MainUI/ShopScreen/Panel/BackButton");
    EXPECT_FALSE(Shown("ShopScreen"));
    ExpectTheLevelsDisplayAndMusic();
    EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace game::testing

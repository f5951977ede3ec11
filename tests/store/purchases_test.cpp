// Buying in the store: the coins checked and taken, what each kind of item grants and says, an
// item owned already never paid for twice, and the level's display and music back after a
// purchase that closes the store.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "store/store_fixture.h"
#include "ui/transaction_screen.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

// Tries both sides of the limit. At a price of 15, for example, 15 coins buy the item and leave 0,
// while 14 coins stay 14 and the hearts stay at 1.
TEST_F(StoreTest, ThePriceIsEnoughWithExactlyAsManyCoinsAndImpossibleWithOneFewer) {
    const Item& item = catalog().generalStoreItems[0];
    for (int funds : {item.cost, item.cost - 1}) {
        SCOPED_TRACE(funds);
        Fund(funds);
        OpenStore();
        BuyFromSlot(1);
        const bool enough = funds == item.cost;
        EXPECT_EQ(coins(), enough ? 0 : funds);
        EXPECT_EQ(hearts(), enough ? 1 + item.amount : 1);
        EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), enough ? "Success" : "Impossible");
        EXPECT_EQ(Open(), (Names{"ShopScreen", "InfoScreen"}));
        // The store stays open after both outcomes, so it is closed here before the next round
        // opens it again.
        ui_->CloseAllPopUps();
        Settle();
    }
}

TEST_F(StoreTest, HeartsAreAddedUpToTheMostThePriceTakenAndTheStoreStaysOpen) {
    const Item& three = catalog().generalStoreItems[1];
    ASSERT_EQ(three.amount, 3);
    struct Case {
        int before;
        int after;
    };
    // Three hearts are bought each time and the total stops at 5: 1 + 3 gives 4, 4 + 3 is cut to
    // 5, and a player who has 5 already still pays the full price.
    for (Case c : {Case{1, 4}, Case{4, 5}, Case{5, 5}}) {
        SCOPED_TRACE(c.before);
        Fund(100, c.before);
        OpenStore();
        // Slots count from 1 and the catalog from 0, so slot 2 sells generalStoreItems[1].
        TapAndSettle(Slot(2, "BuyButton"));
        EXPECT_EQ(Text("MainUI/TransactionScreen/Panel/ItemTitle"), three.itemName);
        EXPECT_EQ(Text("MainUI/TransactionScreen/Panel/Cost/Label"), std::to_string(three.cost));
        TapAndSettle("MainUI/TransactionScreen/Panel/BuyButton");
        EXPECT_EQ(hearts(), c.after);
        EXPECT_EQ(coins(), 100 - three.cost);
        EXPECT_EQ(Open(), (Names{"ShopScreen", "InfoScreen"}));
        EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"), "Congratulations! You have bought 3x Heart");
        EXPECT_EQ(game_.Find("MainUI/InfoScreen/Panel/Symbol")->GetComponent<plat::Image>()->sprite(), ui_->heart);
        // The store's display shows the purchase.
        EXPECT_EQ(PopUp("ShopScreen")->GetComponent<Shop>()->topCoins->text(), std::to_string(coins()));
        ui_->CloseAllPopUps();
        Settle();
    }
}

TEST_F(StoreTest, EveryIconAndBothChaptersBoughtInTurnLeaveTheirKeyTheCoinsTheLevelsDisplayAndMusic) {
    // The sum of all prices is both the starting money and the running total expected after each
    // purchase. As it is exact, the last item must be affordable with just its own price left, and
    // the coins end at 0.
    int funds = 0;
    for (int cat : {1, 2}) {
        for (const Item& item : catalog().Category(cat)) funds += item.cost;
    }
    Fund(funds);
    for (int cat : {1, 2}) {
        const std::vector<Item>& items = catalog().Category(cat);
        for (size_t s = 0; s < items.size(); ++s) {
            const Item& item = items[s];
            SCOPED_TRACE(item.itemName);
            // Buying an icon or a chapter closes the store, unlike buying hearts, so it is opened
            // anew for each item.
            OpenStore().SwitchCategory(cat);
            BuyFromSlot(static_cast<int>(s) + 1);
            funds -= item.cost;
            EXPECT_EQ(store().GetInt(item.playerPrefsId), 1);
            EXPECT_EQ(coins(), funds);
            EXPECT_EQ(Open(), Names{"InfoScreen"});
            EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"),
                      std::string("Congratulation! You have unlocked the ") + (cat == 1 ? "playericon" : "chapter") +
                          " '" + item.itemName + "'");
            ExpectTheLevelsDisplayAndMusic();
            // The level's coin label shows the price taken, then the total.
            EXPECT_EQ(levelDisplay().coins->text(), "- " + std::to_string(item.cost));
            // The wait has to outlast the time the label shows the price, otherwise it would still
            // read "- " and the cost.
            game_.StepSeconds(2.1);
            EXPECT_EQ(levelDisplay().coins->text(), std::to_string(funds));
            ui_->CloseAllPopUps();
            Settle();
        }
    }
    EXPECT_EQ(coins(), 0);
    // Checks the key built in code against the one taken from the item file: the loop above used
    // only the file's spelling.
    EXPECT_EQ(store().GetInt(keys::ProfileIcon("Vazozoz")), 1);
    // Four entries for six purchases, so the two chapters add none.
    EXPECT_EQ(badges_.unlocked, std::vector<int>(4, 15));  // one per icon
}

// Covers both ways of buying, since each could take the coins again: the confirmation opened from
// the store and the quick buy.
TEST_F(StoreTest, AnItemOwnedAlreadyIsNeverPaidForTwice) {
    const Item& rira = catalog().customItems[0];
    Fund(1000);
    OpenStore().SwitchCategory(1);
    TapAndSettle(Slot(1, "BuyButton"));
    GameManager* manager = GameManager::Instance();
    // Two taps on the confirmation's buy button in a row.
    manager->BuyItem(rira, false);
    // Called directly, with no frame in between, so the second call comes before any screen could
    // have closed. Ownership has to be recorded within the first call for this one to be refused.
    manager->BuyItem(rira, false);
    EXPECT_EQ(coins(), 1000 - rira.cost);
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "ALREADY BOUGHT");
    // A quick buy of the same icon later.
    ui_->CloseAllPopUps();
    // The confirmation is opened without the store behind it, so only the message may be left
    // afterwards.
    ui_->OpenTransactionScreen(rira);
    manager->BuyItem(rira, true);
    EXPECT_EQ(coins(), 1000 - rira.cost);
    EXPECT_EQ(Open(), Names{"InfoScreen"});
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"), "You have already bought this item.");
}

TEST_F(StoreTest, AnItemOfAnotherKindOnlyLogsAndLeavesTheConfirmationOpen) {
    Fund(50);
    // Built by hand because the item file's loader refuses this unit. The 50 coins cover the price
    // of 10, so lack of money can't be what stops the purchase.
    const Item potion{"Potion", "Trank", 0, "Potion", "iconInfo", 10, ""};
    ui_->OpenTransactionScreen(potion);
    GameManager::Instance()->BuyItem(potion, false);
    EXPECT_TRUE(game_.LogContains("You have tried to buy Potion"));
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(Open(), Names{"TransactionScreen"});
}

// Runs the store tests' setup in German. The language goes into the configuration handed to the
// base class, so it is set before the game starts rather than changed in a running one.
class GermanStoreTest : public StoreTest {
protected:
    GermanStoreTest() : StoreTest([] {
        harness::HarnessConfig config = OnALevel();
        config.language = "German";
        return config;
    }()) {}
};

TEST_F(GermanStoreTest, NamesAndMessagesAreGerman) {
    Fund(1000);
    // The icon is marked as owned before the store opens, standing in for an earlier purchase.
    store().SetInt(keys::ProfileIcon("Roz"), 1);
    OpenStore().SwitchCategory(2);
    EXPECT_EQ(Text(Slot(1, "Title")), catalog().levels[0].deItemName);
    BuyFromSlot(1);
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "Erfolg");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"),
              "Gratulation! Du hast das Kapitel '" + catalog().levels[0].itemName + "' freigeschalten.");
    ui_->CloseAllPopUps();
    OpenStore().SwitchCategory(1);
    // Slot 4 holds Roz, the last of the four icons. One tap leads straight to the message, as an
    // owned item is turned away before any confirmation is shown.
    TapAndSettle(Slot(4, "BuyButton"));
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "BEREITS GEKAUFT");
}

}  // namespace
}  // namespace game::testing

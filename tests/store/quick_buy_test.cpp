// The quick buy of the out-of-hearts pop-up: with no hearts left, a heart bought there starts the
// selected level from the purchase message, spending it.
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "store/store_fixture.h"

namespace game::testing {
namespace {

// In the main menu, with level 1-1 selected.
class QuickBuyTest : public StoreTest {
protected:
    // The empty config takes the place of the fixture's default, OnALevel(), which names level
    // "1-1" and would start these tests on a board.
    QuickBuyTest() : StoreTest(harness::HarnessConfig{}) {}

    void SetUp() override {
        StoreTest::SetUp();
        // StartLevel() takes no argument, so the level it starts has to be selected here first.
        GameManager::Instance()->SetLevelStats(*Content().levels.Find("1-1"));
    }
    // Leaves the message that follows the purchase open, whether it succeeded or not, for the test
    // to read. A failed ASSERT_TRUE returns from this helper alone; the calling test still runs
    // on.
    void PlayWithNoHearts(int funds) {
        Fund(funds, 0);
        GameManager::Instance()->StartLevel();
        game_.Step();
        ASSERT_TRUE(Shown("OutOfHeartsScreen"));
        TapAndSettle("MainUI/OutOfHeartsScreen/Panel/QuickBuy");
        EXPECT_EQ(Text("MainUI/TransactionScreen/Panel/ItemTitle"), catalog().outOfHeartsQuickBuy.itemName);
        TapAndSettle("MainUI/TransactionScreen/Panel/BuyButton");
    }
};

TEST_F(QuickBuyTest, AHeartBoughtWithNoneLeftStartsTheLevelFromThePurchaseMessageForThatHeart) {
    const Item& heart = catalog().outOfHeartsQuickBuy;
    PlayWithNoHearts(100);
    EXPECT_EQ(hearts(), heart.amount);
    EXPECT_EQ(coins(), 100 - heart.cost);
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "Success");
    EXPECT_TRUE(game_.Tap("MainUI/InfoScreen/Panel/Button"));
    game_.Step(2);
    EXPECT_EQ(game_.engine().activeSceneName(), "Game");
    // Starting the level takes one heart from those just bought, while the coins stay as they were
    // after the purchase.
    EXPECT_EQ(hearts(), heart.amount - 1);
    EXPECT_EQ(coins(), 100 - heart.cost);
}

TEST_F(QuickBuyTest, TooFewCoinsSayItAndStartNothing) {
    // One coin below the price is the largest sum that must still be refused.
    PlayWithNoHearts(catalog().outOfHeartsQuickBuy.cost - 1);
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "Impossible");
    EXPECT_EQ(hearts(), 0);
    EXPECT_TRUE(game_.Tap("MainUI/InfoScreen/Panel/Button"));
    game_.Step(2);
    EXPECT_EQ(game_.engine().activeSceneName(), "MainMenu");
    // Only the message has closed, so the pop-up with the quick buy is open again for another try.
    EXPECT_EQ(Open(), std::vector<std::string>{"OutOfHeartsScreen"});
}

}  // namespace
}  // namespace game::testing

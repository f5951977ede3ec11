#pragma once
// The whole game headless on a level's board (a scene with its own heads-up display and music),
// with the store at hand, and a badge manager that only records what it is asked to unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "harness/recorded_badges.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "progress/badges.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"
#include "store/shop.h"
#include "ui/heads_up_display.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {

inline harness::HarnessConfig OnALevel() {
    harness::HarnessConfig config;
    config.level = "1-1";
    return config;
}

class StoreTest : public PopUpTest {
protected:
    explicit StoreTest(harness::HarnessConfig config = OnALevel()) : PopUpTest(std::move(config)) {}

    void SetUp() override {
        PopUpTest::SetUp();
        Badges::Provide(&badges_);
    }
    void TearDown() override { Badges::Withdraw(&badges_); }

    plat::PrefsStore& store() { return game_.store(); }
    int coins() { return store().GetInt(keys::kCoins); }
    int hearts() { return store().GetInt(keys::kHearts); }
    void Fund(int coins, int hearts = 1) {
        store().SetInt(keys::kCoins, coins);
        store().SetInt(keys::kHearts, hearts);
    }
    const StoreCatalog& catalog() { return Content().store; }

    // Opened as a player meets it: it takes taps from the next frame on.
    Shop& OpenStore() {
        ui_->OpenStore();
        game_.Step();
        return *PopUp("ShopScreen")->GetComponent<Shop>();
    }
    // A tap, and the pop-ups it closes gone.
    void TapAndSettle(const std::string& path) {
        EXPECT_TRUE(game_.Tap(path)) << path;
        Settle();
    }
    static std::string Slot(int slot, const std::string& part = "") {
        return "MainUI/ShopScreen/Panel/ItemArea/Slot" + std::to_string(slot) + (part.empty() ? "" : "/" + part);
    }
    std::string SlotPicture(int slot) { return game_.Find(Slot(slot, "Image"))->GetComponent<plat::Image>()->sprite().name; }
    // Taps the slot's price and then the confirmation's buy button.
    void BuyFromSlot(int slot) {
        TapAndSettle(Slot(slot, "BuyButton"));
        TapAndSettle("MainUI/TransactionScreen/Panel/BuyButton");
    }

    // The level's own display, and the music that plays.
    HeadsUpDisplay& levelDisplay() { return *ui_->mainUI->GetComponentInChildren<HeadsUpDisplay>(); }
    std::string music() {
        plat::AudioClipPtr clip = AudioManager::Instance()->music.Clip();
        return clip ? clip->Name() : "<none>";
    }
    // The pop-up manager's display is the level's, showing the saved coins, and the level's music plays.
    void ExpectTheLevelsDisplayAndMusic() {
        EXPECT_EQ(ui_->coinsText.get(), levelDisplay().coins);
        EXPECT_EQ(ui_->refillHeartsTimer.get(), levelDisplay().heartsTimer);
        ASSERT_EQ(ui_->heartsObjects.size(), levelDisplay().hearts.size());
        EXPECT_EQ(ui_->heartsObjects[0].get(), levelDisplay().hearts[0]);
        EXPECT_EQ(music(), "musicLevel");
    }

    RecordedBadges badges_;
};

}  // namespace game::testing

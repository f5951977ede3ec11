#pragma once
// The whole game headless in the main menu, with the badge manager and the badge pop-up at hand.
#include <string>

#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "profile/badge_manager.h"
#include "progress/saved_keys.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {

class BadgeTest : public PopUpTest {
protected:
    explicit BadgeTest(harness::HarnessConfig config = {}) : PopUpTest(std::move(config)) {}

    void SetUp() override {
        PopUpTest::SetUp();
        manager_ = BadgeManager::Instance();
        ASSERT_NE(manager_, nullptr);
    }

    const Badge& BadgeNumber(int id) { return manager_->badgesArray.at(static_cast<size_t>(id)); }
    int Saved(int id) { return game_.store().GetInt(keys::Badge(id)); }

    // The badge pop-up as the player sees it: its banner, the badge's name and text, and the lock
    // filter over its icon.
    bool BadgeShown() { return Shown("BadgeScreen"); }
    std::string Banner() { return Text("MainUI/BadgeScreen/Panel/Banner"); }
    std::string Title() { return Text("MainUI/BadgeScreen/Panel/Title"); }
    std::string Content() { return Text("MainUI/BadgeScreen/Panel/Content"); }
    std::string Icon() {
        return game_.Find("MainUI/BadgeScreen/Panel/Symbol")->GetComponent<plat::Image>()->sprite().name;
    }
    bool Filtered() { return game_.Find("MainUI/BadgeScreen/Panel/Symbol/LockedFilter")->activeSelf(); }

    // The pop-up takes taps from the frame after it appears; it is gone once its leaving is over.
    void TapOk() {
        game_.Step();
        ASSERT_TRUE(game_.Tap("MainUI/BadgeScreen/Panel/Button"));
        Settle();
    }

    BadgeManager* manager_ = nullptr;
};

}  // namespace game::testing

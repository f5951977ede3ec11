// The profile's badge slots: a page of twelve from a first badge number on, each slot showing its
// badge's icon under a lock while it is locked, and a tap opening the badge pop-up with its
// description or with how to earn it, in the player's language, changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "platform/scene/engine.h"
#include "profile/badge_button.h"
#include "profile/badge_fixture.h"
#include "scenes/badge_templates.h"

namespace game::testing {
namespace {

// The tests rely on this exceeding the four badges left from number 12 on, so that the second page
// has slots to hide.
constexpr int kSlotsPerPage = 12;

class BadgeSlotTest : public BadgeTest {
protected:
    explicit BadgeSlotTest(harness::HarnessConfig config = {}) : BadgeTest(std::move(config)) {}

    // Builds the page under MainUI once the base fixture has the game running; the slots stay
    // unfilled until a test calls FillPage.
    void SetUp() override {
        BadgeTest::SetUp();
        plat::ViewObject& page = game_.Find("MainUI")->AddChild("Page");
        for (int j = 0; j < kSlotsPerPage; ++j) {
            plat::ViewObject& slot = plat::Engine::Get().Instantiate(BadgeSlotTemplate(), &page);
            // TapSlot finds a slot by this name, so the number in it must match the index in
            // slots_.
            slot.SetName("Slot" + std::to_string(j));
            // Four to a row, as the profile lays them out.
            slot.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200},
                              {220.0f * static_cast<float>(j % 4) - 330.0f, 220.0f - 220.0f * static_cast<float>(j / 4)});
            slots_.push_back(&slot);
        }
    }

    // Slot j gets badge firstBadge + j, with no upper limit here: from 12 on, slot 3 gets badge 15
    // and slot 4 gets 16, which has no badge.
    void FillPage(int firstBadge) {
        for (int j = 0; j < kSlotsPerPage; ++j) FillBadgeSlot(*slots_[static_cast<size_t>(j)], firstBadge + j);
    }
    // Relies on the lock being the first child in the slot template.
    bool Locked(int slot) { return slots_[static_cast<size_t>(slot)]->child(0)->activeSelf(); }
    // A failed tap ends only this helper, not the calling test, whose later checks then run
    // without the pop-up.
    void TapSlot(int slot) {
        game_.Step();
        ASSERT_TRUE(game_.Tap("MainUI/Page/Slot" + std::to_string(slot)));
        game_.Step();
    }

    // Pointers into the page's view tree, not owned here.
    std::vector<plat::ViewObject*> slots_;
};

TEST_F(BadgeSlotTest, ThePagesShowBadgesFrom0AndFrom12AndHideTheSlotsWithoutABadge) {
    struct Case {
        int firstBadge;
        int shown;
    };
    // Both cases fill the same slots, so the second also proves that slots 4 to 11, shown by the
    // first, get hidden again.
    for (const Case c : {Case{0, 12}, Case{12, 4}}) {
        SCOPED_TRACE(c.firstBadge);
        FillPage(c.firstBadge);
        for (int j = 0; j < kSlotsPerPage; ++j) {
            plat::ViewObject& slot = *slots_[static_cast<size_t>(j)];
            EXPECT_EQ(slot.activeSelf(), j < c.shown) << j;
            // A hidden slot has no badge to compare with, and BadgeNumber throws for an index past
            // the array.
            if (j >= c.shown) continue;
            EXPECT_EQ(slot.GetComponent<plat::Image>()->sprite().name, BadgeNumber(c.firstBadge + j).badgeIcon);
            EXPECT_TRUE(Locked(j)) << j;
        }
    }
}

TEST_F(BadgeSlotTest, ALockedSlotTellsHowToEarnItAndAnUnlockedOneWhatItWasForWithoutChangingAnything) {
    FillPage(0);
    TapSlot(2);
    EXPECT_EQ(Banner(), "Locked");
    EXPECT_EQ(Title(), BadgeNumber(2).badgeName);
    EXPECT_EQ(Content(), BadgeNumber(2).lockedDescription);
    EXPECT_TRUE(Filtered());
    EXPECT_FALSE(AudioManager::Instance()->win.IsPlaying());
    // Checks for the key itself, since a saved 0 would also read as locked.
    EXPECT_FALSE(game_.store().HasKey(keys::Badge(2)));
    TapOk();
    EXPECT_FALSE(BadgeShown());

    manager_->UnlockBadge(2);
    TapOk();
    // The unlock started the win sound; stopping it lets the later check show that the tap plays
    // none.
    AudioManager::Instance()->win.Stop();
    // Slot 2 was filled while its badge was locked, so it is asked to look again.
    slots_[2]->GetComponent<BadgeButton>()->CheckIfBadgeSlotIsLocked();
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));
    TapSlot(2);
    EXPECT_EQ(Banner(), "Achievement");
    EXPECT_EQ(Content(), BadgeNumber(2).description);
    EXPECT_FALSE(Filtered());
    EXPECT_FALSE(AudioManager::Instance()->win.IsPlaying());
    TapOk();
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(timeScale(), 1.0f);
}

class GermanBadgeSlotTest : public BadgeSlotTest {
protected:
    // Static because it runs before the base class is constructed.
    static harness::HarnessConfig German() {
        harness::HarnessConfig config;
        config.language = "German";
        return config;
    }
    GermanBadgeSlotTest() : BadgeSlotTest(German()) {}
};

TEST_F(GermanBadgeSlotTest, TheBadgesSpeakGerman) {
    FillPage(0);
    TapSlot(5);
    EXPECT_EQ(Banner(), "Gesperrt");
    EXPECT_EQ(Title(), BadgeNumber(5).deBadgeName);
    EXPECT_EQ(Content(), BadgeNumber(5).deLockedDescription);
    // With badge 5's pop-up closed, the texts below come from badge 6's own announcement, with no
    // slot tapped.
    TapOk();
    manager_->UnlockBadge(6);
    EXPECT_EQ(Banner(), "Erfolg");
    EXPECT_EQ(Title(), BadgeNumber(6).deBadgeName);
    EXPECT_EQ(Content(), BadgeNumber(6).deDescription);
}

}  // namespace
}  // namespace game::testing

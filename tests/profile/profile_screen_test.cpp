// The profile pop-up: the saved name, icon and progress, the badges on two pages, and the map's
// way into it.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "profile/badge_manager.h"
#include "profile/profile_fixture.h"

namespace game::testing {
namespace {

// Opens the profile over prepared stores and badge states and reads back what it shows. The pop-up
// is filled as it opens, so each test writes its data first and opens afterwards. The badge test
// also moves between the pages, which share one set of slots, and the last test enters from the
// map and follows the time scale through opening and closing.
TEST_F(ProfileTest, ShowsTheSavedNameIconAndProgressAndTheFirstIconForNoneOrOneOutsideTheList) {
    struct Case {
        const char* what;
        const char* name;  // none: not saved
        int icon;          // -1: not saved
        int chapter;
        int stars;
        int shownIcon;
        const char* chapters;
        const char* starsShown;
    };
    // The size is one past the last index, the nearest number that has no icon; the first icon has
    // to stand in for it.
    const int outside = static_cast<int>(ui_->profileImageIcons.size());
    const Case cases[] = {
        {"nothing saved", nullptr, -1, 0, 0, 0, "0 / 8", "0 / 240"},
        {"halfway", "Jörg 🐱", 4, 3, 150, 4, "3 / 8", "150 / 240"},
        {"an icon outside the list", "Mia", outside, 8, 240, 0, "8 / 8", "240 / 240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or a value the case leaves out would still be there from the one
        // before.
        for (const char* key : {keys::kPlayerName, keys::kProfileImage, keys::kUnlockedChapter, keys::kStars}) {
            store().DeleteKey(key);
        }
        if (c.name) store().SetString(keys::kPlayerName, c.name);
        // Icon 0 is a real choice, so -1 stands for not saved here, whereas 0 does so for chapters
        // and stars.
        if (c.icon >= 0) store().SetInt(keys::kProfileImage, c.icon);
        if (c.chapter) store().SetInt(keys::kUnlockedChapter, c.chapter);
        if (c.stars) store().SetInt(keys::kStars, c.stars);
        OpenProfile();
        EXPECT_EQ(Text("MainUI/ProfileScreen/Panel/PlayerName"), c.name ? c.name : "");
        EXPECT_EQ(Picture("MainUI/ProfileScreen/Panel/PlayerIconPlate/PlayerIcon"), Icon(c.shownIcon));
        EXPECT_EQ(Text("MainUI/ProfileScreen/Panel/Chapters/Value"), c.chapters);
        EXPECT_EQ(Text("MainUI/ProfileScreen/Panel/Stars/Value"), c.starsShown);
        ui_->ClosePopUp();
        Settle();
    }
}

TEST_F(ProfileTest, CountsTheUnlockedBadgesOfAllAndShowsThemOnTwoPagesStartingOnTheFirstAtEveryOpening) {
    BadgeManager* badges = BadgeManager::Instance();
    const int all = static_cast<int>(badges->badgesArray.size());
    ASSERT_EQ(all, 16);
    // Badge 1 sits in slot 1 of the first page. Badge 13 is the second after the first twelve, so
    // it lands in slot 1 of the second page. The same slot has to show a different badge on each
    // page.
    badges->SetBadgeStatus(badges->badgesArray[1], true);
    badges->SetBadgeStatus(badges->badgesArray[13], true);
    OpenProfile();
    EXPECT_EQ(Text("MainUI/ProfileScreen/Panel/BadgeCount/Value"), "2 / 16");

    ProfileScreen& profile = Profile();
    auto slotShown = [&](int j) { return profile.badgeSlots.at(static_cast<size_t>(j))->activeSelf(); };
    // Reads the lock as the slot's first child, so the order of a slot's children matters here.
    auto slotLocked = [&](int j) { return profile.badgeSlots.at(static_cast<size_t>(j))->child(0)->activeSelf(); };
    struct Page {
        const char* button;  // none: as the pop-up opens
        int shown;
        int unlockedSlot;  // the slot of the one unlocked badge on the page
        bool firstPageButton;
    };
    // The order counts: each step starts from the page the last one left, so the first page is
    // seen both on opening and on coming back.
    for (const Page page : {Page{nullptr, 12, 1, false}, Page{"Page2Button", 4, 1, true},
                            Page{"Page1Button", 12, 1, false}}) {
        SCOPED_TRACE(page.button ? page.button : "opened");
        if (page.button) TapAndSettle(std::string("MainUI/ProfileScreen/Panel/") + page.button);
        for (int j = 0; j < ProfileScreen::kSecondPage; ++j) {
            EXPECT_EQ(slotShown(j), j < page.shown) << j;
            // On the second page slots 4 and up are hidden, and the lock of a hidden slot is not
            // looked at.
            if (j < page.shown) {
                EXPECT_EQ(slotLocked(j), j != page.unlockedSlot) << j;
            }
        }
        EXPECT_EQ(profile.page1Button->interactable(), page.firstPageButton);
        EXPECT_EQ(profile.page2Button->interactable(), !page.firstPageButton);
    }

    TapAndSettle("MainUI/ProfileScreen/Panel/Page2Button");
    TapAndSettle("MainUI/ProfileScreen/Panel/Close");
    EXPECT_FALSE(Shown("ProfileScreen"));
    OpenProfile();
    // Slot 11 tells the pages apart, because the second page fills just four slots.
    EXPECT_TRUE(slotShown(11)) << "shown again, it starts on the first page";
    EXPECT_FALSE(profile.page1Button->interactable());
}

TEST_F(ProfileTest, TheMapsIconAndNameOpenTheProfileWhichPausesTheGameUntilClosed) {
    store().SetString(keys::kPlayerName, "Mia");
    OnTheMap();
    TapAndSettle("MainUI/HUD/Bar/ProfileButton");
    ASSERT_TRUE(Shown("ProfileScreen"));
    EXPECT_EQ(Open(), std::vector<std::string>{"ProfileScreen"});
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(Text("MainUI/ProfileScreen/Panel/PlayerName"), "Mia");
    TapAndSettle("MainUI/ProfileScreen/Panel/Close");
    EXPECT_FALSE(Shown("ProfileScreen"));
    EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace game::testing

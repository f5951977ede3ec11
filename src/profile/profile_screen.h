#pragma once
// The profile pop-up: the player's name and icon, how far the player has come (chapters, stars,
// badges), the badges on two pages of slots, and the ways to change the name and the icon.
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "ui/pop_up_content.h"

namespace game {

class ProfileScreen : public plat::Component, public PopUpContent {
public:
    static constexpr int kChapters = 8;
    static constexpr int kStars = 240;
    // The first badge number of each page; a page has as many slots as the second starts from.
    static constexpr int kFirstPage = 0;
    static constexpr int kSecondPage = 12;

    plat::TextLabel* playerName = nullptr;
    plat::ViewObject* playerIconObject = nullptr;  // its image shows the icon
    plat::TextLabel* unlockedChapters = nullptr;
    plat::TextLabel* collectedStars = nullptr;
    plat::TextLabel* unlockedBadges = nullptr;
    std::vector<plat::ViewObject*> badgeSlots;  // each a badge slot (profile/badge_button.h)
    plat::Button* page1Button = nullptr;
    plat::Button* page2Button = nullptr;

    // Name, icon and counts from the saved progress and the badge manager.
    void RefreshUI();
    // The slots show the badges from that number on; the other page's button is the one to tap.
    void FillSlotsWithBadges(int pageIndex);
    void editPlayerName();
    void editProfileImage();

    // Each opening starts on the first page.
    void OnPopUpOpened() override;
    void OnPopUpHiding() override {}

protected:
    void OnFirstRun() override;
};

}  // namespace game

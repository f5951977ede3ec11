/*
 * Fills the profile pop-up from the saved progress and the badge manager. Opening it refreshes the
 * texts and the icon, then fills the slots with the first page; the page buttons, bound once on
 * the first run, refill the same slots from another starting number. RefreshUI leaves the slots
 * alone, so a changed name or icon can be shown without turning the page.
 */
#include "profile/profile_screen.h"

#include <string>

#include "audio/audio_manager.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "profile/badge_button.h"
#include "profile/badge_manager.h"
#include "progress/saved_keys.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

std::string OutOf(int count, int all) { return std::to_string(count) + " / " + std::to_string(all); }

}  // namespace

void ProfileScreen::OnFirstRun() {
    page1Button->AddListener(*this, PlayUIClick);
    page1Button->AddListener(*this, [this] { FillSlotsWithBadges(kFirstPage); });
    page2Button->AddListener(*this, PlayUIClick);
    page2Button->AddListener(*this, [this] { FillSlotsWithBadges(kSecondPage); });
}

void ProfileScreen::OnPopUpOpened() {
    RefreshUI();
    FillSlotsWithBadges(kFirstPage);
}

void ProfileScreen::RefreshUI() {
    plat::PrefsStore& store = plat::Prefs();
    playerName->SetText(store.GetString(keys::kPlayerName));
    unlockedChapters->SetText(OutOf(store.GetInt(keys::kUnlockedChapter), kChapters));
    collectedStars->SetText(OutOf(store.GetInt(keys::kStars), kStars));
    // Both counts come from the status map, so without a badge manager the label reads "0 / 0".
    int unlocked = 0;
    int all = 0;
    if (BadgeManager* badges = BadgeManager::Instance()) {
        for (const auto& entry : badges->badgesStatus) {
            ++all;
            if (entry.second) ++unlocked;
        }
    }
    unlockedBadges->SetText(OutOf(unlocked, all));
    if (UIManager* ui = UIManager::Instance()) {
        playerIconObject->GetComponent<plat::Image>()->SetSprite(ui->ProfileIcon(store.GetInt(keys::kProfileImage)));
    }
}

void ProfileScreen::FillSlotsWithBadges(int pageIndex) {
    // `pageIndex` is a badge number, not a page count: on the second page slot 3 shows badge 12 +
    // 3 = 15. Slots past the last badge are hidden.
    for (size_t j = 0; j < badgeSlots.size(); ++j) FillBadgeSlot(*badgeSlots[j], pageIndex + static_cast<int>(j));
    page1Button->SetInteractable(pageIndex != kFirstPage);
    page2Button->SetInteractable(pageIndex == kFirstPage);
}

void ProfileScreen::editPlayerName() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenChangePlayerNameScreen();
}

void ProfileScreen::editProfileImage() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenChangePlayerIconScreen();
}

}  // namespace game

/*
 * Ties a slot to one badge and rewires its tap to match that badge's status. FillBadgeSlot looks
 * the number up in the manager, stores the badge in the slot's BadgeButton and only then runs the
 * lock check, which reads that pointer. Both tap handlers open the same badge screen and differ in
 * the text and the last argument.
 */
#include "profile/badge_button.h"

#include "audio/audio_manager.h"
#include "platform/ui/image.h"
#include "profile/badge_manager.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {

void BadgeButton::CheckIfBadgeSlotIsLocked() {
    auto* button = GetComponent<plat::Button>();
    // The profile refills its slots on each page change; without this, clicks and openings would
    // pile up on the button.
    button->ClearListeners();
    button->AddListener(*this, PlayUIClick);
    BadgeManager* manager = BadgeManager::Instance();
    // With no manager or no badge the slot counts as locked.
    const bool unlocked = manager && badge && manager->GetBadgeStatus(*badge);
    viewObject().child(0)->SetActive(!unlocked);
    if (unlocked) {
        button->AddListener(*this, [this] { OpenBadge(); });
    } else {
        button->AddListener(*this, [this] { BadgeLocked(); });
    }
}

void BadgeButton::OpenBadge() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !badge) return;
    const bool german = GermanIsChosen();
    ui->OpenBadgeScreen(badge->Name(german), badge->Description(german), badge->badgeIcon, true);
}

void BadgeButton::BadgeLocked() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !badge) return;
    const bool german = GermanIsChosen();
    ui->OpenBadgeScreen(badge->Name(german), badge->LockedDescription(german), badge->badgeIcon, false);
}

void FillBadgeSlot(plat::ViewObject& slot, int badgeNumber) {
    BadgeManager* manager = BadgeManager::Instance();
    const Badge* badge = nullptr;
    if (manager) {
        const auto entry = manager->badges.find(badgeNumber);
        if (entry != manager->badges.end()) badge = entry->second;
    }
    slot.SetActive(badge != nullptr);
    if (!badge) return;
    auto* button = slot.GetComponent<BadgeButton>();
    button->badge = badge;
    slot.GetComponent<plat::Image>()->SetSprite(badge->badgeIcon);
    button->CheckIfBadgeSlotIsLocked();
}

}  // namespace game

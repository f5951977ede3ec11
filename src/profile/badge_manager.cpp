/*
 * Keeps badge status in memory and in the saved keys, and feeds newly unlocked badges to the badge
 * screen one at a time. UnlockBadge lets Unlock change the state, queues the number and opens a
 * pop-up if no announcement is up. That pop-up's button leads to AnnouncementClosed, which opens
 * the next in the queue. The maps must be filled first, because Unlock refuses a number that is
 * not in `badges`.
 */
#include "profile/badge_manager.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"
#include "ui/badge_screen.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {

BadgeManager::~BadgeManager() { Withdraw(this); }

void BadgeManager::CheckBadgesInitialState() {
    badges.clear();
    badgesStatus.clear();
    // Announcements of the progress before a reset are no news any more.
    waitingAnnouncements_.clear();
    shownAnnouncement_.reset();
    const plat::PrefsStore& store = plat::Prefs();
    for (size_t k = 0; k < badgesArray.size(); ++k) {
        const int number = static_cast<int>(k);
        // The map points into badgesArray, so the vector must not be resized or reordered while
        // these pointers are in use.
        badges[number] = &badgesArray[k];
        badgesStatus[number] = store.GetInt(keys::Badge(number)) == 1;
    }
    // Has to follow the loop, since unlocking looks the badge up in both maps.
    if (badgesStatus[kChainedFrom] && !badgesStatus[kChainedTo]) UnlockBadge(kChainedTo);
}

void BadgeManager::UnlockBadge(int id) {
    if (!Unlock(id)) return;
    // Queued even when nothing is showing, as ShowNextAnnouncement takes from the front. If 9 and
    // 10 are unlocked together, 9 opens at once and 10 stays in the queue.
    waitingAnnouncements_.push_back(id);
    if (!AnnouncementShown()) ShowNextAnnouncement();
}

bool BadgeManager::Unlock(int id) {
    plat::Log::Write("UNLOCKING: " + std::to_string(id));
    const auto entry = badges.find(id);
    if (entry == badges.end()) {
        plat::Log::Write("Badge Number " + std::to_string(id) + " does not exist");
        return false;
    }
    const Badge& badge = *entry->second;
    if (GetBadgeStatus(badge)) {
        plat::Log::Write("Badge Number " + std::to_string(id) + " has already been unlocked");
        return false;
    }
    SetBadgeStatus(badge, true);
    plat::Prefs().SetInt(keys::Badge(id), 1);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffectWithoutMusic(audio->win);
    return true;
}

int BadgeManager::IndexOf(const Badge& badge) const {
    // Compares addresses, not contents: a copy of a badge gives -1, which GetBadgeStatus reports
    // as locked and SetBadgeStatus ignores.
    const auto at = std::find_if(badgesArray.begin(), badgesArray.end(),
                                 [&badge](const Badge& own) { return &own == &badge; });
    return at == badgesArray.end() ? -1 : static_cast<int>(at - badgesArray.begin());
}

bool BadgeManager::GetBadgeStatus(const Badge& badge) const {
    const auto status = badgesStatus.find(IndexOf(badge));
    return status != badgesStatus.end() && status->second;
}

void BadgeManager::SetBadgeStatus(const Badge& badge, bool status) {
    const int index = IndexOf(badge);
    if (index >= 0) badgesStatus[index] = status;
}

// ---------------------------------------------------------------- announcements

// Shown and not closed since: a close-all or a scene load takes it away without its button.
bool BadgeManager::AnnouncementShown() const {
    const UIManager* ui = UIManager::Instance();
    if (!shownAnnouncement_ || !ui || !ui->badgeScreen) return false;
    const auto& open = ui->activePopUps;
    return std::find(open.begin(), open.end(), ui->badgeScreen) != open.end();
}

void BadgeManager::ShowNextAnnouncement() {
    UIManager* ui = UIManager::Instance();
    if (!ui || waitingAnnouncements_.empty()) return;
    const int id = waitingAnnouncements_.front();
    waitingAnnouncements_.pop_front();
    shownAnnouncement_ = id;
    // A number enters the queue only after Unlock has found it in `badges`, and a rebuild empties
    // the queue, so `at` finds it.
    const Badge& badge = *badges.at(id);
    const bool german = GermanIsChosen();
    BadgeScreen* screen = ui->OpenBadgeScreen(badge.Name(german), badge.Description(german), badge.badgeIcon, true);
    screen->button->ClearListeners();
    screen->button->AddListener(*this, [this] { AnnouncementClosed(); });
    screen->button->AddListener(*this, PlayUIClick);
}

void BadgeManager::AnnouncementClosed() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Copied before the reset because the chain check below still needs to know which badge was
    // closed.
    const std::optional<int> closed = shownAnnouncement_;
    shownAnnouncement_.reset();
    ui->ClosePopUp(ui->badgeScreen.get());
    // The chained badge comes straight after its announcement, ahead of any waiting.
    if (closed == kChainedFrom && Unlock(kChainedTo)) waitingAnnouncements_.push_front(kChainedTo);
    ShowNextAnnouncement();
}

}  // namespace game

#pragma once
// The badge manager: a single instance kept for the whole run. It holds the game's badges and
// whether each is unlocked, unlocks them on the game's events (saved at once, with the win sound
// and the badge pop-up) and announces each one in turn.
//
// Announcements wait for one another: a badge unlocked while another's pop-up is up is shown once
// that one is closed, so two badges earned at one moment are both seen, and the game runs again
// when the last is closed. Closing badge 7's pop-up earns badge 8; a run that ended before that
// close still earns it the next time the badges are read.
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/scene/single_instance.h"
#include "progress/badges.h"
#include "records/badge_list.h"

namespace game {

class BadgeManager : public plat::SingleInstance<BadgeManager, plat::InstanceLifetime::WholeRun>, public Badges {
public:
    static constexpr const char* kClassName = "BadgeManager";
    // Closing the announcement of the one earns the other.
    static constexpr int kChainedFrom = 7;
    static constexpr int kChainedTo = 8;

    ~BadgeManager() override;

    // Badge number to badge (of badgesArray) and to unlocked; empty until the manager first runs.
    std::map<int, const Badge*> badges;
    std::vector<Badge> badgesArray;  // authored; a badge's number is its index
    std::map<int, bool> badgesStatus;

    // Rebuilds both maps from badgesArray and the saved keys (at the first run and after a reset).
    void CheckBadgesInitialState() override;
    // The one entry point of every unlock: a number without a badge, or a badge unlocked already,
    // is logged and changes nothing.
    void UnlockBadge(int id) override;
    // The status of a badge of badgesArray; false for any other.
    bool GetBadgeStatus(const Badge& badge) const;
    // In memory only.
    void SetBadgeStatus(const Badge& badge, bool status);

protected:
    void OnCreatedAsInstance() override { Provide(this); }
    void OnFirstRun() override { CheckBadgesInitialState(); }

private:
    // Logs, saves and plays the sound; false for a number without a badge or a badge unlocked already.
    bool Unlock(int id);
    int IndexOf(const Badge& badge) const;
    bool AnnouncementShown() const;
    void ShowNextAnnouncement();
    void AnnouncementClosed();

    std::deque<int> waitingAnnouncements_;
    std::optional<int> shownAnnouncement_;
};

}  // namespace game

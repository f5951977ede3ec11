#pragma once
// The game's badges as authored in content/badges.json, in order: a badge's number is its place in
// the list. Every badge is checked when the file loads.
#include <functional>
#include <string>
#include <vector>

namespace game {

struct Badge {
    std::string badgeName;            // English name, the pop-up's title
    std::string deBadgeName;          // German name
    std::string description;          // English, shown once it is unlocked
    std::string deDescription;        // German
    std::string lockedDescription;    // English, how to earn it, shown while it is locked
    std::string deLockedDescription;  // German
    std::string badgeIcon;            // its picture in content/art

    const std::string& Name(bool german) const { return german ? deBadgeName : badgeName; }
    const std::string& Description(bool german) const { return german ? deDescription : description; }
    const std::string& LockedDescription(bool german) const {
        return german ? deLockedDescription : lockedDescription;
    }
};

struct BadgeList {
    // The game unlocks badges 0 to 15, so the list holds at least these.
    static constexpr int kBadgesUnlocked = 16;

    std::vector<Badge> badgesArray;

    struct LoadResult;
    // Reads and checks the file; `hasPicture` says whether the art has a picture of that name. On a
    // fault the result holds one line naming the file, the badge and the field.
    static LoadResult Load(const std::string& path, const std::function<bool(const std::string&)>& hasPicture);
};

struct BadgeList::LoadResult {
    BadgeList list;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

/*
 * Loads the badge list from JSON, refusing the whole file at the first fault. Load runs ReadList,
 * which checks the document's shape and passes each entry to ReadBadge; a fault found at either
 * level is thrown as a content error and ends up as the result's error text.
 */
#include "records/badge_list.h"

#include <nlohmann/json.hpp>

#include "platform/core/strfmt.h"
#include "records/content_reader.h"

namespace game {
namespace {

using nlohmann::json;

constexpr const char* kBadges = "badges";
constexpr const char* kBadgeName = "badgeName";
constexpr const char* kDeBadgeName = "deBadgeName";
constexpr const char* kDescription = "description";
constexpr const char* kDeDescription = "deDescription";
constexpr const char* kLockedDescription = "lockedDescription";
constexpr const char* kDeLockedDescription = "deLockedDescription";
constexpr const char* kBadgeIcon = "badgeIcon";

Badge ReadBadge(const json& entry, const std::string& where,
                const std::function<bool(const std::string&)>& hasPicture) {
    if (!entry.is_object()) throw ContentError{where + ": must be a JSON object"};
    const ContentReader reader(entry, where);
    // An extra or misspelt field is a fault, so a new field must be added to this list as well as
    // read below.
    reader.RejectUnknown({kBadgeName, kDeBadgeName, kDescription, kDeDescription, kLockedDescription,
                          kDeLockedDescription, kBadgeIcon});
    Badge badge;
    badge.badgeName = reader.ReadNonEmptyText(kBadgeName);
    badge.deBadgeName = reader.ReadNonEmptyText(kDeBadgeName);
    badge.description = reader.ReadNonEmptyText(kDescription);
    badge.deDescription = reader.ReadNonEmptyText(kDeDescription);
    badge.lockedDescription = reader.ReadNonEmptyText(kLockedDescription);
    badge.deLockedDescription = reader.ReadNonEmptyText(kDeLockedDescription);
    badge.badgeIcon = reader.ReadPicture(kBadgeIcon, hasPicture);
    return badge;
}

BadgeList ReadList(const std::string& path, const std::function<bool(const std::string&)>& hasPicture) {
    const json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object with the list of badges"};
    const ContentReader top(document, path);
    top.RejectUnknown({kBadges});
    const json& list = top.Required(kBadges);
    // The type is tested before the count because a JSON object has a size too: one with 16
    // members would pass the next check.
    if (!list.is_array()) top.Fail(kBadges, "must be a list of badges");
    // A minimum, not an exact count: 15 entries fail, while 16 or more pass and all of them are
    // read.
    if (list.size() < static_cast<size_t>(BadgeList::kBadgesUnlocked)) {
        top.Fail(kBadges, plat::Format("holds %zu badges; the game unlocks badges 0 to %d", list.size(),
                                       BadgeList::kBadgesUnlocked - 1));
    }
    BadgeList badges;
    for (size_t i = 0; i < list.size(); ++i) {
        // The index in the message starts at 0 like the badge numbers, so a fault in the third
        // entry is reported as badge 2.
        badges.badgesArray.push_back(ReadBadge(list[i], plat::Format("%s: badge %zu", path.c_str(), i), hasPicture));
    }
    return badges;
}

}  // namespace

BadgeList::LoadResult BadgeList::Load(const std::string& path,
                                      const std::function<bool(const std::string&)>& hasPicture) {
    LoadResult result;
    // The list is assigned only after ReadList returns, so a fault in a late badge leaves it empty
    // rather than half filled.
    result.error = CatchContentError([&] { result.list = ReadList(path, hasPicture); });
    return result;
}

}  // namespace game

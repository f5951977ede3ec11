#pragma once
// The texts and icons of the two local notifications, as given in content/notifications.json: the
// reminder to come back and play, and the note that the hearts are full again, each in English and
// German. Every field must be given and none may be empty.
#include <string>

namespace game {

struct NotificationTexts {
    std::string defaultSmallIconId;  // the icons the app configured with the notification service
    std::string defaultLargeIconId;
    std::string enHeartsPushTitle;
    std::string enHeartsPushText;
    std::string deHeartsPushTitle;
    std::string deHeartsPushText;
    std::string enTimePushTitle;
    std::string enTimePushText;
    std::string deTimePushTitle;
    std::string deTimePushText;

    struct LoadResult;

    // Reads and checks the file. On a fault the result holds one line naming the file and the field.
    static LoadResult Load(const std::string& path);
};

struct NotificationTexts::LoadResult {
    NotificationTexts texts;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

/*
 * Loads the notification texts from a JSON file into one struct. Load runs ReadTexts inside
 * CatchContentError, so a content fault comes back as a line of text in the result and not as an
 * exception. ReadTexts checks and fills the fields from a single table of names and targets.
 */
#include "records/notification_texts.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "records/content_reader.h"

namespace game {
namespace {

NotificationTexts ReadTexts(const std::string& path) {
    const nlohmann::json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object of the notifications' texts"};
    const ContentReader reader(document, path);
    NotificationTexts texts;
    // Each entry points into the local texts, so writing through the table fills the struct that
    // is returned.
    const std::vector<std::pair<const char*, std::string*>> fields = {
        {"defaultSmallIconId", &texts.defaultSmallIconId}, {"defaultLargeIconId", &texts.defaultLargeIconId},
        {"enHeartsPushTitle", &texts.enHeartsPushTitle},   {"enHeartsPushText", &texts.enHeartsPushText},
        {"deHeartsPushTitle", &texts.deHeartsPushTitle},   {"deHeartsPushText", &texts.deHeartsPushText},
        {"enTimePushTitle", &texts.enTimePushTitle},       {"enTimePushText", &texts.enTimePushText},
        {"deTimePushTitle", &texts.deTimePushTitle},       {"deTimePushText", &texts.deTimePushText},
    };
    std::vector<std::string> known;
    // The accepted names come from the same table that is read below, so a field added there is
    // both allowed and required.
    for (const auto& [name, value] : fields) known.push_back(name);
    reader.RejectUnknown(known);
    for (const auto& [name, value] : fields) {
        *value = reader.ReadText(name);
        // A notification without words (or icon) would reach the player blank.
        if (value->empty()) reader.Fail(name, "must not be empty");
    }
    return texts;
}

}  // namespace

NotificationTexts::LoadResult NotificationTexts::Load(const std::string& path) {
    LoadResult result;
    // The assignment runs only when ReadTexts returns; after a ContentError the texts stay empty.
    result.error = CatchContentError([&] { result.texts = ReadTexts(path); });
    return result;
}

}  // namespace game

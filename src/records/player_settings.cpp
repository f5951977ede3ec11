#include "records/player_settings.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "records/content_reader.h"

namespace game {
namespace {

// A period of no time would refill every heart at once, and a negative one never.
constexpr IntField kHeartsFillRate{"heartsFillRate", 1, INT_MAX};

PlayerSettings ReadSettings(const std::string& path) {
    const nlohmann::json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object of the player's values"};
    const ContentReader reader(document, path);
    reader.RejectUnknown({kHeartsFillRate.name});
    PlayerSettings settings;
    settings.heartsFillRate = reader.ReadInt(kHeartsFillRate);
    return settings;
}

}  // namespace

PlayerSettings::LoadResult PlayerSettings::Load(const std::string& path) {
    LoadResult result;
    result.error = CatchContentError([&] { result.settings = ReadSettings(path); });
    return result;
}

}  // namespace game

/*
 * Reads the game settings file into a GameSettings, requiring both of its fields and allowing no
 * others, and hands back the first fault as text.
 */
#include "records/game_settings.h"

#include <nlohmann/json.hpp>

#include "records/content_reader.h"

namespace game {
namespace {

constexpr const char* kGameId = "gameId";
constexpr const char* kTestMode = "testMode";

GameSettings ReadSettings(const std::string& path) {
    const nlohmann::json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object of the game manager's values"};
    const ContentReader reader(document, path);
    // Done before the fields are read, so a misspelt "gameID" is reported under its own spelling
    // and not as a missing "gameId".
    reader.RejectUnknown({kGameId, kTestMode});
    GameSettings settings;
    settings.gameId = reader.ReadText(kGameId);
    // The service knows the app by this identifier alone: without one no video would ever load.
    if (settings.gameId.empty()) reader.Fail(kGameId, "must not be empty");
    settings.testMode = reader.ReadBool(kTestMode);
    return settings;
}

}  // namespace

GameSettings::LoadResult GameSettings::Load(const std::string& path) {
    LoadResult result;
    result.error = CatchContentError([&] { result.settings = ReadSettings(path); });
    return result;
}

}  // namespace game

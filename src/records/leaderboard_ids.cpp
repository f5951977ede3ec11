/*
 * Fills a map from level keys to leaderboard identifiers out of a flat JSON object. ExpectedKeys
 * gives the full set of keys, and Load uses it twice, first to refuse any key outside it and then
 * to require each one in it. A successful load therefore holds exactly those keys for Find to look
 * up.
 */
#include "records/leaderboard_ids.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "records/content_reader.h"

namespace game {
namespace {

// Gives 8 x 8 = 64 level keys and two chapter keys, 66 in all, spelt as LevelData::LeaderboardKey
// returns them; the two must change together.
std::vector<std::string> ExpectedKeys() {
    std::vector<std::string> keys;
    for (int chapter = 1; chapter <= 8; ++chapter) {
        for (int level = 1; level <= 8; ++level) keys.push_back(std::to_string(chapter) + "-" + std::to_string(level));
    }
    keys.push_back("9");
    keys.push_back("10");
    return keys;
}

}  // namespace

LeaderboardIds::LoadResult LeaderboardIds::Load(const std::string& path) {
    LoadResult result;
    result.error = CatchContentError([&] {
        const nlohmann::json document = ReadContentFile(path);
        if (!document.is_object()) {
            throw ContentError{path + ": must be a JSON object of leaderboard identifiers by level"};
        }
        const ContentReader reader(document, path);
        const std::vector<std::string> keys = ExpectedKeys();
        reader.RejectUnknown(keys);
        std::set<std::string> seen;
        for (const std::string& key : keys) {
            const std::string id = reader.ReadText(key.c_str());
            if (id.size() != kIdLength) reader.Fail(key, "must be an identifier of 18 characters");
            // Two levels on one leaderboard would mix their scores.
            if (!seen.insert(id).second) reader.Fail(key, "is the identifier of another leaderboard too");
            // Entries go straight into the result, so after a fault it may hold the keys read so
            // far; ok() has to be checked before ids is used.
            result.ids.ids_[key] = id;
        }
    });
    return result;
}

std::string LeaderboardIds::Find(const std::string& key) const {
    const auto found = ids_.find(key);
    return found == ids_.end() ? std::string() : found->second;
}

}  // namespace game

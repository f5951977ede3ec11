#pragma once
// The games service's leaderboard identifiers for this game, as given in content/leaderboards.json:
// one for each regular level, keyed by its identifier ("1-1" to "8-8"), and one for each secret
// chapter ("9", "10"). The service issued them; the file must give each key exactly once, and each
// identifier is 18 characters, none used twice.
#include <map>
#include <string>

namespace game {

class LeaderboardIds {
public:
    static constexpr size_t kIdLength = 18;
    // The regular levels' 64 and the two secret chapters'.
    static constexpr size_t kCount = 66;

    struct LoadResult;
    // Reads and checks the file. On a fault the result holds one line naming the file and the key.
    static LoadResult Load(const std::string& path);

    // The identifier stored under that key; empty for any other key.
    std::string Find(const std::string& key) const;

private:
    std::map<std::string, std::string> ids_;
};

struct LeaderboardIds::LoadResult {
    LeaderboardIds ids;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

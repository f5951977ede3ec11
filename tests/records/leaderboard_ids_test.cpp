// The games service's leaderboard identifiers: the game's own file gives one for every regular level
// and each secret chapter, and a file that misses one, names a key twice over one leaderboard, gives
// one of the wrong length or a key the game has no leaderboard for is refused, naming file and key.
#include "records/leaderboard_ids.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace game {
namespace {

TEST(LeaderboardIdsTest, TheGamesOwnFileGivesSixtySixDistinctIdentifiers) {
    const auto result = LeaderboardIds::Load(std::string(CATNIP_CONTENT_DIR) + "/leaderboards.json");
    ASSERT_TRUE(result.ok()) << result.error;
    std::set<std::string> ids;
    for (int chapter = 1; chapter <= 8; ++chapter) {
        for (int level = 1; level <= 8; ++level) {
            ids.insert(result.ids.Find(std::to_string(chapter) + "-" + std::to_string(level)));
        }
    }
    ids.insert(result.ids.Find("9"));
    ids.insert(result.ids.Find("10"));
    ids.erase("");
    EXPECT_EQ(ids.size(), LeaderboardIds::kCount);
}

TEST(LeaderboardIdsTest, AMissingWrongTwiceUsedOrUnknownEntryIsRefusedByItsKey) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catnip-leaderboards-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "leaderboards.json").string();
    const nlohmann::json sound = [] {
        nlohmann::json all = nlohmann::json::object();
        int n = 0;
        auto add = [&](const std::string& key) { all[key] = "CCLBTESTIDENT" + std::to_string(10000 + n++); };
        for (int chapter = 1; chapter <= 8; ++chapter) {
            for (int level = 1; level <= 8; ++level) add(std::to_string(chapter) + "-" + std::to_string(level));
        }
        add("9");
        add("10");
        return all;
    }();
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* faultyKey;  // none when the file is taken
    };
    const Case cases[] = {
        {"sound", [](nlohmann::json&) {}, nullptr},
        {"missing", [](nlohmann::json& j) { j.erase("4-7"); }, "4-7"},
        {"short", [](nlohmann::json& j) { j["10"] = "CCLB123"; }, "10"},
        {"not a text", [](nlohmann::json& j) { j["2-2"] = 7; }, "2-2"},
        {"twice", [&](nlohmann::json& j) { j["3-1"] = sound["1-1"]; }, "3-1"},
        {"unknown", [](nlohmann::json& j) { j["9-1"] = "CCLBTESTIDENT99999"; }, "9-1"},
    };
    for (const Case& c : cases) {
        nlohmann::json file = sound;
        c.change(file);
        std::ofstream(path, std::ios::binary) << file.dump();
        const auto result = LeaderboardIds::Load(path);
        EXPECT_EQ(result.ok(), c.faultyKey == nullptr) << c.what << ": " << result.error;
        if (c.faultyKey) {
            EXPECT_NE(result.error.find(path + ": field \"" + c.faultyKey + "\""), std::string::npos)
                << c.what << ": " << result.error;
        } else {
            EXPECT_EQ(result.ids.Find("10"), sound["10"].get<std::string>());
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game

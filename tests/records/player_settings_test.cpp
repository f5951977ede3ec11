// The player profile's authored values: the game's own file holds them, and a refill period of
// no time or less is refused with one line naming the file and the field.
#include "records/player_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace game {
namespace {

TEST(PlayerSettingsTest, TheGamesOwnFileGivesAnHourPerHeart) {
    const PlayerSettings::LoadResult result = PlayerSettings::Load(std::string(CATNIP_CONTENT_DIR) + "/player.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.settings.heartsFillRate, 3600);
}

TEST(PlayerSettingsTest, ARefillPeriodMustBeAtLeastOneSecond) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catnip-player-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "player.json").string();
    struct Case {
        const char* text;
        bool ok;
    };
    for (Case c : {Case{R"({"heartsFillRate": 1})", true}, Case{R"({"heartsFillRate": 0})", false},
                   Case{R"({"heartsFillRate": -60})", false}, Case{R"({})", false},
                   Case{R"({"heartsFillRate": 60, "heartFillRate": 60})", false}}) {
        std::ofstream(path, std::ios::binary) << c.text;
        const PlayerSettings::LoadResult result = PlayerSettings::Load(path);
        EXPECT_EQ(result.ok(), c.ok) << c.text << ": " << result.error;
        if (!c.ok) {
            EXPECT_NE(result.error.find("player.json"), std::string::npos) << result.error;
            EXPECT_NE(result.error.find("heart"), std::string::npos) << result.error;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game

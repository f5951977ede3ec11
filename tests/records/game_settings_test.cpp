// The game manager's authored values: the game's own file holds an identifier for the video service,
// and a file without one, or with a flag that is not true or false, is refused naming the file and
// the field.
#include "records/game_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace game {
namespace {

TEST(GameSettingsTest, TheGamesOwnFileNamesTheAppToTheVideoService) {
    const GameSettings::LoadResult result = GameSettings::Load(std::string(CATNIP_CONTENT_DIR) + "/game.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_FALSE(result.settings.gameId.empty());
}

TEST(GameSettingsTest, AnIdentifierAndAFlagAreBothNeeded) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catnip-game-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "game.json").string();
    struct Case {
        const char* text;
        const char* faultyField;  // none when the file is taken
    };
    for (Case c : {Case{R"({"gameId": "77", "testMode": false})", nullptr},
                   Case{R"({"gameId": "", "testMode": true})", "gameId"},
                   Case{R"({"gameId": 77, "testMode": true})", "gameId"},
                   Case{R"({"testMode": true})", "gameId"},
                   Case{R"({"gameId": "77", "testMode": 1})", "testMode"},
                   Case{R"({"gameId": "77"})", "testMode"},
                   Case{R"({"gameId": "77", "testMode": true, "gameID": "78"})", "gameID"}}) {
        std::ofstream(path, std::ios::binary) << c.text;
        const GameSettings::LoadResult result = GameSettings::Load(path);
        EXPECT_EQ(result.ok(), c.faultyField == nullptr) << c.text << ": " << result.error;
        if (c.faultyField) {
            EXPECT_NE(result.error.find(path + ": field \"" + c.faultyField + "\""), std::string::npos) << result.error;
        } else {
            EXPECT_EQ(result.settings.gameId, "77");
            EXPECT_FALSE(result.settings.testMode);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game

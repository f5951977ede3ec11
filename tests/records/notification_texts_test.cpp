// The notifications' texts: the game's own file gives both languages of both notifications, and a
// field that is missing, empty, not a text or unknown is refused with one line naming the file and it.
#include "records/notification_texts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// The path comes from a define given at build time, so the test reads the real content file from
// whatever directory it is run in.
const std::string kOwnFile = std::string(CATNIP_CONTENT_DIR) + "/notifications.json";

// Comparing the two languages, and then the two notifications, catches a loader that reads one
// field into two places, which a check for non-empty text would miss.
TEST(NotificationTextsTest, TheGamesOwnFileGivesEveryText) {
    const NotificationTexts::LoadResult result = NotificationTexts::Load(kOwnFile);
    ASSERT_TRUE(result.ok()) << result.error;
    const NotificationTexts& t = result.texts;
    EXPECT_NE(t.enTimePushTitle, t.deTimePushTitle);
    EXPECT_NE(t.enHeartsPushText, t.deHeartsPushText);
    EXPECT_NE(t.enTimePushTitle, t.enHeartsPushTitle);
}

TEST(NotificationTextsTest, EveryFieldMustBeAGivenText) {
    // The process id in the directory name keeps test runs that go on at the same time from
    // overwriting each other's file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catnip-notifications-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "notifications.json").string();
    nlohmann::json own;
    // Each case starts from the game's valid file, so the single change made to a copy is the only
    // reason a load can fail.
    std::ifstream(kOwnFile) >> own;
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* field;  // named in the fault
    };
    const Case cases[] = {
        {"missing", [](nlohmann::json& j) { j.erase("deTimePushText"); }, "deTimePushText"},
        {"empty", [](nlohmann::json& j) { j["enHeartsPushTitle"] = ""; }, "enHeartsPushTitle"},
        {"a number", [](nlohmann::json& j) { j["defaultSmallIconId"] = 3; }, "defaultSmallIconId"},
        {"unknown", [](nlohmann::json& j) { j["enTimePushTitel"] = "Hi"; }, "enTimePushTitel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json changed = own;
        c.change(changed);
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before Load reads it.
        std::ofstream(path, std::ios::binary) << changed.dump();
        const NotificationTexts::LoadResult result = NotificationTexts::Load(path);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find("notifications.json"), std::string::npos) << result.error;
        // The field is searched for with its quotes, so the misspelt "enTimePushTitel" must be
        // named in full.
        EXPECT_NE(result.error.find(std::string("\"") + c.field + "\""), std::string::npos) << result.error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game

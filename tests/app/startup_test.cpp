// The game refuses to start on content it cannot use, and says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "flow/game_manager.h"
#include "harness/game_harness.h"
#include "platform/core/paths.h"
#include "platform/scene/engine.h"
#include "platform/services/system_language.h"
#include "platform/store/prefs_store.h"
#include "progress/saved_keys.h"

namespace {

namespace fs = std::filesystem;

TEST(Startup, RefusesBrokenContentOrAnUnknownLevelNamingWhatIsWrong) {
    const fs::path dir = fs::temp_directory_path() / ("catnip-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(CATNIP_CONTENT_DIR, dir, fs::copy_options::recursive);
    {
        std::ifstream in(dir / "board.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text.replace(text.find("\"pieceKinds\": 5"), 15, "\"pieceKinds\": 3");
        std::ofstream(dir / "board.json") << text;
    }

    struct Case {
        std::string content;
        std::optional<std::string> level;
        std::string error;
    };
    const Case cases[] = {
        {dir.string(), std::nullopt, (dir / "board.json").string() + ": field \"pieceKinds\": must divide 100 (4, 5 or 10), not 3"},
        {"", std::string("8-9"), "There is no level 8-9 in the content"},
    };
    for (const Case& c : cases) {
        harness::HarnessConfig config;
        config.contentDir = c.content;
        config.level = c.level;
        harness::GameHarness game(config);
        EXPECT_FALSE(game.started());
        EXPECT_EQ(game.error(), c.error);
        plat::SetContentDir(CATNIP_CONTENT_DIR);
    }
    fs::remove_all(dir);
}

TEST(Startup, TheLanguageFlagHoldsForTheWholeRunOverTheSavedOne) {
    for (const char* language : {"German", "English", ""}) {
        harness::HarnessConfig config;
        config.language = language;
        harness::GameHarness game(config);
        ASSERT_TRUE(game.started()) << game.error();
        game.store().SetString(game::keys::kLanguage, "French");
        game.Step();
        // Without the flag, the language saved at the first start.
        const std::string expected = *language ? language : plat::SystemLanguageName();
        EXPECT_EQ(game::GameManager::Instance()->language, expected);
        // The main menu's own manager is a duplicate once the menu loads again; it must not reset it.
        ASSERT_TRUE(game.engine().LoadScene("MainMenu"));
        game.Step(2);
        EXPECT_EQ(game::GameManager::Instance()->language, expected);
        EXPECT_EQ(game.store().GetString(game::keys::kLanguage), "French");  // the flag saves nothing
    }
}

}  // namespace

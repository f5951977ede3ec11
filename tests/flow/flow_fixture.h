#pragma once
// Saved progress that outlives one run of the game: a data folder for several runs in turn, each a
// whole game headless, and the store written before a run as an earlier run would have left it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "harness/game_harness.h"
#include "platform/store/prefs_store.h"

namespace game::testing {

class SavedProgress {
public:
    SavedProgress() {
        std::string pattern = (std::filesystem::temp_directory_path() / "catnip-flow-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~SavedProgress() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    SavedProgress(const SavedProgress&) = delete;
    SavedProgress& operator=(const SavedProgress&) = delete;

    // Writes into the store while no game runs on it.
    void Seed(const std::function<void(plat::PrefsStore&)>& write) const {
        plat::PrefsStore store(dir_ + "/" + plat::PrefsStore::kFileName);
        write(store);
    }

    // A run of the game on this progress, its clock starting at that UTC instant.
    std::unique_ptr<harness::GameHarness> Start(int64_t utcTicks = harness::kDefaultStartTicks,
                                                harness::HarnessConfig config = {}) const {
        config.dataDir = dir_;
        config.startUtcTicks = utcTicks;
        auto game = std::make_unique<harness::GameHarness>(config);
        EXPECT_TRUE(game->started()) << game->error();
        if (game->started()) game->Step(2);
        return game;
    }

private:
    std::string dir_;
};

}  // namespace game::testing

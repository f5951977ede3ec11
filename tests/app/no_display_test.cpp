// Without a display the game says so in one line and does not start.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "platform/core/log.h"

namespace {

// Takes an environment variable away for one test.
class Unset {
public:
    explicit Unset(const char* name) : name_(name) {
        // The value is copied before unsetenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        unsetenv(name);
    }
    ~Unset() {
        if (old_) setenv(name_, old_->c_str(), 1);
    }

private:
    // Held as a bare pointer, so the name must outlive this object; string literals do.
    const char* name_;
    // Empty when the variable was not set, and the destructor then leaves it unset; a variable set
    // to "" is still restored.
    std::optional<std::string> old_;
};

TEST(NoDisplay, TheGameSaysSoOnceAndDoesNotStart) {
    Unset driver("SDL_VIDEODRIVER"), x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "catnip-no-display";
    app::Options options;
    options.dataDir = dir.string();
    plat::Log::ClearCaptured();
    {
        app::App game(options);
        if (game.Start()) GTEST_SKIP() << "this machine has a display without DISPLAY (" << SDL_GetCurrentVideoDriver() << ")";
        EXPECT_EQ(game.error(), "No display to open the window on: set DISPLAY, or run with --headless --frames N");
    }
    // Counted after the app is destroyed, so a second line logged during its teardown would fail
    // the test too.
    EXPECT_EQ(plat::Log::Captured().size(), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace

#pragma once
// The running game: SDL, the window (or a headless screen), fonts, pictures, sound, the saved
// progress, the engine and the game's scenes, and the loop that drives them.
#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/scene/engine.h"

struct SDL_Window;

namespace plat {
class AudioDevice;
class Clock;
class FontLibrary;
class GamesService;
class LocalNotifications;
class ManualClock;
class Mixer;
class PrefsStore;
class Renderer;
class ReviewRequest;
class RewardedVideoService;
}  // namespace plat

namespace app {

class FrameStats;

class App {
public:
    // Without a clock the app uses the system clock, or, headless, a clock that moves exactly
    // 1/60 s per frame.
    explicit App(Options options, plat::Clock* clock = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens everything and loads the first scene. False when the game cannot start; the reason
    // is in error() and the log.
    bool Start();
    // The loop: until the window closes or --frames are done; returns the exit code.
    int Run();
    // One frame: takes the pending window events, then runs the engine's frame.
    plat::FrameResult Step();
    // Runs at the start of every frame's step, before the window's events (a play script's lines).
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    bool SaveScreenshot(const std::string& path);

    plat::Engine& engine() { return *engine_; }
    plat::PrefsStore& store() { return *store_; }
    plat::Renderer* renderer() { return renderer_.get(); }
    plat::Mixer& mixer() { return *mixer_; }
    plat::GamesService& gamesService() { return *gamesService_; }
    plat::ReviewRequest& reviewRequest() { return *reviewRequest_; }
    const Options& options() const { return options_; }
    const std::string& error() const { return error_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    bool Fail(const std::string& message);
    void PumpEvents();
    void HandleWindowEvent(const union SDL_Event& e);
    void SetAppPaused(bool paused);
    void OpenSound();
    void UpdateScreenSize();
    void WaitForNextFrame(const plat::FrameResult& r, double frameStart);
    // One turn of the loop; false once it is to end (--frames done, or the game quit).
    bool RunLoopFrame();

    Options options_;
    plat::Clock* clock_;
    std::unique_ptr<plat::ManualClock> headlessClock_;
    std::string error_;
    std::string dataDir_;
    bool sdlStarted_ = false;
    bool appPaused_ = false;
    int refreshRate_ = 60;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<plat::FontLibrary> fonts_;
    std::unique_ptr<plat::PrefsStore> store_;
    std::unique_ptr<plat::Mixer> mixer_;
    std::unique_ptr<plat::AudioDevice> audio_;
    std::unique_ptr<plat::Engine> engine_;
    std::unique_ptr<plat::LocalNotifications> notifications_;
    std::unique_ptr<plat::RewardedVideoService> rewardedVideo_;
    std::unique_ptr<plat::GamesService> gamesService_;
    std::unique_ptr<plat::ReviewRequest> reviewRequest_;
    std::unique_ptr<plat::Renderer> renderer_;
    std::function<void()> beforeFrame_;
    std::unique_ptr<FrameStats> stats_;
    double quitSeconds_ = 0;  // when the loop ended, for --stats' closing time
    int framesRun_ = 0;
    double frameStart_ = 0;
    plat::FrameResult lastFrame_;
};

}  // namespace app

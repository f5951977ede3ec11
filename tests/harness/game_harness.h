#pragma once
// Drives the whole game headless for tests: a fixed clock, seeded random numbers, a temporary
// store, frames stepped by hand, taps and drags by object path, typed text, app pause and resume,
// the log, the store and screenshots.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/play_input.h"
#include "platform/core/math.h"
#include "platform/time/clock.h"

namespace plat {
class GamesService;
class PrefsStore;
class ReviewRequest;
class ViewObject;
}  // namespace plat

namespace harness {

// 2026-06-15 10:00:00 UTC, a Monday.
constexpr int64_t kDefaultStartTicks = 639171144000000000;
constexpr double kFrameSeconds = 1.0 / 60.0;

struct HarnessConfig {
    uint64_t seed = 1;
    std::optional<std::string> level;
    std::string language;
    std::string contentDir;  // empty: the game's own content
    std::string dataDir;     // empty: a fresh temporary folder, removed afterwards
    int width = 540;
    int height = 960;
    int64_t startUtcTicks = kDefaultStartTicks;
    int offsetMinutes = 60;
    // The game plays its levels as a player who has met the tutorial of the first level start;
    // off, the store is left as it is and the tutorial opens over a fresh one.
    bool tutorialSeen = true;
    // The player answered the games service's login prompt of the first launch with "not now";
    // off, the prompt opens over a fresh store's main menu.
    bool signInAnswered = true;
    // The games service's account on this device (--games-account); empty: the service's own.
    std::string gamesAccount;
};

// A game in German.
inline HarnessConfig InGerman() {
    HarnessConfig config;
    config.language = "German";
    return config;
}

// Save in the data folder's store, before a game starts on it, that the tutorial was shown, and
// that the world map's dialogues all were.
void SaveTutorialSeen(const std::string& dataDir);
void SaveDialoguesSeen(const std::string& dataDir);
// ... and that the player declined the games service's sign-in.
void SaveSignInDeclined(const std::string& dataDir);

class GameHarness {
public:
    explicit GameHarness(HarnessConfig config = {});
    ~GameHarness();

    // False when the game did not start (see error()).
    bool started() const { return started_; }
    const std::string& error() const { return app_->error(); }

    app::App& app() { return *app_; }
    plat::Engine& engine() { return app_->engine(); }
    plat::ManualClock& clock() { return clock_; }
    plat::PrefsStore& store() { return app_->store(); }
    // The app's stand-ins, to answer their screens or make them fail.
    plat::GamesService& gamesService() { return app_->gamesService(); }
    plat::ReviewRequest& reviewRequest() { return app_->reviewRequest(); }
    const std::string& dataDir() const { return dataDir_; }

    // Frames of a fixed length.
    void Step(int frames = 1, double seconds = kFrameSeconds);
    // As many 1/60 s frames as fit in the time.
    void StepSeconds(double seconds);
    // Runs like the desktop loop for this much time: idle frames sleep (the clock jumps to the
    // next due time) instead of running. Returns the number of frames run.
    int RunLikeHost(double seconds);

    // The object at a path from a root ("MainUI/StartButton"), or none.
    plat::ViewObject* Find(const std::string& path);
    // The centre of the shown object's rectangle in screen pixels (y up); (-1, -1) when none is shown.
    plat::Vec2 ScreenCentre(const std::string& path);

    // Input as a player gives it (the play scripts' own driver); each call runs the frames it takes.
    // Press and release on the object's centre, one frame each; false when no such object is shown.
    bool Tap(const std::string& path);
    void Press(plat::Vec2 screen);
    void MoveTo(plat::Vec2 screen);
    void Release(plat::Vec2 screen);
    // Press at `from`, move in steps over frames, release at `to`.
    void Drag(plat::Vec2 from, plat::Vec2 to, int steps = app::PlayInput::kDragMoves);
    // Drags the piece of a board cell onto another; false when no board is shown.
    bool DragCell(game::Point from, game::Point to);
    // Taps through the intro story, each slide once its taps count, until the story has gone;
    // false when no story is shown or it does not end.
    bool ReadThroughTheStory();
    // Types the name into the player-name pop-up that follows the story and confirms it; false
    // when the pop-up is not shown or does not take the name.
    bool GiveThePlayersName(const std::string& name = "Tester");
    // One frame each.
    void Type(const std::string& text);
    void Key(int32_t keycode);
    void PauseApp();
    void ResumeApp();

    bool LogContains(const std::string& line) const;
    int LogCount(const std::string& line) const;
    const std::vector<std::string>& LogLines() const;

    bool Screenshot(const std::string& path);
    // The current screen, drawn now; the colour of one pixel (x from the left, y from the top).
    SDL_Color PixelAt(int x, int y);

private:
    // Runs frames until the queued gestures are done.
    void PlayGestures();

    HarnessConfig config_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    plat::ManualClock clock_;
    std::unique_ptr<app::App> app_;
    std::unique_ptr<app::PlayInput> play_;
    bool started_ = false;
    SDL_Surface* pixels_ = nullptr;
    uint64_t pixelsFrame_ = 0;
};

}  // namespace harness

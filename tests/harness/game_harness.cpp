/*
 * Runs the whole app in the test's process on a clock moved by hand. The constructor settles the
 * data folder, saves the chosen answers there and only then starts the app, so that the game finds
 * them. After that each frame is asked for: Step moves the clock and runs the engine, while taps
 * and drags are queued in play_ and fed frame by frame until it is no longer busy. play_ exists
 * only after a successful start, so check started() before giving input.
 */
#include "harness/game_harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "online/play_games_controller.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"
#include "platform/store/prefs_store.h"
#include "progress/saved_keys.h"
#include "records/dialogue_content.h"

namespace harness {

// config_ is declared before clock_ and so is built first; the clock must read config_, because
// the parameter has already been moved from.
GameHarness::GameHarness(HarnessConfig config)
    : config_(std::move(config)), clock_(config_.startUtcTicks, config_.offsetMinutes) {
    if (config_.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "catnip-test-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in place, so pattern holds the path
        // afterwards.
        if (mkdtemp(pattern.data())) {
            dataDir_ = pattern;
            // Set only for a folder made here, so the destructor leaves a folder given by the test
            // alone and a second harness can start on it.
            ownsDataDir_ = true;
        }
    } else {
        dataDir_ = config_.dataDir;
    }
    if (config_.tutorialSeen) SaveTutorialSeen(dataDir_);
    if (config_.signInAnswered) SaveSignInDeclined(dataDir_);
    app::Options o;
    o.headless = true;
    o.seed = config_.seed;
    o.level = config_.level;
    o.language = config_.language;
    o.contentDir = config_.contentDir;
    o.dataDir = dataDir_;
    o.width = config_.width;
    o.height = config_.height;
    o.gamesAccount = config_.gamesAccount;
    plat::Log::SetEchoToStderr(false);
    // The log is shared by the whole process. Clearing it before the app is created drops an
    // earlier game's lines but keeps those of this start.
    plat::Log::ClearCaptured();
    // The app gets a pointer to clock_, which is declared before app_ and therefore outlives it.
    app_ = std::make_unique<app::App>(o, &clock_);
    started_ = app_->Start();
    if (started_) {
        // A routine that throws fails the test on that frame, whatever the build.
        engine().SetRoutineFaults(plat::RoutineFaults::Rethrow);
        play_ = std::make_unique<app::PlayInput>(engine());
    }
}

namespace {

// Call it before a game starts on the folder. The store is a temporary that ends with its
// statement, so it is gone before the app opens its own.
void SaveBeforeTheStart(const std::string& dataDir, const char* key, int value) {
    plat::MakeFolders(dataDir + "/");
    plat::PrefsStore(dataDir + "/" + plat::PrefsStore::kFileName).SetInt(key, value);
}

}  // namespace

void SaveTutorialSeen(const std::string& dataDir) { SaveBeforeTheStart(dataDir, game::keys::kTutorialCompleted, 1); }

void SaveSignInDeclined(const std::string& dataDir) {
    SaveBeforeTheStart(dataDir, game::keys::kGPSConsent, game::PlayGamesController::kConsentDenied);
}

void SaveDialoguesSeen(const std::string& dataDir) {
    // One number stands for all the dialogues up to it, so the last index, one less than the
    // count, marks every one as shown: with 5 dialogues it would be 4.
    SaveBeforeTheStart(dataDir, game::keys::kLastShownDialogue, game::DialogueContent::kChapterDialogues - 1);
}

// Takes things down in reverse: play_ was built on the app's engine and goes before it, and the
// folder is removed only once the app that uses it is gone.
GameHarness::~GameHarness() {
    if (pixels_) SDL_FreeSurface(pixels_);
    play_.reset();
    app_.reset();
    plat::Log::SetEchoToStderr(true);
    if (ownsDataDir_) {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void GameHarness::Step(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame already sees the new time.
        clock_.Advance(seconds);
        engine().RunFrame();
    }
}

void GameHarness::StepSeconds(double seconds) {
    // Rounds up to whole frames: 0.31 s is 18.6 frames and runs 19. The small subtraction keeps a
    // whole count that floating point puts just above itself from costing an extra frame.
    Step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9)));
}

int GameHarness::RunLikeHost(double seconds) {
    double end = clock_.MonotonicSeconds() + seconds;
    int frames = 0;
    while (clock_.MonotonicSeconds() < end) {
        plat::FrameResult r = engine().RunFrame();
        ++frames;
        double remaining = end - clock_.MonotonicSeconds();
        // An idle frame jumps to its wake time but not past the end: with 2 s left and a wake in 5
        // s, it moves 2 s. A busy frame moves 1/60 s and may overshoot the end slightly.
        double step = r.idle ? std::min(r.wakeInSeconds, remaining) : kFrameSeconds;
        // Without a least step, a wake time of 0 would leave the clock still and the loop would
        // never end.
        clock_.Advance(std::max(step, 1e-6));
    }
    return frames;
}

plat::ViewObject* GameHarness::Find(const std::string& path) { return engine().FindByPath(path); }

plat::Vec2 GameHarness::ScreenCentre(const std::string& path) {
    return app::ViewCentreOnScreen(engine(), path).value_or(plat::Vec2{-1, -1});
}

// Input is fed before the frame that is to see it, and one round may finish a gesture or only one
// part of it.
void GameHarness::PlayGestures() {
    while (play_->busy()) {
        play_->FeedFrame();
        Step();
    }
}

bool GameHarness::Tap(const std::string& path) {
    if (!play_->Tap(path)) return false;
    PlayGestures();
    return true;
}

bool GameHarness::ReadThroughTheStory() {
    constexpr const char* kStory = "MainUI/IntroStory";
    constexpr int kMostTaps = 50;
    if (!Find(kStory)) return false;
    // The limit turns a story that does not end into a false result rather than an endless loop.
    // The story is looked up anew each round, as it may go while the second passes.
    for (int taps = 0; taps < kMostTaps; ++taps) {
        StepSeconds(1.0);  // past the moment a new slide ignores taps
        if (!Find(kStory)) return true;
        Tap(kStory);
    }
    return false;
}

bool GameHarness::GiveThePlayersName(const std::string& name) {
    constexpr const char* kPanel = "MainUI/WelcomeScreen/Panel";
    StepSeconds(1.0);  // the pop-up has come in
    // The tap gives the field the keyboard, which the typing that follows needs.
    if (!Tap(std::string(kPanel) + "/NameInput")) return false;
    Type(name);
    if (!Tap(std::string(kPanel) + "/ConfirmButton")) return false;
    Step();
    return true;
}

// Leaves the pointer down, so a test can step time or call MoveTo before it calls Release.
void GameHarness::Press(plat::Vec2 screen) {
    play_->Press(screen);
    PlayGestures();
}

void GameHarness::MoveTo(plat::Vec2 screen) {
    play_->MoveTo(screen);
    PlayGestures();
}

void GameHarness::Release(plat::Vec2 screen) {
    play_->Release(screen);
    PlayGestures();
}

void GameHarness::Drag(plat::Vec2 from, plat::Vec2 to, int steps) {
    play_->Drag(from, to, steps);
    PlayGestures();
}

bool GameHarness::DragCell(game::Point from, game::Point to) {
    if (!play_->DragCell(from, to)) return false;
    PlayGestures();
    return true;
}

void GameHarness::Type(const std::string& text) {
    play_->Type(text);
    Step();
}

void GameHarness::Key(int32_t keycode) {
    play_->Key(keycode);
    Step();
}

void GameHarness::PauseApp() {
    play_->PauseApp();
    Step();
}

void GameHarness::ResumeApp() {
    play_->ResumeApp();
    Step();
}

bool GameHarness::LogContains(const std::string& line) const { return plat::Log::Contains(line); }

int GameHarness::LogCount(const std::string& line) const { return plat::Log::Count(line); }

const std::vector<std::string>& GameHarness::LogLines() const { return plat::Log::Captured(); }

bool GameHarness::Screenshot(const std::string& path) { return app_->SaveScreenshot(path); }

SDL_Color GameHarness::PixelAt(int x, int y) {
    // The picture is kept for the frame, so reading many pixels costs one drawing. A change made
    // without running a frame does not show once the picture has been taken.
    if (!pixels_ || pixelsFrame_ != engine().frameCount()) {
        if (pixels_) SDL_FreeSurface(pixels_);
        engine().Redraw(false);
        pixels_ = app_->renderer()->ReadPixels();
        pixelsFrame_ = engine().frameCount();
    }
    SDL_Color c{0, 0, 0, 0};
    // A point outside the picture, or a failed read, gives transparent black.
    if (!pixels_ || x < 0 || y < 0 || x >= pixels_->w || y >= pixels_->h) return c;
    // Rows are pitch bytes apart, which may be more than the width needs, and a pixel is taken as
    // 4 bytes: with a pitch of 2160, x 2 and y 1 lie at byte 2168.
    const Uint8* p = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), pixels_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace harness

#include "app/app.h"

#include "app/frame_stats.h"
#include "app/page_hooks.h"
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/render/font_library.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_choice.h"
#include "platform/services/games_service.h"
#include "platform/services/local_notifications.h"
#include "platform/services/review_request.h"
#include "platform/services/rewarded_video.h"
#include "platform/store/prefs.h"
#include "platform/store/saved_files.h"
#include "platform/time/clock.h"
#include "scenes/scenes.h"

namespace app {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// A still screen wakes at least this often (cheap: no drawing), so nothing waits on a lost wake-up.
constexpr double kMaxIdleSleepSeconds = 1.0;

// Seconds on the steady clock: frame statistics measure the process, whatever the game's clock.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// SDL falls back to drawing off screen when it finds no display, unless a driver was asked for.
bool NoDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_getenv("SDL_VIDEODRIVER")) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

std::string DataDirFor(const Options& o) {
    if (o.dataDir.empty()) return plat::PrefsStore::DefaultFolder();
    std::string dir = o.dataDir;
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

App::App(Options options, plat::Clock* clock) : options_(std::move(options)), clock_(clock) {
    if (options_.stats) stats_ = std::make_unique<FrameStats>(SteadySeconds());
    if (!clock_) {
        if (options_.headless) {
            headlessClock_ = std::make_unique<plat::ManualClock>(plat::SystemClockInstance().UtcTicks(),
                                                                 plat::SystemClockInstance().LocalOffsetMinutes(
                                                                     plat::SystemClockInstance().UtcTicks()));
            clock_ = headlessClock_.get();
        } else {
            clock_ = &plat::SystemClockInstance();
        }
    }
}

App::~App() {
    // The window goes first, so quitting looks immediate; then the scene (its components may still
    // use sound and the store), then drawing and sound.
    if (window_) SDL_HideWindow(window_);
    ExposeToPage(nullptr);
    notifications_.reset();
    rewardedVideo_.reset();
    gamesService_.reset();
    reviewRequest_.reset();
    engine_.reset();
    renderer_.reset();
    audio_.reset();
    mixer_.reset();
    if (plat::HasPrefs() && &plat::Prefs() == store_.get()) plat::SetPrefs(nullptr);
    store_.reset();
    fonts_.reset();
    if (window_) SDL_DestroyWindow(window_);
    // Not SDL_Quit: it would close the sound device, which waits for the sound server to drain
    // (up to a second and a half); the silenced device goes with the process.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    plat::Log::CloseFile();
    if (stats_ && quitSeconds_ > 0) std::printf("Stats: closing took %.1f ms\n", (SteadySeconds() - quitSeconds_) * 1e3);
}

bool App::Fail(const std::string& message) {
    error_ = message;
    plat::Log::Write(message);
    return false;
}

bool App::Start() {
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_APP_NAME, "Catnip Cascade");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(std::string("Cannot start SDL: ") + SDL_GetError());
    sdlStarted_ = true;
    if (!options_.headless && NoDisplay()) {
        return Fail("No display to open the window on: set DISPLAY, or run with --headless --frames N");
    }

    dataDir_ = DataDirFor(options_);
    plat::MakeFolders(dataDir_);
    plat::Log::OpenFile(dataDir_ + "catnip-cascade.log");
    if (!options_.contentDir.empty()) plat::SetContentDir(options_.contentDir);
    if (options_.seed) {
        plat::Random::Seed(*options_.seed);
    } else {
        plat::Random::SeedFromClock(*clock_);
    }

    fonts_ = std::make_unique<plat::FontLibrary>();
    if (!fonts_->Open()) return Fail(fonts_->Error());

    plat::KeepSavedFilesDurable();
    const std::string storePath = dataDir_ + plat::PrefsStore::kFileName;
    store_ = options_.progressInMemory
                 ? std::make_unique<plat::PrefsStore>(storePath, plat::PrefsStore::KeptInMemory{})
                 : std::make_unique<plat::PrefsStore>(storePath);
    plat::SetPrefs(store_.get());

    mixer_ = std::make_unique<plat::Mixer>();
    engine_ = std::make_unique<plat::Engine>(*clock_);
    engine_->SetMixer(mixer_.get());
    // Kept in the store's file, as the device keeps them: they outlast the run.
    notifications_ = std::make_unique<plat::LocalNotifications>(*store_);
    // The game manager initialises it when the first scene makes it.
    rewardedVideo_ = std::make_unique<plat::RewardedVideoService>();
    // Their sign-in flag, scores and ratings live in the store's file, as a device keeps them.
    gamesService_ = std::make_unique<plat::GamesService>(*store_);
    if (!options_.gamesAccount.empty()) {
        gamesService_->SetLocalPlayer(plat::GamesService::AccountIdFor(options_.gamesAccount), options_.gamesAccount);
    }
    reviewRequest_ = std::make_unique<plat::ReviewRequest>(*store_);
    // A window's sound device is opened after the first frame (see Run).
    if (options_.headless) OpenSound();

    if (options_.headless) {
        renderer_ = plat::Renderer::Headless(options_.width, options_.height, plat::ContentDir(), *fonts_);
    } else {
        // The window is made for its renderer: SDL replaces one without OpenGL when OpenGL draws.
        const plat::RendererChoice choice = plat::ChooseRenderer();
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (choice.kind == plat::RendererKind::Accelerated) flags |= SDL_WINDOW_OPENGL;
        window_ = SDL_CreateWindow("Catnip Cascade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, flags);
        if (!window_) return Fail(std::string("Cannot open the window: ") + SDL_GetError());
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) {
            refreshRate_ = mode.refresh_rate;
        }
        renderer_ = plat::Renderer::ForWindow(window_, choice, plat::ContentDir(), *fonts_);
    }
    if (!renderer_) return Fail("Cannot draw: " + std::string(SDL_GetError()));
    // A player's start reads the large pictures back instead of rasterising them again; headless
    // runs and tests always rasterise.
    if (!options_.headless) renderer_->sprites().KeepRasterisedIn(dataDir_ + "pictures");
    engine_->SetRenderer(renderer_.get());
    UpdateScreenSize();

    game::StartupSettings settings;
    settings.level = options_.level;
    settings.language = options_.language;
    settings.openStore = options_.openStore;
    settings.tellStory = options_.tellStory;
    settings.dialogue = options_.dialogue;
    std::string problem = game::LaunchGame(*engine_, settings);
    if (!problem.empty()) return Fail(problem);
    ExposeToPage(this);
    return true;
}

void App::OpenSound() {
    audio_ = plat::OpenAudioDevice(options_.headless, *mixer_);
    engine_->SetAudioDevice(audio_.get());
}

void App::UpdateScreenSize() {
    renderer_->Resize(options_.width, options_.height);
    engine_->SetScreenSize(renderer_->width(), renderer_->height());
}

void App::SetAppPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    engine_->PostAppPause(paused);
}

void App::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            SetAppPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            SetAppPaused(false);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What was uncovered must be shown again, though nothing in the game changed.
            renderer_->RepaintLastFrame();
            break;
        default:
            break;
    }
}

void App::PumpEvents() {
    int w = options_.width, h = options_.height;
    float pixelsPerUnit = 1.0f;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0) pixelsPerUnit = static_cast<float>(renderer_->width()) / static_cast<float>(w);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine_->Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e);
                engine_->input().HandleSdlEvent(e, w, h, pixelsPerUnit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetAppPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetAppPaused(false);
                break;
            default:
                engine_->input().HandleSdlEvent(e, w, h, pixelsPerUnit);
                break;
        }
    }
}

plat::FrameResult App::Step() {
    if (beforeFrame_) beforeFrame_();
    if (headlessClock_) headlessClock_->Advance(kHeadlessFrameSeconds);
    PumpEvents();
    return engine_->RunFrame();
}

bool App::SaveScreenshot(const std::string& path) {
    engine_->Redraw(false);
    return renderer_->SaveScreenshot(path);
}

void App::WaitForNextFrame(const plat::FrameResult& r, double frameStart) {
    if (r.idle) {
        // Nothing to draw and nothing due before the next wake-up: sleep until then or until input.
        double wait = std::min(r.wakeInSeconds, kMaxIdleSleepSeconds);
        int ms = static_cast<int>(std::ceil(wait * 1000.0));
        if (ms > 0 && SDL_WaitEventTimeout(nullptr, ms) == 0) return;
        return;
    }
    // Keep to the display's rate even when vsync is off or nothing was presented.
    double period = 1.0 / refreshRate_;
    double elapsed = clock_->MonotonicSeconds() - frameStart;
    if (elapsed < period) SDL_Delay(static_cast<Uint32>((period - elapsed) * 1000.0));
}

bool App::RunLoopFrame() {
    ++framesRun_;
    frameStart_ = clock_->MonotonicSeconds();
    double workStart = SteadySeconds();
    lastFrame_ = Step();
    if (stats_) {
        double end = SteadySeconds();
        stats_->AddFrame(end - workStart, lastFrame_.drew, end);
    }
    // Opening the sound device takes a while, and the first frame has no use for it.
    if (lastFrame_.drew && !audio_) OpenSound();
    if (options_.frames > 0 && framesRun_ >= options_.frames) return false;
    return !engine_->quitRequested();
}

int App::Run() {
    plat::RunFrameLoop([this] { return RunLoopFrame(); },
                       [this] {
                           if (!options_.headless) WaitForNextFrame(lastFrame_, frameStart_);
                       });
    if (stats_) {
        std::printf("%s", stats_->Report(PeakResidentBytes()).c_str());
        quitSeconds_ = SteadySeconds();
    }
    if (!options_.screenshot.empty() && !SaveScreenshot(options_.screenshot)) return 1;
    return 0;
}

}  // namespace app

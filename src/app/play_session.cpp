/*
 * Ties one run of the game to its script or its recording. The constructor settles the options and
 * builds the app; Start must succeed before Run, as it reads the script, starts the app and then
 * attaches the runner and the recorder to it. Run plays the app's loop, closes the recording and
 * turns the runner's outcome into the exit code.
 */
#include "app/play_session.h"

#include "app/play_recorder.h"
#include "app/play_script.h"
#include "app/script_runner.h"
#include "platform/core/log.h"
#include "platform/time/clock.h"

namespace app {
namespace {

// A seed given by the user is kept. RecordingHeader reads the seed without a check and relies on
// this having filled it.
Options WithSeedForRecording(Options o) {
    if (!o.record.empty() && !o.seed) o.seed = static_cast<uint64_t>(plat::SystemClockInstance().UtcTicks());
    return o;
}

}  // namespace

// The app is built from options_, not from the argument, which has been moved from; this needs
// options_ declared before app_.
PlaySession::PlaySession(Options options, plat::Clock* clock)
    : options_(WithSeedForRecording(std::move(options))), app_(std::make_unique<App>(options_, clock)) {}

// Defined here because the header only forward-declares the runner and recorder, and unique_ptr
// needs their full types to delete them.
PlaySession::~PlaySession() = default;

bool PlaySession::Fail(const std::string& message) {
    error_ = message;
    plat::Log::Write(message);
    return false;
}

bool PlaySession::Start() {
    PlayScript script;
    if (!options_.script.empty()) {
        // A wrong line stops the run before the game starts.
        ReadScriptResult read = ReadPlayScript(options_.script);
        if (!read.error.empty()) return Fail(read.error);
        script = std::move(read.script);
    }
    if (!app_->Start()) {
        error_ = app_->error();
        return false;
    }
    if (!options_.script.empty()) {
        runner_ = std::make_unique<ScriptRunner>(std::move(script), *app_);
        // The callback uses runner_ through `this`, so the runner has to stay in place while the
        // app runs frames.
        app_->SetBeforeFrame([this] { runner_->BeforeFrame(); });
    }
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<PlayRecorder>(options_.record, RecordingHeader(), app_->engine(), options_.headless);
        if (!recorder_->error().empty()) return Fail(recorder_->error());
    }
    return true;
}

// Each line begins with '#', so the parser skips the header on replay.
std::string PlaySession::RecordingHeader() const {
    std::string flags = "--seed " + std::to_string(*options_.seed);
    if (options_.level) flags += " --level " + *options_.level;
    if (!options_.language.empty()) flags += " --lang " + options_.language;
    if (!options_.contentDir.empty()) flags += " --content " + options_.contentDir;
    flags += " --size " + std::to_string(options_.width) + "x" + std::to_string(options_.height);
    return "# Catnip Cascade play script, recorded with " + flags + ".\n" +
           "# Replay it with catnip-cascade " + flags + " --script " + options_.record +
           " (--headless for no window),\n# starting from the saved progress the recording started from.\n";
}

int PlaySession::Run() {
    int code = app_->Run();
    FinishRecording();
    if (!runner_) return code;
    // A failed line gives 1 whatever the app returned; the runner has already logged it.
    if (!runner_->failure().empty()) return 1;
    std::string stopped = runner_->WhereItStopped();
    if (!stopped.empty()) {
        plat::Log::Write(stopped);
        return 1;
    }
    return code;
}

void PlaySession::FinishRecording() {
    if (recorder_) recorder_->Finish();
}

}  // namespace app

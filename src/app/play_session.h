#pragma once
// The game as main() runs it: the app with the play script it replays (--script) or the recorder
// that writes its play down (--record).
#include <memory>
#include <string>

#include "app/app.h"
#include "app/command_line.h"

namespace app {

class PlayRecorder;
class ScriptRunner;

class PlaySession {
public:
    // A recording without --seed gets a seed of its own, so that it can be replayed.
    explicit PlaySession(Options options, plat::Clock* clock = nullptr);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Reads the script, starts the app, then starts the script or the recording. False when the
    // game cannot start (a wrong script line, content it cannot use): error() says why.
    bool Start();
    // The game's loop, then the end of the recording; the exit code: 1 when a script line failed
    // or the run ended before the script did.
    int Run();
    // Ends the recording with the last frame that ran (Run does this).
    void FinishRecording();

    App& app() { return *app_; }
    const Options& options() const { return options_; }
    const std::string& error() const { return error_; }

private:
    bool Fail(const std::string& message);
    std::string RecordingHeader() const;

    Options options_;
    std::unique_ptr<App> app_;
    // Both hold on to the app's engine: declared after the app, they go before it.
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<PlayRecorder> recorder_;
    std::string error_;
};

}  // namespace app

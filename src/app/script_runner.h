#pragma once
// Plays a play script on the running game, line by line as each comes due.
//
// A line runs in the first frame at or after its time, and never before the line above it is
// done: a tap takes two frames and a drag eight, a wait lasts until its time is over, and the
// other commands take no frame of their own, so several of them can run in one frame. At the end
// of the script a headless run quits; with a window the game plays on. A line that cannot run
// (nothing shown at a tap's path, an expected log line missing) stops the run.
#include <optional>
#include <string>

#include "app/play_input.h"
#include "app/play_script.h"

namespace app {

class App;

class ScriptRunner {
public:
    // The app must have started.
    ScriptRunner(PlayScript script, App& app);

    // Runs what is due before the coming frame; call before each frame.
    void BeforeFrame();

    bool done() const { return done_; }
    // "FILE:LINE: what went wrong" once a line has failed, else "".
    const std::string& failure() const { return failure_; }
    // The line the script stopped before when the run ended early ("" when the script is done).
    std::string WhereItStopped() const;

private:
    bool Due(const ScriptLine& line) const;
    bool WaitOver() const;
    // A wait of game seconds cannot end while the game stands paused (a pop-up is open): after a
    // while of that it is a fault of the script, not a wait.
    bool WaitStalled();
    void Fail(int lineNumber, const std::string& problem);
    // Runs one line; "" or what went wrong.
    std::string Run(const ScriptLine& line);
    void Finish();

    struct Wait {
        double until = 0.0;
        bool real = false;
        int lineNumber = 0;
        std::optional<double> pausedSince;  // real time at which game time last stood still
    };

    PlayScript script_;
    App& app_;
    PlayInput input_;
    size_t next_ = 0;
    std::optional<Wait> wait_;
    bool done_ = false;
    std::string failure_;
};

}  // namespace app

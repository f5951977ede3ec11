/*
 * Feeds a parsed script to the running game, one call of BeforeFrame per frame. Three things hold
 * the script back: a gesture still being fed by input_, a wait in wait_, and the time of the line
 * at next_. When none does, lines run one after another within the same frame. A failed line, a
 * quit or the end of the script sets done_, after which BeforeFrame does nothing.
 */
#include "app/script_runner.h"

#include "app/app.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace app {
namespace {

// Half the resolution of the seconds a script holds (@2.345s), so a time written down rounded
// still lands in the frame it came from.
constexpr double kSecondsSlack = 0.0005;
// How long, in real seconds, a wait of game seconds may stand still under a pause.
constexpr double kPausedWaitLimit = 10.0;

}  // namespace

ScriptRunner::ScriptRunner(PlayScript script, App& app)
    : script_(std::move(script)), app_(app), input_(app.engine()) {}

bool ScriptRunner::Due(const ScriptLine& line) const {
    // With 119 frames counted the coming one is 120, so @120 is due then, and @1 is due at a count
    // of 0.
    const plat::Engine& engine = app_.engine();
    // Before a frame the engine's clocks and count still tell of the frame before it.
    if (line.atFrame) return engine.frameCount() + 1 >= *line.atFrame;
    // A moment at 2.3456 is written as @2.346s; on replay 2.3456 + 0.0005 reaches it, where a bare
    // comparison would wait one frame more.
    if (line.atSeconds) return engine.realTime() + kSecondsSlack >= *line.atSeconds;
    return true;
}

bool ScriptRunner::WaitOver() const {
    const plat::Engine& engine = app_.engine();
    // The tiny margin keeps rounding in the added times from costing a frame.
    return (wait_->real ? engine.realTime() : engine.time()) + 1e-9 >= wait_->until;
}

bool ScriptRunner::WaitStalled() {
    const plat::Engine& engine = app_.engine();
    // Running game time clears the mark, so the limit counts one unbroken standstill and not the
    // sum of several.
    if (wait_->real || engine.timeScale() > 0) {
        wait_->pausedSince.reset();
        return false;
    }
    if (!wait_->pausedSince) wait_->pausedSince = engine.realTime();
    return engine.realTime() - *wait_->pausedSince >= kPausedWaitLimit;
}

void ScriptRunner::Fail(int lineNumber, const std::string& problem) {
    failure_ = script_.file + ":" + std::to_string(lineNumber) + ": " + problem;
    plat::Log::Write(failure_);
    done_ = true;
    app_.engine().Quit();
}

void ScriptRunner::BeforeFrame() {
    if (done_) return;
    // A gesture gets one step per frame, and the next line is not looked at until it is over.
    if (input_.busy()) {
        input_.FeedFrame();
        return;
    }
    for (;;) {
        if (wait_ && !WaitOver()) {
            if (WaitStalled()) {
                Fail(wait_->lineNumber, "game time stood still (the game is paused) through this wait of game "
                                        "seconds; \"wait N real\" waits in real time");
            }
            return;
        }
        // Reached with the wait over or with none set. Clearing it before the end check means a
        // wait on the last line is still sat out.
        wait_.reset();
        if (next_ == script_.lines.size()) {
            Finish();
            return;
        }
        const ScriptLine& line = script_.lines[next_];
        if (!Due(line)) return;
        // Moved on before the line runs; WhereItStopped steps back by one when that line is still
        // under way.
        ++next_;
        std::string problem = Run(line);
        if (!problem.empty()) {
            Fail(line.number, problem);
            return;
        }
        if (input_.busy()) {  // the gesture's first step goes into this frame
            input_.FeedFrame();
            return;
        }
        if (line.command == ScriptCommand::Quit) {
            done_ = true;
            return;
        }
    }
}

std::string ScriptRunner::Run(const ScriptLine& line) {
    plat::Engine& engine = app_.engine();
    switch (line.command) {
        case ScriptCommand::Tap:
            return input_.Tap(line.text) ? "" : "nothing is shown at " + line.text;
        case ScriptCommand::Drag:
            return input_.DragCell(line.cell, line.to) ? "" : "there is no board to drag on";
        case ScriptCommand::Key:
            input_.Key(line.keycode);
            return "";
        case ScriptCommand::Text:
            input_.Type(line.text);
            return "";
        case ScriptCommand::Pause:
            input_.PauseApp();
            return "";
        case ScriptCommand::Resume:
            input_.ResumeApp();
            return "";
        case ScriptCommand::Wait:
            // At game time 4.0, wait 1.5 ends at 5.5. The loop tests it at once, so wait 0 does
            // not cost a frame.
            wait_ = Wait{(line.realSeconds ? engine.realTime() : engine.time()) + line.seconds, line.realSeconds,
                         line.number, std::nullopt};
            return "";
        case ScriptCommand::Screenshot:
            return app_.SaveScreenshot(line.text) ? "" : "cannot write the screenshot " + line.text;
        case ScriptCommand::Expect:
            // Looks once, at the log as it stands; a message that comes later needs a wait before
            // this line.
            return plat::Log::Contains(line.text) ? "" : "the log has no line \"" + line.text + "\"";
        case ScriptCommand::Quit:
            engine.Quit();
            return "";
    }
    return "";
}

void ScriptRunner::Finish() {
    done_ = true;
    // Without a window nothing else would end the run; with one, the player takes over.
    if (app_.options().headless) app_.engine().Quit();
}

std::string ScriptRunner::WhereItStopped() const {
    if (done_) return "";
    // While a wait or gesture runs, the unfinished line is the one before next_: with next_ at 3
    // it is index 2. Otherwise it is the line that had not come due.
    size_t at = next_ > 0 && (wait_ || input_.busy()) ? next_ - 1 : next_;
    // The last line had finished, but the run ended before another BeforeFrame could note it.
    if (at >= script_.lines.size()) return "";
    return script_.file + ":" + std::to_string(script_.lines[at].number) + ": the run ended at frame " +
           std::to_string(app_.engine().frameCount()) + " before this line was done";
}

}  // namespace app

#pragma once
// Runs the timed routines and the delayed and repeating calls of every component.
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/routine.h"

namespace plat {

// What a routine that throws does to the frame.
enum class RoutineFaults {
    Rethrow,     // the exception leaves the frame, so a test fails on the frame where it happened
    LogAndStop,  // the routine stops, the log names it with its owner, and the game goes on
};

// Debug builds (and every test, which sets it) rethrow; a player's game logs and goes on.
#ifdef NDEBUG
inline constexpr RoutineFaults kDefaultRoutineFaults = RoutineFaults::LogAndStop;
#else
inline constexpr RoutineFaults kDefaultRoutineFaults = RoutineFaults::Rethrow;
#endif

// A stored reference to a delayed or repeating call.
struct InvokeEntry;
class InvokeHandle {
public:
    InvokeHandle() = default;
    explicit InvokeHandle(std::weak_ptr<InvokeEntry> e) : entry_(std::move(e)) {}
    bool IsPending() const;
    void Cancel();

private:
    std::weak_ptr<InvokeEntry> entry_;
};

struct InvokeEntry {
    Component* owner = nullptr;
    std::function<void()> call;
    double due = 0.0;     // game time
    double rate = -1.0;   // repeat interval in game seconds; below 0 for a single call
    uint64_t frameSet = 0;
    bool cancelled = false;
};

class Scheduler {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    ~Scheduler();

    RoutineFaults faults() const { return faults_; }
    void SetFaults(RoutineFaults faults) { faults_ = faults; }

    RoutineHandle Start(Component* owner, Routine routine);
    void StopAll(Component* owner);

    InvokeHandle Invoke(Component* owner, std::function<void()> call, double delay, double rate);
    void CancelInvokes(Component* owner);

    // The frame's phases: routines whose wait is over, delayed calls due, end-of-frame waits.
    // Game-time waits and calls are never over while the time scale is 0.
    void RunDueRoutines(double gameTime, double realTime, double timeScale, uint64_t frame);
    void RunDueInvokes(double gameTime, double timeScale, uint64_t frame);
    void RunEndOfFrame(uint64_t frame);

    // True while a routine waits for the next frame, the end of a frame or a condition: the loop
    // must then keep running frames.
    bool NeedsNextFrame() const;
    // Seconds of real time until the next timed wait or call is due, at the given time scale.
    double SecondsUntilNextDue(double gameTime, double realTime, double timeScale) const;

    // Destroys every routine and call (the engine shutting down).
    void Clear();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    // A routine ended by an exception (it has already been finished).
    void Fault(const RoutineState& state, std::exception_ptr error) const;
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<InvokeEntry>> invokes_;
    std::vector<std::shared_ptr<RoutineState>> due_;  // reused every frame
    uint64_t nextId_ = 1;
    int depth_ = 0;
    RoutineFaults faults_ = kDefaultRoutineFaults;
};

}  // namespace plat

/*
 * Keeps started routines and delayed calls in two lists and runs what is due in each phase of a
 * frame. Start runs a routine to its first wait; later phases gather due routines in due_ and pass
 * them to Resume, which finishes those that ended or were stopped. Stopping or cancelling only
 * marks an entry, and the phases erase marked entries after their loops, so a callback that stops
 * something does not shorten a list being walked.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/block_pool.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"

namespace plat {
namespace {
// Waits are given in float seconds and the clocks count in double: a wait of exactly one frame's
// time must end in the next frame, not one later because of rounding.
constexpr double kTimeTolerance = 1e-6;

// An exception_ptr can only be read by throwing it again, so error must not be null.
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace

bool InvokeHandle::IsPending() const {
    auto e = entry_.lock();
    // A single call is marked cancelled just before it runs, so it already reads as not pending
    // inside its own callback.
    return e && !e->cancelled;
}

void InvokeHandle::Cancel() {
    if (auto e = entry_.lock()) e->cancelled = true;
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& s : routines_) Finish(*s);
    routines_.clear();
    invokes_.clear();
}

void Scheduler::Finish(RoutineState& state) {
    // A frame in mid-step is left alone, since destroying a coroutine that is not suspended is
    // undefined behaviour. Resume calls Finish again once the step is over.
    if (state.top && !state.running) {
        state.top.destroy();
        state.top = nullptr;
    }
    state.finished = true;
    state.until = nullptr;
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    auto state = std::allocate_shared<RoutineState>(block_pool::Allocator<RoutineState>());
    state->id = nextId_++;
    state->owner = owner;
    state->top = routine.Release();
    if (!state->top) {
        state->finished = true;
        return RoutineHandle(state);
    }
    state->top.promise().state = state.get();
    state->resumePoint = state->top;
    // Listed before its first step, so that a StopAll made during that step finds it.
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    std::shared_ptr<RoutineState> keep = state;  // the routine may stop itself or its owner
    keep->wait = WaitKind::None;
    keep->running = true;
    ++depth_;
    keep->resumePoint.resume();
    --depth_;
    keep->running = false;
    std::exception_ptr error;
    if (keep->top && keep->top.done()) {
        // Copied out before Finish destroys the frame whose promise holds it.
        error = keep->top.promise().error;
        Finish(*keep);
    } else if (keep->stopRequested) {
        Finish(*keep);
    }
    // Comes last because with Rethrow it throws out of Resume: by now running and depth_ are
    // restored and the frame is gone.
    if (error) Fault(*keep, error);
}

void Scheduler::Fault(const RoutineState& state, std::exception_ptr error) const {
    if (faults_ == RoutineFaults::Rethrow) std::rethrow_exception(error);
    const std::string owner = state.owner ? state.owner->Describe() : std::string("no component");
    Log::Write("A routine of " + owner + " threw and was stopped: " + WhatOf(error));
}

void Scheduler::StopAll(Component* owner) {
    for (auto& s : routines_) {
        if (s->owner == owner && !s->finished) {
            // Needed for a routine in mid-step: Finish cannot free its frame yet, and this flag
            // makes Resume do so when the step ends.
            s->stopRequested = true;
            Finish(*s);
        }
    }
}

InvokeHandle Scheduler::Invoke(Component* owner, std::function<void()> call, double delay, double rate) {
    auto e = std::allocate_shared<InvokeEntry>(block_pool::Allocator<InvokeEntry>());
    e->owner = owner;
    e->call = std::move(call);
    // A negative delay counts as 0, and even 0 waits for a later frame, since RunDueInvokes skips
    // entries whose frameSet is the current one.
    e->due = GameTimeNow() + std::max(0.0, delay);
    e->rate = rate;
    e->frameSet = FrameNumberNow();
    invokes_.push_back(e);
    return InvokeHandle(e);
}

void Scheduler::CancelInvokes(Component* owner) {
    for (auto& e : invokes_) {
        if (e->owner == owner) e->cancelled = true;
    }
}

void Scheduler::RunDueRoutines(double gameTime, double realTime, double timeScale, uint64_t frame) {
    // Collect first: routines started or re-armed while these run wait for a later frame.
    due_.clear();
    for (auto& s : routines_) {
        if (s->finished || s->running || s->frameSet >= frame) continue;
        bool over = false;
        switch (s->wait) {
            // 0.1f is about 0.1000000015 as a double, so without the tolerance a wait begun at 0
            // would miss a clock reading of 0.1.
            case WaitKind::GameSeconds: over = timeScale > 0.0 && gameTime >= s->target - kTimeTolerance; break;
            case WaitKind::RealSeconds: over = realTime >= s->target - kTimeTolerance; break;
            case WaitKind::NextFrame: over = true; break;
            case WaitKind::Until: over = true; break;  // the condition is checked below, in order
            case WaitKind::EndOfFrame:
            case WaitKind::None: break;
        }
        if (over) due_.push_back(s);
    }
    for (auto& s : due_) {
        if (s->finished || s->stopRequested) continue;
        if (s->wait == WaitKind::Until && !(s->until && s->until())) continue;
        if (s->finished || s->stopRequested) continue;  // the condition may have stopped it
        // Frees what the condition captured before the routine goes on.
        s->until = nullptr;
        Resume(s);
    }
    due_.clear();
    Compact();
}

void Scheduler::RunEndOfFrame(uint64_t frame) {
    due_.clear();
    for (auto& s : routines_) {
        // Using <= lets a wait begun in this frame end in this frame, unlike the strict test in
        // RunDueRoutines. A routine that waits again during this phase is not in due_ and stays
        // for a later call.
        if (!s->finished && !s->running && s->wait == WaitKind::EndOfFrame && s->frameSet <= frame) due_.push_back(s);
    }
    for (auto& s : due_) {
        if (!s->finished && !s->stopRequested) Resume(s);
    }
    due_.clear();
    Compact();
}

void Scheduler::RunDueInvokes(double gameTime, double timeScale, uint64_t frame) {
    if (timeScale <= 0.0) return;
    // Index loop: a call may schedule further calls (they are due in a later frame at the earliest).
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        // Holds its own reference, as the call may add an entry and make the vector reallocate.
        std::shared_ptr<InvokeEntry> e = invokes_[i];
        if (e->cancelled || e->frameSet >= frame || gameTime < e->due - kTimeTolerance) continue;
        // With due 1.0, rate 0.5 and game time 2.2, due steps through 1.5 and 2.0 to 2.5, and the
        // call runs once.
        if (e->rate >= 0.0) {
            // Once a frame at most: intervals a long frame skipped are not made up for. A repeating
            // call with no interval runs every frame.
            if (e->rate > 0.0) {
                while (e->due <= gameTime + kTimeTolerance) e->due += e->rate;
            } else {
                e->due = gameTime;
            }
            e->frameSet = frame;
        } else {
            e->cancelled = true;
        }
        e->call();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->cancelled; }),
                   invokes_.end());
}

void Scheduler::Compact() {
    // While a step is on the stack nothing is erased; finished entries stay until a phase ends
    // with depth_ at 0.
    if (depth_ > 0) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->finished; }),
                    routines_.end());
}

bool Scheduler::NeedsNextFrame() const {
    for (auto& s : routines_) {
        if (s->finished) continue;
        // Timed waits do not count here: they have a known due time, which SecondsUntilNextDue
        // reports instead.
        if (s->wait == WaitKind::NextFrame || s->wait == WaitKind::EndOfFrame || s->wait == WaitKind::Until) return true;
    }
    return false;
}

double Scheduler::SecondsUntilNextDue(double gameTime, double realTime, double timeScale) const {
    double best = kNever;
    for (auto& s : routines_) {
        if (s->finished) continue;
        if (s->wait == WaitKind::RealSeconds) best = std::min(best, s->target - realTime);
        // Turns game seconds into real ones: 2 game seconds left at a scale of 0.5 are 4 real
        // seconds. At scale 0 the wait is left out, which also avoids dividing by zero.
        if (s->wait == WaitKind::GameSeconds && timeScale > 0.0) best = std::min(best, (s->target - gameTime) / timeScale);
    }
    if (timeScale > 0.0) {
        for (auto& e : invokes_) {
            if (!e->cancelled) best = std::min(best, (e->due - gameTime) / timeScale);
        }
    }
    // Anything overdue gives 0; with nothing to wait for, best is still kNever.
    return std::max(0.0, best);
}

}  // namespace plat

/*
 * Builds the awaitable waits: on suspension each one writes its kind, resume point and frame
 * number into the routine's shared state, plus a target time or a condition where it needs one.
 * The scheduler reads these fields to decide when to resume.
 */
#pragma once
// The definitions of the waits declared in routine.h; they read the engine's clocks.
#include "platform/scene/routine.h"

namespace plat {

double GameTimeNow();
double RealTimeNow();
uint64_t FrameNumberNow();

inline void RoutineState::SetWait(WaitKind kind, std::coroutine_handle<> at) {
    wait = kind;
    resumePoint = at;
    frameSet = FrameNumberNow();
}

inline auto WaitForSeconds(float seconds) {
    return detail::MakeWait([seconds](RoutineState& s, std::coroutine_handle<> h) {
        s.SetWait(WaitKind::GameSeconds, h);
        // The clock is read at the suspension, not when the wait is built: at game time 10.0 a
        // wait of 0.5 ends at 10.5.
        s.target = GameTimeNow() + static_cast<double>(seconds);
    });
}

inline auto WaitForRealSeconds(float seconds) {
    return detail::MakeWait([seconds](RoutineState& s, std::coroutine_handle<> h) {
        s.SetWait(WaitKind::RealSeconds, h);
        s.target = RealTimeNow() + static_cast<double>(seconds);
    });
}

inline auto NextFrame() {
    return detail::MakeWait([](RoutineState& s, std::coroutine_handle<> h) { s.SetWait(WaitKind::NextFrame, h); });
}

inline auto WaitForEndOfFrame() {
    return detail::MakeWait([](RoutineState& s, std::coroutine_handle<> h) { s.SetWait(WaitKind::EndOfFrame, h); });
}

template <AwaitableCondition Condition>
auto WaitUntil(Condition&& condition) {
    // Copies a named condition and moves a temporary one, so the state gets its own callable.
    std::function<bool()> held = std::forward<Condition>(condition);
    return detail::MakeWait([c = std::move(held)](RoutineState& s, std::coroutine_handle<> h) mutable {
        s.SetWait(WaitKind::Until, h);
        s.until = std::move(c);
    });
}

}  // namespace plat

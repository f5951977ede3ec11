#pragma once
// Timed routines: C++20 coroutines that belong to a component and wait between their steps.
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// Starting a routine runs it at once up to its first wait. Waits end in a later frame, never in the
// frame in which they began. A routine may co_await another Routine, which then runs as its step.
// Routines stop when their owner is hidden or destroyed, or through their RoutineHandle. A routine
// must hold Handles, not references, to other objects that may die while it waits.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/block_pool.h"
#include "platform/core/coroutine.h"

namespace plat {

class Component;
struct RoutineState;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        // A routine's frame comes from the block pool: starting one in a frame allocates nothing
        // once as many have run at once before.
        static void* operator new(std::size_t bytes) { return block_pool::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { block_pool::Give(frame, bytes); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // An awaited routine whose owner stopped it during its last step hands back to the
            // scheduler, not to the awaiting one, which is stopped with it.
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a sub-step of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// What a running routine is waiting for, and where it resumes.
struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    double target = 0.0;  // game or real time at which a timed wait is over
    uint64_t frameSet = 0;
    std::function<bool()> until;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    void SetWait(WaitKind kind, std::coroutine_handle<> at);
};

// A stored reference to a started routine; reads as not running once it has ended or stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();

private:
    std::weak_ptr<RoutineState> state_;
};

// The waits.
namespace detail {
template <class Fn>
struct WaitAwaiter {
    Fn setUp;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { setUp(*h.promise().state, h); }
    void await_resume() const noexcept {}
};
template <class Fn>
WaitAwaiter<Fn> MakeWait(Fn fn) {
    return WaitAwaiter<Fn>{fn};
}
}  // namespace detail

// Game seconds: scaled by the game time scale; never over while it is 0.
auto WaitForSeconds(float seconds);
// Real seconds: go on while the game is paused.
auto WaitForRealSeconds(float seconds);
// The next frame.
auto NextFrame();
// The end of this frame, after drawing.
auto WaitForEndOfFrame();
// g++ 12 destroys a temporary closure written inside a co_await expression twice, so a condition
// whose captures own something (a Handle, a string) freed them early and broke what they shared.
// Such a condition is passed by name; one that owns nothing ([this], [&flag]) may be written in place.
template <class Condition>
concept AwaitableCondition = std::is_lvalue_reference_v<Condition> ||
                             std::is_trivially_destructible_v<std::remove_reference_t<Condition>>;

// Until the condition holds; checked once a frame.
template <AwaitableCondition Condition>
auto WaitUntil(Condition&& condition);

}  // namespace plat

#include "platform/scene/routine_waits.h"

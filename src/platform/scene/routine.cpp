/*
 * Passes control between nested routines and stops them from outside. An awaited routine takes
 * over its awaiter's state, so the scheduler sees one chain, and hands control back when it ends.
 */
#include "platform/scene/routine.h"

namespace plat {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    const promise_type& promise = h.promise();
    // A started routine has no parent, so its end returns control to whoever called resume().
    if (promise.parent && !promise.state->stopRequested) return promise.parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    handle_.promise().state = awaiting.promise().state;
    handle_.promise().parent = awaiting;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

void RoutineHandle::Stop() {
    auto s = state_.lock();
    if (!s || s->finished) return;
    s->stopRequested = true;
    // A frame in mid-step cannot be destroyed from inside itself; then only the flag is set, and
    // Scheduler::Resume finishes it afterwards.
    if (!s->running && s->top) {
        s->top.destroy();
        s->top = nullptr;
        s->finished = true;
    }
}

}  // namespace plat

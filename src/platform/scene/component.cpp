/*
 * Hands a component's routines, delayed calls and sleep state to the engine, naming the component
 * as their owner so they can be stopped together. Apart from sleeping and Describe(), this needs a
 * live engine.
 */
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace plat {

RoutineHandle Component::StartRoutine(Routine routine) {
    // Allowed from the created hook on: what matters is that the object is shown.
    if (!owner_ || !owner_->activeInHierarchy() || owner_->isDestroyPending()) {
        Log::Write("A routine could not be started because the view object '" + (owner_ ? owner_->name() : "") +
                   "' is inactive");
        return {};
    }
    return Engine::Get().scheduler().Start(this, std::move(routine));
}

void Component::SetTicksAwake(bool awake) {
    if (asleep_ == !awake) return;
    asleep_ = !awake;
    // Without an engine the flag alone is kept; TickComponents() reads it when it next builds its
    // list.
    if (Engine::Exists()) Engine::Get().SetTickAwake(*this, awake);
}

void Component::StopAllRoutines() { Engine::Get().scheduler().StopAll(this); }

InvokeHandle Component::Invoke(std::function<void()> call, float delaySeconds) {
    return Engine::Get().scheduler().Invoke(this, std::move(call), delaySeconds, -1.0);
}

InvokeHandle Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
    // A negative interval means "call once" to the scheduler, as Invoke() uses it, so it is raised
    // to 0 here.
    return Engine::Get().scheduler().Invoke(this, std::move(call), delaySeconds, repeatSeconds < 0 ? 0 : repeatSeconds);
}

void Component::CancelInvokes() { Engine::Get().scheduler().CancelInvokes(this); }

std::string Component::Describe() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string type = status == 0 && demangled ? demangled : mangled;
    // The demangled name was allocated with malloc; freeing null is harmless when demangling
    // failed.
    std::free(demangled);
    return "'" + (owner_ ? owner_->Path() : std::string()) + "' (" + type + ")";
}

}  // namespace plat

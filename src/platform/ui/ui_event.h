#pragma once
// A widget's event (a button's click, a slider's change, ...) with listeners of two kinds: those
// bound in a view template, which stay, and those bound at run time with the component they belong
// to, which ClearRuntime removes. Template listeners run first. A run-time listener is heard only
// while its owner is enabled, and dropped once the owner is destroyed.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/scene/owned_call.h"

namespace plat {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddTemplateListener(Listener l) { templateListeners_.push_back(std::move(l)); }
    void AddListener(Component& owner, Listener l) {
        std::erase_if(runtimeListeners_, [](const OwnedCall<Args...>& c) { return c.IsGone(); });
        runtimeListeners_.emplace_back(owner, std::move(l));
    }
    void ClearRuntime() { runtimeListeners_.clear(); }
    // Template listeners and run-time ones whose owner is not destroyed.
    size_t listenerCount() const {
        return templateListeners_.size() +
               std::count_if(runtimeListeners_.begin(), runtimeListeners_.end(),
                             [](const OwnedCall<Args...>& c) { return !c.IsGone(); });
    }

    void Fire(Args... args) const {
        // Who hears it is settled before the first listener runs: a listener may rebind this event,
        // and one that hides its own pop-up still lets the pop-up's next listener (the click sound)
        // run. Destroys wait for the end of the frame, so every owner here is still in the tree.
        std::vector<Listener> listeners;
        listeners.reserve(templateListeners_.size() + runtimeListeners_.size());
        listeners.insert(listeners.end(), templateListeners_.begin(), templateListeners_.end());
        for (const OwnedCall<Args...>& c : runtimeListeners_) {
            if (c.IsLive()) listeners.push_back(c.function());
        }
        for (auto& l : listeners) l(args...);
    }

private:
    std::vector<Listener> templateListeners_;
    std::vector<OwnedCall<Args...>> runtimeListeners_;
};

}  // namespace plat

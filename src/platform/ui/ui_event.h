#pragma once
// A widget's event with listeners of two kinds, as on Button: those bound in a view template (they
// stay) and those bound at run time (ClearRuntime removes them); template listeners run first.
#include <functional>
#include <vector>

namespace plat {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddTemplateListener(Listener l) { templateListeners_.push_back(std::move(l)); }
    void AddListener(Listener l) { runtimeListeners_.push_back(std::move(l)); }
    void ClearRuntime() { runtimeListeners_.clear(); }
    size_t listenerCount() const { return templateListeners_.size() + runtimeListeners_.size(); }

    void Fire(Args... args) const {
        // Copies: a listener may rebind this event's listeners.
        std::vector<Listener> listeners = templateListeners_;
        listeners.insert(listeners.end(), runtimeListeners_.begin(), runtimeListeners_.end());
        for (auto& l : listeners) l(args...);
    }

private:
    std::vector<Listener> templateListeners_;
    std::vector<Listener> runtimeListeners_;
};

}  // namespace plat

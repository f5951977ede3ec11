#pragma once
// Listeners and service answers bound with the component they belong to. Such a call runs only
// while its owner is enabled (its object shown) and never once the owner is destroyed, whoever still
// holds the call: a button that outlives a scene's pop-up, or a service answering after the screen
// that asked has gone, cannot reach into it.
#include <cassert>
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/component.h"

namespace plat {

// The component a listener belongs to, held weakly.
class ListenerOwner {
public:
    ListenerOwner() = default;
    // Bind from a hook or later: in its constructor a component is not yet owned by the tree.
    explicit ListenerOwner(Component& owner) : owner_(owner.weak_from_this()) {
        assert(!owner_.expired() && "a listener is bound with a component of the tree");
    }

    // The owner is enabled: a call now reaches it.
    bool IsLive() const {
        std::shared_ptr<Component> owner = owner_.lock();
        return owner && owner->isActiveAndEnabled();
    }
    // The owner has been destroyed (or there never was one): it will never be live again.
    bool IsGone() const {
        std::shared_ptr<Component> owner = owner_.lock();
        return !owner || owner->isDestroyed();
    }

private:
    std::weak_ptr<Component> owner_;
};

// A call with its owner. An empty one (no call given) does nothing.
template <class... Args>
class OwnedCall {
public:
    OwnedCall() = default;
    OwnedCall(Component& owner, std::function<void(Args...)> call) : owner_(owner), call_(std::move(call)) {}

    bool IsLive() const { return call_ && owner_.IsLive(); }
    bool IsGone() const { return !call_ || owner_.IsGone(); }

    // Runs the call when its owner is live; otherwise nothing happens.
    void operator()(Args... args) const {
        if (IsLive()) call_(args...);
    }
    // The bare call, for an event that settles who hears it before it calls anyone.
    const std::function<void(Args...)>& function() const { return call_; }

private:
    ListenerOwner owner_;
    std::function<void(Args...)> call_;
};

}  // namespace plat

#pragma once
// A component: a piece of behaviour attached to a view object. The engine calls its hooks:
//   OnCreated   once, when its object is first active in the hierarchy
//   OnEnabled   after OnCreated, and each time the object becomes active in the hierarchy again
//   OnFirstRun  once, at the start of the frame after it was enabled (after scene-load handlers)
//   OnFrame     every frame while active in the hierarchy (also at game time scale 0)
//   OnDisabled  when hidden or destroyed; its timed routines stop here
//   OnDestroyed when its object's destroy takes effect, at the end of the frame
//   OnAppPause  app paused (true) or resumed (false); "resumed" once at launch
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/view_object.h"

namespace plat {

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    ViewObject& viewObject() const { return *owner_; }
    RectTransform& rect() const { return owner_->rect(); }
    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }
    bool isActiveAndEnabled() const { return enabled_; }
    // Its object's destroy has taken effect; it gets no hook again.
    bool isDestroyed() const { return destroyed_; }
    // For the log: its object's path and its class, as in "'MainUI/Board' (game::Match3)".
    std::string Describe() const;

    // Timed routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

    // Delayed and repeating calls in game time. They keep counting while the object is hidden and
    // end when it is destroyed or they are cancelled.
    InvokeHandle Invoke(std::function<void()> call, float delaySeconds);
    InvokeHandle InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
    void CancelInvokes();

    std::weak_ptr<Component> SharedFromThisBase() { return weak_from_this(); }

protected:
    // Right when the component is added to its object, before any hook (for set-up that layout
    // needs while a template is still being built).
    virtual void OnAttached() {}
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstRun() {}
    // A component that keeps this one costs nothing after its first frame: it is then known to
    // need no ticks and the engine leaves it out. An override does not call it.
    virtual void OnFrame() { ticks_ = false; }
    // A component whose tick has nothing to do until something changes may sleep: the engine passes
    // it over without calling it until it wakes (in the same frame, when it comes later in the ticks).
    void SleepTicks() { SetTicksAwake(false); }
    void WakeTicks() { SetTicksAwake(true); }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool /*paused*/) {}

private:
    friend class Engine;
    friend class ViewObject;
    void SetTicksAwake(bool awake);
    ViewObject* owner_ = nullptr;
    bool created_ = false;
    bool enabled_ = false;
    bool firstRunQueued_ = false;
    bool firstRunDone_ = false;
    bool destroyed_ = false;
    bool ticks_ = true;
    bool asleep_ = false;
    // Its place in the engine's tick list, good while that list is the one of this generation.
    unsigned tickGeneration_ = 0;
    size_t tickSlot_ = 0;
};

}  // namespace plat

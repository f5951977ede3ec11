#pragma once
// An animation controller for its own view object: states (one clip each), a default state,
// triggers that move between states, and clips that loop or lead to a next state when they end.
// While a clip plays, each frame applies its pose and redraws; a finished clip costs nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace plat {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    // Applies the pose at time t seconds into the clip (0..length) to the animated object.
    std::function<void(ViewObject& target, float t)> apply;
    std::string next;  // state entered when a non-looping clip ends ("" = stay on its last pose)
};

class Animator : public Component {
public:
    // Adds the state named by the clip (replacing a clip of the same name).
    void AddClip(AnimationClip clip);
    // The state entered when the animator first runs, unless one was played before.
    void SetDefaultState(std::string state) { defaultState_ = std::move(state); }
    // A trigger that leads to the target state from any state.
    void AddTrigger(std::string trigger, std::string targetState);
    // A trigger that leads from one state to another.
    void AddTransition(std::string fromState, std::string trigger, std::string toState);

    // The next frame that finds a transition for a set trigger takes it and consumes that trigger;
    // a trigger with no transition from the current state waits until there is one or it is reset.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;

    // Enters the state at once, from its start.
    void Play(const std::string& state);

    const std::string& currentState() const { return current_; }
    // The length of the current animation: the current state's clip length, 0 when none.
    float CurrentClipLength() const;
    // Time in the current state over its clip's length; it grows past 1 on a looping clip
    // (2.5: halfway through the third round).
    float normalizedTime() const;
    // A state is entered and its clip has not ended.
    bool isPlaying() const { return clip_ >= 0 && !finished_; }

    float speed() const { return speed_; }
    // Not below 0.
    void SetSpeed(float speed);
    // Off: clips advance in game time and stand still while the game's time scale is 0.
    // On: they advance in real time.
    bool useUnscaledTime() const { return useUnscaledTime_; }
    void SetUseUnscaledTime(bool on);

protected:
    void OnFirstRun() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    bool ranOnce_ = false;
    struct Transition {
        bool fromAnyState = false;
        std::string from;
        std::string trigger;
        std::string to;
    };

    int FindClip(const std::string& name) const;
    bool TakeTransition();
    void MarkTransitionDue();
    // False (and a log line) for a state with no clip.
    bool Enter(const std::string& state);
    void EndClip();
    void ApplyPose();
    static void KeepLoopAwake();

    std::vector<AnimationClip> clips_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggers_;
    // A set trigger or a new state or transition may let a transition fire; until then none can.
    bool transitionDue_ = false;
    std::string defaultState_;
    std::string current_;
    int clip_ = -1;      // index of the current state's clip
    double time_ = 0.0;  // seconds in the current state
    bool finished_ = false;
    float speed_ = 1.0f;
    bool useUnscaledTime_ = false;
};

}  // namespace plat

#include "platform/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace plat {

void Animator::AddClip(AnimationClip clip) {
    int existing = FindClip(clip.name);
    if (existing >= 0) {
        clips_[static_cast<size_t>(existing)] = std::move(clip);
    } else {
        clips_.push_back(std::move(clip));
    }
}

void Animator::AddTrigger(std::string trigger, std::string targetState) {
    transitions_.push_back({true, "", std::move(trigger), std::move(targetState)});
    MarkTransitionDue();
}

void Animator::AddTransition(std::string fromState, std::string trigger, std::string toState) {
    transitions_.push_back({false, std::move(fromState), std::move(trigger), std::move(toState)});
    MarkTransitionDue();
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!IsTriggerSet(trigger)) {
        triggers_.push_back(trigger);
        MarkTransitionDue();
    }
    KeepLoopAwake();  // the next frame looks for its transition
}

void Animator::ResetTrigger(const std::string& trigger) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), trigger), triggers_.end());
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::Play(const std::string& state) { Enter(state); }

float Animator::CurrentClipLength() const { return clip_ >= 0 ? clips_[static_cast<size_t>(clip_)].length : 0.0f; }

float Animator::normalizedTime() const {
    if (clip_ < 0) return 0.0f;
    float length = clips_[static_cast<size_t>(clip_)].length;
    if (length <= 0.0f) return finished_ ? 1.0f : 0.0f;
    return static_cast<float>(time_ / length);
}

void Animator::SetSpeed(float speed) {
    speed_ = std::max(0.0f, speed);
    KeepLoopAwake();
}

void Animator::SetUseUnscaledTime(bool on) {
    useUnscaledTime_ = on;
    KeepLoopAwake();
}

void Animator::OnFirstRun() {
    if (clip_ < 0 && !defaultState_.empty()) Enter(defaultState_);
}

void Animator::OnEnabled() {
    // Shown again: start over from the default state, as a reused view must.
    if (clip_ < 0 && !defaultState_.empty() && ranOnce_) Enter(defaultState_);
    ranOnce_ = true;
}

void Animator::OnDisabled() {
    // A hidden object forgets where its animation was and the triggers it had not taken yet.
    clip_ = -1;
    triggers_.clear();
}

void Animator::MarkTransitionDue() {
    transitionDue_ = true;
    WakeTicks();
}

void Animator::OnFrame() {
    if (TakeTransition()) return;
    if (!isPlaying()) {
        if (!transitionDue_) SleepTicks();  // nothing to do until a trigger, a transition or a state
        return;
    }
    Engine& engine = Engine::Get();
    if (!useUnscaledTime_ && engine.timeScale() == 0.0f) return;  // paused: the engine wakes when the game resumes
    double step = static_cast<double>(useUnscaledTime_ ? engine.realDeltaTime() : engine.deltaTime()) * speed_;
    if (step <= 0.0) return;
    time_ += step;
    const AnimationClip& clip = clips_[static_cast<size_t>(clip_)];
    bool ends = (!clip.loop || clip.length <= 0.0f) && time_ >= clip.length;
    if (ends) {
        EndClip();
    } else {
        ApplyPose();
    }
}

int Animator::FindClip(const std::string& name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::TakeTransition() {
    // The state, the triggers and the transitions are as they were when none fired last time.
    if (!transitionDue_) return false;
    transitionDue_ = false;
    for (const Transition& t : transitions_) {
        if (!t.fromAnyState && t.from != current_) continue;
        if (!IsTriggerSet(t.trigger)) continue;
        std::string to = t.to;  // a pose may add transitions
        ResetTrigger(t.trigger);
        MarkTransitionDue();  // another trigger may lead on from here
        return Enter(to);
    }
    return false;
}

bool Animator::Enter(const std::string& state) {
    int index = FindClip(state);
    if (index < 0) {
        Log::Write("Animator on " + viewObject().name() + " has no state '" + state + "' to enter");
        return false;
    }
    current_ = state;
    MarkTransitionDue();
    clip_ = index;
    time_ = 0.0;
    finished_ = false;
    ApplyPose();
    return true;
}

void Animator::EndClip() {
    const AnimationClip& clip = clips_[static_cast<size_t>(clip_)];
    time_ = std::max(0.0f, clip.length);
    std::string next = clip.next;  // a pose may add clips
    // The last pose first: the next clip may not touch everything this one moved.
    ApplyPose();
    finished_ = next.empty() || !Enter(next);
}

void Animator::ApplyPose() {
    const AnimationClip& clip = clips_[static_cast<size_t>(clip_)];
    float length = std::max(0.0f, clip.length);
    double t = clip.loop && length > 0.0f ? std::fmod(time_, static_cast<double>(length)) : std::min(time_, static_cast<double>(length));
    if (clip.apply) clip.apply(viewObject(), static_cast<float>(t));
    if (Engine::Exists()) Engine::Get().MarkDirty();
}

void Animator::KeepLoopAwake() {
    if (Engine::Exists()) Engine::Get().KeepAwake();
}

}  // namespace plat

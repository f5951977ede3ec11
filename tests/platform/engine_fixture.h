#pragma once
// A small world for the engine's tests: an Engine on a ManualClock, frames stepped by hand, and a
// recording component that writes "Name:Hook" lines into a shared journal for every hook it gets.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/pointer_handler.h"
#include "platform/time/clock.h"

namespace plat::enginetest {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNever = std::numeric_limits<double>::infinity();

using Journal = std::vector<std::string>;

// Screens of other shapes: the canvas's scale on each and where its lower left corner lands.
struct ScreenCase {
    std::string label;
    int width, height;
    float scale;
    Vec2 canvasCorner;
};

inline const ScreenCase kScreenShapes[] = {
    {"ReferenceSize", 1080, 1920, 1.0f, {0, 0}},
    {"HalfSize", 540, 960, 0.5f, {0, 0}},
    {"WideScreenIsPillarboxed", 1080, 1080, 0.5625f, {236.25f, 0}},
    {"TallScreenIsLetterboxed", 1080, 2400, 1.0f, {0, 240}},
    {"Tablet", 1536, 2048, 2048.0f / 1920.0f, {192, 0}},
};


enum class Hook { Created, Enabled, FirstRun, Frame, Disabled, Destroyed, AppPause };

// Writes "Name:Hook" for each hook; frame ticks only when asked to (they make long journals).
// Extra behaviour for a hook runs right after its line is written.
class Recorder : public Component {
public:
    Recorder(std::string name, Journal& journal, bool ticks) : name_(std::move(name)), journal_(journal), ticks_(ticks) {}

    const std::string& name() const { return name_; }
    void Then(Hook hook, std::function<void()> action) { actions_[hook] = std::move(action); }
    void Note(const std::string& what) { journal_.push_back(name_ + ":" + what); }
    using Component::SleepTicks;
    using Component::WakeTicks;

protected:
    void OnCreated() override { Run(Hook::Created, "Created"); }
    void OnEnabled() override { Run(Hook::Enabled, "Enabled"); }
    void OnFirstRun() override { Run(Hook::FirstRun, "FirstRun"); }
    void OnFrame() override {
        if (ticks_) Note("Frame");
        Act(Hook::Frame);
    }
    void OnDisabled() override { Run(Hook::Disabled, "Disabled"); }
    void OnDestroyed() override { Run(Hook::Destroyed, "Destroyed"); }
    void OnAppPause(bool paused) override { Run(Hook::AppPause, paused ? "AppPaused" : "AppResumed"); }

private:
    void Run(Hook hook, const char* line) {
        Note(line);
        Act(hook);
    }
    void Act(Hook hook) {
        auto it = actions_.find(hook);
        if (it != actions_.end()) {
            auto action = it->second;  // a copy: the action may replace itself
            action();
        }
    }

    std::string name_;
    Journal& journal_;
    bool ticks_;
    std::map<Hook, std::function<void()>> actions_;
};

// Also writes "Name:Down", "Name:Up" and "Name:Click" for the pointer.
class PointerRecorder : public Recorder, public PointerHandler {
public:
    using Recorder::Recorder;
    PointerEvent lastEvent;

    void OnPointerDown(const PointerEvent& e) override { Saw(e, "Down"); }
    void OnPointerUp(const PointerEvent& e) override { Saw(e, "Up"); }
    void OnPointerClick(const PointerEvent& e) override { Saw(e, "Click"); }
    void OnPointerCancel(const PointerEvent& e) override { Saw(e, "Cancel"); }

private:
    void Saw(const PointerEvent& e, const char* what) {
        lastEvent = e;
        Note(what);
    }
};

// The journal outlives the engine, whose teardown still runs hooks.
struct EngineRig {
    EngineRig() {
        Log::ClearCaptured();
        engine.SetRoutineFaults(RoutineFaults::Rethrow);
    }

    // Advances the clock by dt and runs a frame, n times; keeps the last frame's result.
    void Step(int n = 1, double dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(dt);
            last = engine.RunFrame();
        }
    }

    Recorder& Record(ViewObject& object, const std::string& name, bool ticks = false) {
        return object.AddComponent<Recorder>(name, journal, ticks);
    }
    PointerRecorder& RecordPointer(ViewObject& object, const std::string& name) {
        return object.AddComponent<PointerRecorder>(name, journal, false);
    }
    // A root with a recorder of the same name.
    Recorder& RecordedRoot(const std::string& name, bool ticks = false) {
        return Record(engine.CreateRoot(name), name, ticks);
    }

    // The journal so far, which then starts afresh.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
    // The lines of one recorder.
    Journal Of(const std::string& name) const {
        Journal out;
        for (const auto& line : journal) {
            if (line.compare(0, name.size() + 1, name + ":") == 0) out.push_back(line);
        }
        return out;
    }

    Journal journal;
    ManualClock clock{0};
    Engine engine{clock};
    FrameResult last;
};

class EngineTest : public ::testing::Test, protected EngineRig {};

template <class Case>
class EngineTableTest : public ::testing::TestWithParam<Case>, protected EngineRig {};

// Cases print as their label (bring it in with `using enginetest::operator<<;` next to the cases).
template <class Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.label, os) {
    return os << c.label;
}

// Test names from a case's label.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.label;
    }
};

}  // namespace plat::enginetest

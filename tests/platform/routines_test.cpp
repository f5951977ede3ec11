// Timed routines (waits, ownership, stopping, nesting, errors) and delayed and repeating calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace plat::enginetest {
namespace {

using enginetest::operator<<;

// Equals the starting value of "resumed" in the wait test, so a row marked with it expects that
// variable to stay untouched.
constexpr int kNeverResumes = -1;

enum class Wait { GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

// Parameters of a coroutine are copied into its frame, so the callback stays usable after the
// caller's own copy is gone. Only the two timed kinds read "seconds"; the other rows pass 0.
Routine WaitOnce(Wait kind, float seconds, std::function<void()> resumed) {
    switch (kind) {
        case Wait::GameSeconds: co_await WaitForSeconds(seconds); break;
        case Wait::RealSeconds: co_await WaitForRealSeconds(seconds); break;
        case Wait::NextFrame: co_await NextFrame(); break;
        case Wait::EndOfFrame: co_await WaitForEndOfFrame(); break;
        // The condition can be written in place because it captures nothing; see the
        // static_asserts further down.
        case Wait::Until: co_await WaitUntil([] { return true; }); break;
    }
    // Runs in the step in which the wait ends, so an error thrown by the callback comes from the
    // middle of a resumed routine. The error tests rely on that.
    resumed();
}

// Taking the routine by value makes the outer frame own the inner one for as long as it waits on
// it.
Routine Nest(Routine inner) { co_await inner; }

// "R:1" at once, then "R:2", "R:3", "R:4" in the next frames.
Routine FourSteps(Journal* journal) {
    for (int i = 1; i <= 4; ++i) {
        // Skipping the wait for i = 1 puts "R:1" inside StartRoutine itself. There is no wait
        // after the last entry either, so the routine is finished in the step that writes "R:4".
        if (i > 1) co_await NextFrame();
        journal->push_back("R:" + std::to_string(i));
    }
}

// ---------------------------------------------------------------- the waits

struct WaitCase {
    std::string label;
    Wait kind;
    float seconds;
    float timeScale;
    int framesLater;  // after the frame in which the wait began (0: at that frame's end)
};

// A frame lasts 1/60 s, so 0.25 s takes 15 frames. At half speed a frame adds 1/120 s of game
// time, giving 30; at double speed it adds 1/30 s, and 7.5 rounds up to 8. A wait of zero seconds
// still costs one frame, and on game time it does not end at all while the scale is zero.
const WaitCase kWaitCases[] = {
    {"GameSeconds", Wait::GameSeconds, 0.25f, 1.0f, 15},
    {"GameSecondsAtHalfSpeed", Wait::GameSeconds, 0.25f, 0.5f, 30},
    {"GameSecondsAtDoubleSpeed", Wait::GameSeconds, 0.25f, 2.0f, 8},
    {"GameSecondsAtScaleZero", Wait::GameSeconds, 0.25f, 0.0f, kNeverResumes},
    {"NoGameSeconds", Wait::GameSeconds, 0.0f, 1.0f, 1},
    {"NoGameSecondsAtScaleZero", Wait::GameSeconds, 0.0f, 0.0f, kNeverResumes},
    {"RealSeconds", Wait::RealSeconds, 0.25f, 1.0f, 15},
    {"RealSecondsAtScaleZero", Wait::RealSeconds, 0.25f, 0.0f, 15},
    {"NoRealSeconds", Wait::RealSeconds, 0.0f, 1.0f, 1},
    {"NextFrame", Wait::NextFrame, 0, 1.0f, 1},
    {"NextFrameAtScaleZero", Wait::NextFrame, 0, 0.0f, 1},
    {"EndOfFrame", Wait::EndOfFrame, 0, 1.0f, 0},
    {"EndOfFrameAtScaleZero", Wait::EndOfFrame, 0, 0.0f, 0},
    {"ConditionAlreadyHolds", Wait::Until, 0, 1.0f, 1},
    {"ConditionAtScaleZero", Wait::Until, 0, 0.0f, 1},
};

class WaitKinds : public EngineTableTest<WaitCase> {};

TEST_P(WaitKinds, EndOnTimeAndNeverInTheFrameTheyBegan) {
    const WaitCase& c = GetParam();
    engine.SetTimeScale(c.timeScale);
    Recorder& owner = RecordedRoot("Owner");
    Step(1);
    // -1 means "not yet"; frame numbers are not negative, so the checks for >= 0 below tell the
    // two apart.
    int64_t started = -1, resumed = -1;
    bool resumedBeforeStartReturned = false;
    // The wait has to begin inside a frame: only then can an end-of-frame wait resume with a
    // difference of 0. Started between frames, it would end in the following frame.
    owner.Then(Hook::Frame, [&] {
        // The hook runs again in later frames. Without this guard each of them would start another
        // routine and overwrite both frame numbers.
        if (started >= 0) return;
        started = static_cast<int64_t>(engine.frameCount());
        owner.StartRoutine(WaitOnce(c.kind, c.seconds, [&] { resumed = static_cast<int64_t>(engine.frameCount()); }));
        // Read straight after StartRoutine returns, this catches a wait that resumes its routine
        // synchronously instead of suspending it.
        resumedBeforeStartReturned = resumed >= 0;
    });
    // Four times the longest finite wait in the table (30 frames), so a routine still waiting
    // afterwards counts as one that does not resume.
    Step(120);
    EXPECT_FALSE(resumedBeforeStartReturned);
    if (c.framesLater == kNeverResumes) {
        EXPECT_EQ(resumed, -1);
    } else {
        // If the wait began in frame 2, for example, the 15-frame rows must resume in frame 17.
        EXPECT_EQ(resumed - started, c.framesLater);
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, WaitKinds, testing::ValuesIn(kWaitCases), CaseName());

Routine UntilThen(std::function<bool()> condition, bool* done) {
    // Awaits the parameter by name, so a condition that owns its captures stays in this frame for
    // the whole wait.
    co_await WaitUntil(condition);
    *done = true;
}

TEST_F(EngineTest, AConditionIsCheckedOncePerFrameFromTheNextFrameOn) {
    Recorder& owner = RecordedRoot("Owner");
    Step(1);
    int checks = 0;
    bool done = false;
    // The condition counts its own calls and holds on the third, so "checks" shows both when it is
    // polled and how often.
    owner.StartRoutine(UntilThen([&] { return ++checks >= 3; }, &done));
    // Starting the routine must not evaluate the condition, even though the body has already run
    // up to the wait.
    EXPECT_EQ(checks, 0);
    for (int frame = 1; frame <= 3; ++frame) {
        Step(1);
        EXPECT_EQ(checks, frame);
        // The routine goes on in the same frame in which the condition first holds, not one frame
        // later.
        EXPECT_EQ(done, frame == 3);
    }
    // Further frames must not poll a condition whose wait is over.
    Step(3);
    EXPECT_EQ(checks, 3);
}

TEST_F(EngineTest, GameSecondsStopCountingWhileTheScaleIsZero) {
    Recorder& owner = RecordedRoot("Owner");
    Step(1);
    bool done = false;
    owner.StartRoutine(WaitOnce(Wait::GameSeconds, 0.5f, [&] { done = true; }));
    Step(15);  // a quarter second
    engine.SetTimeScale(0.0f);
    // Ten seconds of real time pass here, yet none of it may count towards the remaining quarter
    // second.
    Step(600);
    EXPECT_FALSE(done);
    engine.SetTimeScale(1.0f);
    // 15 frames before the pause and 14 after it make 29 of the 30 that 0.5 s needs. The next
    // single step is the one that ends the wait.
    Step(14);
    EXPECT_FALSE(done);
    Step(1);
    EXPECT_TRUE(done);
}

// ---------------------------------------------------------------- starting

TEST_F(EngineTest, StartingARoutineRunsItAtOnceUpToItsFirstWait) {
    Recorder& owner = RecordedRoot("Owner");
    Step(1);
    RoutineHandle handle = owner.StartRoutine(FourSteps(&journal));
    // No frame has been run since the start, so this entry can only have been written inside
    // StartRoutine.
    EXPECT_EQ(Of("R"), Journal{"R:1"});
    EXPECT_TRUE(handle.IsRunning());
    // Three frames are enough for the remaining steps; the other two would expose a step too many.
    Step(5);
    EXPECT_EQ(Of("R"), (Journal{"R:1", "R:2", "R:3", "R:4"}));
    EXPECT_FALSE(handle.IsRunning()) << "a finished routine reads as not running";
}

// Two entries, so a test can tell a routine that merely started from one that was also resumed.
Routine BeginThenNextFrame(Journal* journal) {
    journal->push_back("R:Begin");
    co_await NextFrame();
    journal->push_back("R:After");
}

struct StartCase {
    std::string label;
    std::optional<Hook> hook;  // none: started from outside on a hidden object
    bool starts;
    bool onNextComponent = false;  // started from A's hook on B, the next component of the same object
};

// Rows with "starts" false cover an object that is inactive at the moment of the call, either
// because its disabled hook is running or because it was hidden beforehand. The two rows with a
// second true start the routine on a component added after the one whose hook is running.
const StartCase kStartCases[] = {
    {"InCreatedHook", Hook::Created, true},
    {"InEnabledHook", Hook::Enabled, true},
    {"InFirstRunHook", Hook::FirstRun, true},
    {"InFrameTick", Hook::Frame, true},
    {"OnTheNextComponentFromTheCreatedHook", Hook::Created, true, true},
    {"OnTheNextComponentFromTheEnabledHook", Hook::Enabled, true, true},
    {"InDisabledHook", Hook::Disabled, false},
    {"OnHiddenObject", std::nullopt, false},
};

class StartingARoutine : public EngineTableTest<StartCase> {};

TEST_P(StartingARoutine, WorksWhereTheObjectIsActiveAndOtherwiseLogsAndDoesNothing) {
    const StartCase& c = GetParam();
    ViewObject& holder = engine.CreateRoot("Holder");
    Step(1);
    RoutineHandle handle;
    bool tried = false;
    // Hooks are attached inside the template so that they are in place in time for the created and
    // enabled rows.
    ViewTemplate tmpl = [&](ViewObject& root) {
        Recorder& a = Record(root, "A");
        Recorder& b = Record(root, "B");
        if (!c.hook) return;
        Recorder* target = c.onNextComponent ? &b : &a;
        // The target pointer is captured by value because it is a local of the template function,
        // which has returned by the time a frame or disabled hook runs. What is captured by
        // reference lives in the test body.
        a.Then(*c.hook, [&, target] {
            // Limits the test to one start, since a hook such as Frame runs repeatedly and would
            // add further entries.
            if (tried) return;
            tried = true;
            handle = target->StartRoutine(BeginThenNextFrame(&journal));
        });
    };
    ViewObject& alpha = engine.Instantiate(tmpl, &holder, "Alpha");
    Step(1);
    // Hiding the object is what triggers the disabled hook, and the start is attempted from inside
    // it.
    if (c.hook == Hook::Disabled) alpha.SetActive(false);
    if (!c.hook) {
        alpha.SetActive(false);
        // The object is already hidden here, so the call must be refused although it comes from
        // outside any hook.
        handle = alpha.GetComponent<Recorder>()->StartRoutine(BeginThenNextFrame(&journal));
        tried = true;
    }
    Step(3);
    // Without this, a hook that failed to run would leave the journal empty and let part of the
    // "does nothing" checks pass for the wrong reason.
    ASSERT_TRUE(tried);
    if (c.starts) {
        EXPECT_EQ(Of("R"), (Journal{"R:Begin", "R:After"}));
        EXPECT_TRUE(Log::Captured().empty());
    } else {
        EXPECT_EQ(Of("R"), Journal{}) << "the routine's body never runs";
        EXPECT_FALSE(handle.IsRunning());
        bool named = false;
        // Looks for the object's name in the captured lines and leaves the rest of the wording
        // free.
        for (const auto& line : Log::Captured()) named = named || line.find("Alpha") != std::string::npos;
        EXPECT_TRUE(named) << "a log line names the inactive object";
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, StartingARoutine, testing::ValuesIn(kStartCases), CaseName());

// ---------------------------------------------------------------- what ends a routine

struct EndCase {
    std::string label;
    std::function<void(EngineRig&, Recorder& owner, RoutineHandle&)> act;  // between frames, after "R:1"
    Journal steps;
};

// Stopping or hiding takes hold at once, so no step follows "R:1". Destroying and loading a scene
// take hold at the end of the next frame, in which the routine still takes its second step; hence
// "R:2" in those rows.
const EndCase kEndCases[] = {
    {"ItsHandle", [](EngineRig&, Recorder&, RoutineHandle& h) { h.Stop(); }, {"R:1"}},
    {"ItsOwnersStopRoutine", [](EngineRig&, Recorder& o, RoutineHandle& h) { o.StopRoutine(h); }, {"R:1"}},
    {"ItsOwnersStopAllRoutines", [](EngineRig&, Recorder& o, RoutineHandle&) { o.StopAllRoutines(); }, {"R:1"}},
    {"HidingItsOwner", [](EngineRig&, Recorder& o, RoutineHandle&) { o.viewObject().SetActive(false); }, {"R:1"}},
    {"HidingItsOwnersParent",
     [](EngineRig&, Recorder& o, RoutineHandle&) { o.viewObject().parent()->SetActive(false); },
     {"R:1"}},
    {"DestroyingItsOwnerAtTheEndOfTheFrame",
     [](EngineRig& r, Recorder& o, RoutineHandle&) { r.engine.Destroy(&o.viewObject()); },
     {"R:1", "R:2"}},
    {"DestroyingItsOwnersParent",
     [](EngineRig& r, Recorder& o, RoutineHandle&) { r.engine.Destroy(o.viewObject().parent()); },
     {"R:1", "R:2"}},
    {"ASceneLoad", [](EngineRig& r, Recorder&, RoutineHandle&) { r.engine.LoadScene("Empty"); }, {"R:1", "R:2"}},
    // Not ended: another object hidden, another component's routines stopped.
    {"NotHidingAnotherObject",
     [](EngineRig& r, Recorder&, RoutineHandle&) { r.engine.FindByPath("Elsewhere")->SetActive(false); },
     {"R:1", "R:2", "R:3", "R:4"}},
    {"NotStoppingAnotherComponentsRoutines",
     [](EngineRig&, Recorder& o, RoutineHandle&) { o.viewObject().components().back()->StopAllRoutines(); },
     {"R:1", "R:2", "R:3", "R:4"}},
};

class WhatEndsARoutine : public EngineTableTest<EndCase> {};

TEST_P(WhatEndsARoutine, StepsStopThereForGood) {
    // Needed by the scene load row, which switches to this empty scene.
    engine.RegisterScene("Empty", [] {});
    ViewObject& owner = engine.CreateRoot("Parent").AddChild("Owner");
    Recorder& rec = Record(owner, "Owner");
    // Added after the owner's recorder, so that components().back() in the table means this
    // component and not the one running the routine.
    Record(owner, "Other");
    RecordedRoot("Elsewhere");
    Step(1);
    RoutineHandle handle = rec.StartRoutine(FourSteps(&journal));
    GetParam().act(*this, rec, handle);
    Step(5);
    // Showing everything again brings no routine back.
    for (const char* path : {"Parent", "Parent/Owner"}) {
        // The lookup gives null where the row destroyed the object. Where it was only hidden,
        // showing it must not resume the old routine.
        if (ViewObject* o = engine.FindByPath(path)) o->SetActive(true);
    }
    Step(3);
    EXPECT_EQ(Of("R"), GetParam().steps);
    // Holds for the rows that end nothing as well, because by now their routine has completed all
    // four steps.
    EXPECT_FALSE(handle.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Routines, WhatEndsARoutine, testing::ValuesIn(kEndCases), CaseName());

TEST_F(EngineTest, ARoutineBelongsToTheComponentThatStartedIt) {
    Recorder& a = RecordedRoot("A");
    Recorder& b = RecordedRoot("B");
    Step(1);
    // Started by A's code, but on B.
    a.Then(Hook::Frame, [&] {
        // Frame 2 is the one run by the next Step(1), so "R:1" is written there. The hook's later
        // runs fail the comparison and start nothing more.
        if (engine.frameCount() == 2) b.StartRoutine(FourSteps(&journal));
    });
    Step(1);
    a.viewObject().SetActive(false);
    Step(1);
    // "R:2" arrives although A is hidden: the routine follows B, on which it was started, not the
    // code that started it.
    EXPECT_EQ(Of("R"), (Journal{"R:1", "R:2"}));
    b.viewObject().SetActive(false);
    Step(3);
    EXPECT_EQ(Of("R"), (Journal{"R:1", "R:2"}));
}

// Takes a pointer because the handle it must stop is assigned only after this routine has started;
// it is read one frame later.
Routine StopsAnotherNextFrame(RoutineHandle* other) {
    co_await NextFrame();
    other->Stop();
}

TEST_F(EngineTest, ARoutineStoppedByAnotherDueInTheSameFrameTakesNoStep) {
    Recorder& owner = RecordedRoot("Owner");
    Step(1);
    RoutineHandle second;
    // Started ahead of its victim, with both due in the next frame. If the victim went first, it
    // would write "R:2" before the stop reached it.
    owner.StartRoutine(StopsAnotherNextFrame(&second));
    second = owner.StartRoutine(FourSteps(&journal));
    Step(3);
    EXPECT_EQ(Of("R"), Journal{"R:1"});
}

// A routine that acts on itself at its second step must go no further, and nothing may break.
Routine ActsOnItself(Journal* journal, std::function<void()> act) {
    journal->push_back("R:1");
    co_await NextFrame();
    journal->push_back("R:2");
    act();
    // The local lives on across the later waits and so belongs to the coroutine frame. Writing and
    // reading it right after act() touches memory that would be gone if the action had freed the
    // running routine.
    std::string stillHere = "R:2 went on";  // the frame must still be alive here
    journal->push_back(stillHere);
    // The earliest point at which the routine can be ended, since a coroutine gives up control
    // only where it suspends.
    co_await NextFrame();
    journal->push_back("R:3");
    co_await NextFrame();
    journal->push_back("R:4");
}

struct SelfCase {
    std::string label;
    std::function<void(EngineRig&, Recorder& owner, RoutineHandle&)> act;
};

const SelfCase kSelfCases[] = {
    {"StopsItsOwnHandle", [](EngineRig&, Recorder&, RoutineHandle& h) { h.Stop(); }},
    {"StopsAllOfItsOwner", [](EngineRig&, Recorder& o, RoutineHandle&) { o.StopAllRoutines(); }},
    {"HidesItsOwner", [](EngineRig&, Recorder& o, RoutineHandle&) { o.viewObject().SetActive(false); }},
    {"HidesItsOwnersParent", [](EngineRig&, Recorder& o, RoutineHandle&) { o.viewObject().parent()->SetActive(false); }},
    {"HidesAndShowsItsOwner",
     [](EngineRig&, Recorder& o, RoutineHandle&) {
         o.viewObject().SetActive(false);
         // Being active again does not undo the stop that hiding caused, so "R:3" must still be
         // missing.
         o.viewObject().SetActive(true);
     }},
    {"DestroysItsOwner", [](EngineRig& r, Recorder& o, RoutineHandle&) { r.engine.Destroy(&o.viewObject()); }},
};

class ARoutineActingOnItself : public EngineTableTest<SelfCase> {};

TEST_P(ARoutineActingOnItself, IsSafeAndStops) {
    ViewObject& owner = engine.CreateRoot("Parent").AddChild("Owner");
    Recorder& rec = Record(owner, "Owner");
    Step(1);
    RoutineHandle handle;
    // The callback refers to the handle variable and runs one frame later, after the assignment,
    // so it sees the handle of the very routine it runs in.
    handle = rec.StartRoutine(ActsOnItself(&journal, [&] { GetParam().act(*this, rec, handle); }));
    Step(5);
    Journal steps = Of("R");
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "R:1");
    EXPECT_EQ(steps[1], "R:2");
    // Entries after the action are judged by what is forbidden: "R:2 went on" may be present, but
    // a step past the next wait may not.
    for (const auto& line : steps) EXPECT_TRUE(line != "R:3" && line != "R:4") << line;
    EXPECT_FALSE(handle.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Routines, ARoutineActingOnItself, testing::ValuesIn(kSelfCases), CaseName());

// ---------------------------------------------------------------- nested routines

struct Freed {
    Journal* journal;
    ~Freed() { journal->push_back("Inner:Freed"); }
};

Routine Inner(Journal* journal) {
    // Declared before anything else, so it is present at each wait of the routine and is destroyed
    // after the last entry when the routine finishes by itself.
    Freed freed{journal};
    journal->push_back("Inner:1");
    co_await NextFrame();
    journal->push_back("Inner:2");
    co_await NextFrame();
    journal->push_back("Inner:3");
}

Routine Outer(Journal* journal) {
    journal->push_back("Outer:1");
    // The inner routine runs at once up to its first wait, and the outer one continues in the step
    // in which the inner one ends. Neither handover costs a frame.
    co_await Inner(journal);
    journal->push_back("Outer:2");
    co_await NextFrame();
    journal->push_back("Outer:3");
}

TEST_F(EngineTest, ARoutineAwaitsAnotherAsItsStep) {
    Recorder& owner = RecordedRoot("Owner");
    Step(1);
    // Drops what the owner's first frame recorded, so the comparisons below can be exact.
    Take();
    RoutineHandle handle = owner.StartRoutine(Outer(&journal));
    EXPECT_EQ(Take(), (Journal{"Outer:1", "Inner:1"}));
    Step(1);
    EXPECT_EQ(Take(), (Journal{"Inner:2"}));
    Step(1);
    // Also fixes the order: the inner frame is freed before the outer routine goes on.
    EXPECT_EQ(Take(), (Journal{"Inner:3", "Inner:Freed", "Outer:2"}));
    EXPECT_TRUE(handle.IsRunning());
    Step(1);
    EXPECT_EQ(Take(), (Journal{"Outer:3"}));
    EXPECT_FALSE(handle.IsRunning());
}

// Each row stops the outer routine while the inner one is waiting. "Inner:Freed" must appear
// without "Inner:3", which shows the inner frame was destroyed at its wait. Only the destroy row
// reaches "Inner:2", as the owner lasts until the end of that frame.
const EndCase kNestedEndCases[] = {
    {"ItsHandle", [](EngineRig&, Recorder&, RoutineHandle& h) { h.Stop(); }, {"Outer:1", "Inner:1", "Inner:Freed"}},
    {"ItsOwnersStopAllRoutines",
     [](EngineRig&, Recorder& o, RoutineHandle&) { o.StopAllRoutines(); },
     {"Outer:1", "Inner:1", "Inner:Freed"}},
    {"HidingItsOwner",
     [](EngineRig&, Recorder& o, RoutineHandle&) { o.viewObject().SetActive(false); },
     {"Outer:1", "Inner:1", "Inner:Freed"}},
    {"DestroyingItsOwner",
     [](EngineRig& r, Recorder& o, RoutineHandle&) { r.engine.Destroy(&o.viewObject()); },
     {"Outer:1", "Inner:1", "Inner:2", "Inner:Freed"}},
};

class StoppingAnOuterRoutine : public EngineTableTest<EndCase> {};

TEST_P(StoppingAnOuterRoutine, StopsAndFreesTheInnerOne) {
    Recorder& owner = RecordedRoot("Owner");
    Step(1);
    RoutineHandle handle = owner.StartRoutine(Outer(&journal));
    GetParam().act(*this, owner, handle);
    Step(4);
    EXPECT_EQ(Of("Outer"), Journal{"Outer:1"});
    Journal all = journal;
    // rfind with position 0 tests for a prefix. Removing the owner's own hook entries leaves both
    // routines' entries in their true order, including exactly one "Inner:Freed".
    all.erase(std::remove_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("Owner:", 0) == 0; }),
              all.end());
    EXPECT_EQ(all, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Routines, StoppingAnOuterRoutine, testing::ValuesIn(kNestedEndCases), CaseName());

// A routine that awaits a waiting one, ended in each way its owner or the engine can go: both
// frames and everything they and the inner wait's condition hold are freed exactly once.
struct InnerWaitCase {
    std::string label;
    std::function<Routine(const std::shared_ptr<int>& token)> wait;  // over 30 frames after it began
};

Routine WaitsForFrames(const std::shared_ptr<int>& token, Wait kind) {
    // A copy held by the frame, so a frame that is not freed shows up later as a use count above
    // 1.
    std::shared_ptr<int> held = token;
    for (int i = 0; i < 30; ++i) {
        if (kind == Wait::NextFrame) co_await NextFrame();
        if (kind == Wait::EndOfFrame) co_await WaitForEndOfFrame();
    }
}

// Takes the token by value and copies it again into the condition, so both the frame and the
// condition own a share that must be released.
Routine WaitsForACondition(std::shared_ptr<int> token) {
    const uint64_t due = FrameNumberNow() + 30;
    // Kept in a named variable because the lambda owns a token; AwaitableCondition rejects such a
    // lambda written inside the co_await.
    auto over = [token, due] { return FrameNumberNow() >= due; };
    co_await WaitUntil(over);
}

// Both timed rows wait 0.5 s, which is 30 frames. Their lambdas are coroutines themselves and
// capture nothing, so their frames do not depend on the lambda object staying alive.
const InnerWaitCase kInnerWaits[] = {
    {"GameSeconds", [](const std::shared_ptr<int>&) -> Routine { co_await WaitForSeconds(0.5f); }},
    {"RealSeconds", [](const std::shared_ptr<int>&) -> Routine { co_await WaitForRealSeconds(0.5f); }},
    {"Condition", [](const std::shared_ptr<int>& token) { return WaitsForACondition(token); }},
    {"NextFrames", [](const std::shared_ptr<int>& token) { return WaitsForFrames(token, Wait::NextFrame); }},
    {"EndsOfFrames", [](const std::shared_ptr<int>& token) { return WaitsForFrames(token, Wait::EndOfFrame); }},
};

// An engine the test itself can shut down.
struct NestedRig {
    Journal journal;
    ManualClock clock{0};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
    // A plain pointer to a component of the engine's object; it must not be followed once that
    // object or the engine is gone.
    Recorder* owner = nullptr;
    RoutineHandle handle;
    std::shared_ptr<int> token = std::make_shared<int>(0);

    void Step(int n) {
        // Stops as soon as the engine has been reset, so the test can use the same stepping code
        // after a shutdown.
        for (int i = 0; i < n && engine; ++i) {
            clock.Advance(kFrame);
            engine->RunFrame();
        }
    }
};

// Each row sets one of the two actions and leaves the other null, which the test checks before
// calling.
struct NestedEndCase {
    std::string label;
    std::function<void(NestedRig&)> whileInnerWaits;  // between frames, right after the start
    std::function<void(NestedRig&)> atInnersEnd;      // in the inner's last step
    Journal steps;
};

// Also right for the rows whose destroy or scene load waits for the end of a frame: the inner wait
// lasts about 30 frames, so no step falls in between.
const Journal kStoppedWhileInnerWaits = {"Outer:1", "Inner:1"};
const Journal kStoppedAtInnersEnd = {"Outer:1", "Inner:1", "Inner:2"};

const NestedEndCase kNestedEnds[] = {
    {"EngineShutDown", [](NestedRig& r) { r.engine.reset(); }, nullptr, kStoppedWhileInnerWaits},
    {"SceneUnloaded", [](NestedRig& r) { r.engine->LoadScene("Empty"); }, nullptr, kStoppedWhileInnerWaits},
    {"OwnerDestroyed", [](NestedRig& r) { r.engine->Destroy(&r.owner->viewObject()); }, nullptr,
     kStoppedWhileInnerWaits},
    {"OwnerHidden", [](NestedRig& r) { r.owner->viewObject().SetActive(false); }, nullptr, kStoppedWhileInnerWaits},
    {"OuterStoppedByItsHandle", [](NestedRig& r) { r.handle.Stop(); }, nullptr, kStoppedWhileInnerWaits},
    {"InnerEndsAndHidesTheOwner", nullptr, [](NestedRig& r) { r.owner->viewObject().SetActive(false); },
     kStoppedAtInnersEnd},
    {"InnerEndsAndStopsTheOuter", nullptr, [](NestedRig& r) { r.handle.Stop(); }, kStoppedAtInnersEnd},
    // A destroy takes effect at the end of the frame: the outer goes on until its next wait.
    {"InnerEndsAndDestroysTheOwner", nullptr, [](NestedRig& r) { r.engine->Destroy(&r.owner->viewObject()); },
     {"Outer:1", "Inner:1", "Inner:2", "Outer:2"}},
};

Routine InnerThen(Routine wait, Journal* journal, std::function<void()> atEnd) {
    journal->push_back("Inner:1");
    // The wait is a routine of its own, which makes the chain three deep: OuterOf awaits this one,
    // and this one awaits the wait.
    co_await wait;
    journal->push_back("Inner:2");
    // Runs while this routine and the outer one awaiting it are both unfinished, so the action
    // ends a chain that is in the middle of a step.
    if (atEnd) atEnd();
}

Routine OuterOf(std::shared_ptr<int> token, Routine wait, Journal* journal, std::function<void()> atInnersEnd) {
    // Moving leaves the parameter empty, so this frame holds a single share of the token.
    const std::shared_ptr<int> held = std::move(token);
    journal->push_back("Outer:1");
    // Ownership of the wait moves into the inner frame, so freeing the outer frame has to free the
    // whole chain.
    co_await InnerThen(std::move(wait), journal, std::move(atInnersEnd));
    journal->push_back("Outer:2");
    co_await NextFrame();
    journal->push_back("Outer:3");
}

class ANestedRoutineEnding : public testing::TestWithParam<std::tuple<InnerWaitCase, NestedEndCase>> {};

TEST_P(ANestedRoutineEnding, FreesBothFramesOnceAndTakesNoFurtherStep) {
    const auto& [inner, end] = GetParam();
    NestedRig rig;
    rig.engine->RegisterScene("Empty", [] {});
    rig.owner = &rig.engine->CreateRoot("Owner").AddComponent<Recorder>("Owner", rig.journal, false);
    rig.Step(1);
    std::function<void()> atInnersEnd;
    // Wrapped only when set: a lambda around an empty function would look non-empty to InnerThen
    // and throw when called.
    if (end.atInnersEnd) atInnersEnd = [&rig, &end] { end.atInnersEnd(rig); };
    rig.handle = rig.owner->StartRoutine(OuterOf(rig.token, inner.wait(rig.token), &rig.journal, atInnersEnd));
    if (end.whileInnerWaits) end.whileInnerWaits(rig);
    // Ten frames more than the inner waits take, enough for the "at inner's end" rows to act and
    // for a wrong extra step to appear.
    rig.Step(40);
    // In the shutdown row the engine is already gone here, and the handle must still answer.
    EXPECT_FALSE(rig.handle.IsRunning());
    // Does nothing if the row already shut the engine down. Otherwise it removes whatever the
    // engine still holds before the token is counted.
    rig.engine.reset();
    Journal steps;
    for (const auto& line : rig.journal) {
        if (line.rfind("Owner:", 0) != 0) steps.push_back(line);
    }
    EXPECT_EQ(steps, end.steps);
    // The one remaining share is the rig's own.
    EXPECT_EQ(rig.token.use_count(), 1) << "every copy the frames and the condition held is gone, once";
}

// Five waits combined with eight endings give 40 tests.
INSTANTIATE_TEST_SUITE_P(Routines, ANestedRoutineEnding,
                         testing::Combine(testing::ValuesIn(kInnerWaits), testing::ValuesIn(kNestedEnds)),
                         [](const auto& info) {
                             // Joins both labels, as in "GameSeconds_EngineShutDown", so each pair
                             // gets a distinct test name.
                             return std::get<0>(info.param).label + "_" + std::get<1>(info.param).label;
                         });

// Written inside a co_await, a condition that owns what it captures would be freed twice; it must be
// passed by name. One that owns nothing may be written in place.
using OwningCondition = decltype([token = std::shared_ptr<int>()] { return token != nullptr; });
using PlainCondition = decltype([] { return true; });
// Checked at compile time: the plain type stands for a temporary, which is refused if it owns
// something, and the reference type below stands for a named object.
static_assert(!AwaitableCondition<OwningCondition>);
static_assert(AwaitableCondition<OwningCondition&>);
static_assert(AwaitableCondition<PlainCondition>);

// ---------------------------------------------------------------- errors

struct ErrorCase {
    std::string label;
    Wait kind;
    float seconds;
    bool nested;
    int framesUntilThrow;  // after the frame in which it started
};

// The end-of-frame row says 1 where the wait table says 0, because these routines start between
// frames and the first frame end they meet is that of the next frame.
const ErrorCase kErrorCases[] = {
    {"AfterGameSeconds", Wait::GameSeconds, 0.25f, false, 15},
    {"AfterNextFrame", Wait::NextFrame, 0, false, 1},
    {"AtTheEndOfAFrame", Wait::EndOfFrame, 0, false, 1},
    {"AfterACondition", Wait::Until, 0, false, 1},
    {"InANestedRoutine", Wait::GameSeconds, 0.25f, true, 15},
};

class AnErrorInARoutine : public EngineTableTest<ErrorCase> {};

TEST_P(AnErrorInARoutine, SurfacesFromTheFrameInWhichItHappened) {
    const ErrorCase& c = GetParam();
    Recorder& owner = RecordedRoot("Owner");
    RecordedRoot("Bystander", true);
    Step(1);
    // The error is thrown by the callback after the wait, so it arises inside a frame and not in
    // StartRoutine.
    Routine failing = WaitOnce(c.kind, c.seconds, [] { throw std::runtime_error("the board broke"); });
    // In the nested row the error has to pass through the outer routine before it reaches the
    // frame.
    owner.StartRoutine(c.nested ? Nest(std::move(failing)) : std::move(failing));
    // Runs one frame fewer than the wait needs: 14 quiet frames for a count of 15, and none for a
    // count of 1. The step in the try block is then the one that must throw.
    for (int i = 1; i < c.framesUntilThrow; ++i) ASSERT_NO_THROW(Step(1)) << "frame " << i;
    try {
        Step(1);
        ADD_FAILURE() << "no error came out of the frame";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the board broke");
    }
    // Discards what was recorded up to and including the interrupted frame, so exactly the two
    // later frames are compared.
    Take();
    EXPECT_NO_THROW(Step(2));
    EXPECT_EQ(Of("Bystander"), (Journal{"Bystander:Frame", "Bystander:Frame"})) << "later frames go on";
}

TEST_P(AnErrorInARoutine, InAPlayersGameIsLoggedWithItsOwnerAndStopsOnlyThatRoutine) {
    const ErrorCase& c = GetParam();
    engine.SetRoutineFaults(RoutineFaults::LogAndStop);
    Recorder& owner = Record(engine.CreateRoot("Level").AddChild("Board"), "Owner");
    RecordedRoot("Bystander", true);
    Step(1);
    Routine failing = WaitOnce(c.kind, c.seconds, [] { throw std::runtime_error("the board broke"); });
    RoutineHandle handle = owner.StartRoutine(c.nested ? Nest(std::move(failing)) : std::move(failing));
    // A second routine on the same component shows that the error ends one routine and not
    // everything its owner runs. Its "R:1" is dropped by the Take() below.
    owner.StartRoutine(FourSteps(&journal));
    Take();
    // At least four frames, so the other routine can finish its three remaining steps, and one
    // more than the throw needs: a count of 1 gives 4, a count of 15 gives 16.
    const int frames = std::max(c.framesUntilThrow, 3) + 1;
    for (int i = 0; i < frames; ++i) ASSERT_NO_THROW(Step(1)) << "frame " << i;
    EXPECT_FALSE(handle.IsRunning());
    // The message names the full path, the component's type and the error text, and must be logged
    // just once even when the error passed through a nested routine.
    EXPECT_EQ(Log::Count("A routine of 'Level/Board' (plat::enginetest::Recorder) threw and was stopped: "
                         "the board broke"),
              1);
    EXPECT_EQ(Of("R"), (Journal{"R:2", "R:3", "R:4"})) << "the owner's other routine goes on";
    // One entry for each frame, including the one in which the routine threw.
    EXPECT_EQ(Of("Bystander").size(), static_cast<size_t>(frames));
}

INSTANTIATE_TEST_SUITE_P(Routines, AnErrorInARoutine, testing::ValuesIn(kErrorCases), CaseName());

TEST_F(EngineTest, AnErrorBeforeARoutinesFirstWaitComesOutOfItsStartOrIsLogged) {
    Recorder& owner = RecordedRoot("Owner");
    Step(1);
    struct Thrower {
        static Routine AtOnce() {
            throw std::runtime_error("no board to build");
            // Not reached, but its presence makes the function a coroutine. Without it the error
            // would leave the plain call, before StartRoutine had a routine to run.
            co_return;
        }
    };
    // Under the fixture's initial setting the error reaches the caller of StartRoutine, as the
    // body runs there up to its first wait.
    EXPECT_THROW(owner.StartRoutine(Thrower::AtOnce()), std::runtime_error);

    engine.SetRoutineFaults(RoutineFaults::LogAndStop);
    // With logging on, the same start returns normally with a handle that is not running.
    RoutineHandle handle = owner.StartRoutine(Thrower::AtOnce());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(
        Log::Contains("A routine of 'Owner' (plat::enginetest::Recorder) threw and was stopped: no board to build"));
    EXPECT_NO_THROW(Step(2));
}

// ---------------------------------------------------------------- delayed and repeating calls

struct CallCase {
    std::string label;
    float timeScale;
    bool repeating;  // a call after 0.25 s, then every 0.5 s; else once after `delay`
    float delay;
    std::function<void(EngineRig&, Recorder& owner, InvokeHandle&)> then;
    std::vector<int> frames;  // frames after scheduling in which the call ran
};

// For rows that leave the scheduled call alone.
void Nothing(EngineRig&, Recorder&, InvokeHandle&) {}

// 0.25 s is 15 frames and the 0.5 s interval 30, so repeats fall on 15, 45 and 75; the next, 105,
// lies beyond the 80 frames run. Unlike a routine, a call goes on while its owner is hidden. It
// ends with its owner's destruction or with a cancel, and does not run while the scale is zero.
const CallCase kCallCases[] = {
    {"Once", 1.0f, false, 0.25f, Nothing, {15}},
    {"OnceAtHalfSpeed", 0.5f, false, 0.25f, Nothing, {30}},
    {"OnceAtScaleZero", 0.0f, false, 0.25f, Nothing, {}},
    {"OnceWithNoDelay", 1.0f, false, 0.0f, Nothing, {1}},
    {"OnceWithNoDelayAtScaleZero", 0.0f, false, 0.0f, Nothing, {}},
    {"Repeating", 1.0f, true, 0.25f, Nothing, {15, 45, 75}},
    {"RepeatingAtScaleZero", 0.0f, true, 0.25f, Nothing, {}},
    {"OnceWhileOwnerHidden",
     1.0f, false, 0.25f,
     [](EngineRig&, Recorder& o, InvokeHandle&) { o.viewObject().SetActive(false); },
     {15}},
    {"RepeatingWhileParentHidden",
     1.0f, true, 0.25f,
     [](EngineRig&, Recorder& o, InvokeHandle&) { o.viewObject().parent()->SetActive(false); },
     {15, 45, 75}},
    {"OwnerDestroyed",
     1.0f, true, 0.25f,
     [](EngineRig& r, Recorder& o, InvokeHandle&) { r.engine.Destroy(&o.viewObject()); },
     {}},
    {"OwnersParentDestroyed",
     1.0f, true, 0.25f,
     [](EngineRig& r, Recorder& o, InvokeHandle&) { r.engine.Destroy(o.viewObject().parent()); },
     {}},
    {"OwnerDestroyedAfterTheFirstRepeat",
     1.0f, true, 0.25f,
     [](EngineRig& r, Recorder& o, InvokeHandle&) {
         // The inner lambda runs 30 frames later, after this one has returned, so it carries its
         // own pointer to the component.
         Recorder* owner = &o;
         // Half a second is frame 30, between the repeats at 15 and 45, so exactly one repeat has
         // run when the owner is destroyed.
         o.Invoke([&r, owner] { r.engine.Destroy(&owner->viewObject()); }, 0.5f);
     },
     {15}},
    {"OwnersSceneUnloaded",
     1.0f, true, 0.25f,
     [](EngineRig& r, Recorder&, InvokeHandle&) { r.engine.LoadScene("Empty"); },
     {}},
    {"CancelledByItsHandle", 1.0f, false, 0.25f, [](EngineRig&, Recorder&, InvokeHandle& h) { h.Cancel(); }, {}},
    {"CancelledByItsOwner", 1.0f, true, 0.25f, [](EngineRig&, Recorder& o, InvokeHandle&) { o.CancelInvokes(); }, {}},
    {"CancelledAfterTheFirstRepeat",
     1.0f, true, 0.25f,
     [](EngineRig&, Recorder& o, InvokeHandle& h) { o.Invoke([&h] { h.Cancel(); }, 0.5f); },
     {15}},
    {"NotCancelledByAnotherOwner",
     1.0f, false, 0.25f,
     [](EngineRig& r, Recorder&, InvokeHandle&) { r.engine.FindByPath("Elsewhere")->components()[0]->CancelInvokes(); },
     {15}},
};

class DelayedCalls : public EngineTableTest<CallCase> {};

TEST_P(DelayedCalls, CountGameTimeUntilTheirOwnerIsDestroyedOrTheyAreCancelled) {
    const CallCase& c = GetParam();
    engine.RegisterScene("Empty", [] {});
    engine.SetTimeScale(c.timeScale);
    Recorder& owner = Record(engine.CreateRoot("Parent").AddChild("Owner"), "Owner");
    RecordedRoot("Elsewhere");
    Step(1);
    // Scheduling happens between frames, so the first frame run afterwards counts as 1.
    const int64_t base = static_cast<int64_t>(engine.frameCount());
    std::vector<int> ran;
    auto call = [&] { ran.push_back(static_cast<int>(static_cast<int64_t>(engine.frameCount()) - base)); };
    InvokeHandle handle = c.repeating ? owner.InvokeRepeating(call, c.delay, 0.5f) : owner.Invoke(call, c.delay);
    // Holds for the rows at scale zero too: a call that time does not bring nearer is still
    // pending.
    EXPECT_TRUE(handle.IsPending());
    c.then(*this, owner, handle);
    Step(80);
    // Compares the whole list, so a late, missing or additional call fails the row.
    EXPECT_EQ(ran, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Routines, DelayedCalls, testing::ValuesIn(kCallCases), CaseName());

}  // namespace
}  // namespace plat::enginetest

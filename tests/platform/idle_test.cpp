// Idle frames (nothing new to draw, nothing waiting for the next frame), sleeping until the next
// timed wait, and the clocks the game reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace plat::enginetest {
namespace {

using enginetest::operator<<;

Routine RecolourAtTheEndOfTheFrame(Image* image) {
    // Resumes after the frame has been drawn, so the new colour can only appear in the following
    // frame.
    co_await WaitForEndOfFrame();
    image->SetColor(Color::Hex(0x0000ff));
}

// A canvas with two pictures, drawn once and then at rest.
struct RestingRig : EngineRig {
    RestingRig() {
        canvas = &engine.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        first = &canvas->AddChild("First").AddComponent<Image>();
        second = &canvas->AddChild("Second").AddComponent<Image>();
        // A root outside the canvas, used to start routines and delayed calls without touching
        // what is drawn.
        owner = &RecordedRoot("Owner");
    }
    // Runs frames until they are idle (at most a few).
    void Settle() {
        // The first step is unconditional, because last may still describe a frame from before the
        // latest change.
        Step(1);
        for (int i = 0; i < 5 && !last.idle; ++i) Step(1);
        ASSERT_TRUE(last.idle) << "the scene does not come to rest";
    }

    ViewObject* canvas = nullptr;
    Image* first = nullptr;
    Image* second = nullptr;
    Recorder* owner = nullptr;
    bool spare = false;  // for a second wait
};

class IdleTest : public ::testing::Test, protected RestingRig {};

TEST_F(IdleTest, ASceneAtRestDrawsNoFramesWhileTheClockGoesOn) {
    Step(1);
    EXPECT_TRUE(last.drew) << "the first frame draws";
    EXPECT_FALSE(last.idle);
    const uint64_t drawn = engine.framesDrawn();
    // From one frame's length up to an hour: however long the sleep, an idle frame must not draw,
    // and with no timed wait it has no time to wake at.
    for (double seconds : {kFrame, 1.0, 30.0, 3600.0}) {
        Step(1, seconds);
        EXPECT_TRUE(last.idle) << seconds;
        EXPECT_FALSE(last.drew) << seconds;
        EXPECT_EQ(last.wakeInSeconds, kNever) << "nothing is timed";
    }
    EXPECT_EQ(engine.framesDrawn(), drawn);
}

// ---------------------------------------------------------------- what draws again

struct ChangeCase {
    std::string label;
    std::function<void(RestingRig&)> change;
};

// The last two changes arrive through the owner. The delayed call lands before the draw of its
// frame and the routine after it, so the second shows one frame later; either way a single draw is
// due.
const ChangeCase kChanges[] = {
    {"Colour", [](RestingRig& r) { r.first->SetColor(Color::Hex(0xff8800)); }},
    {"Hidden", [](RestingRig& r) { r.first->viewObject().SetActive(false); }},
    {"Moved", [](RestingRig& r) { r.first->rect().SetAnchoredPosition({40, 40}); }},
    {"Resized", [](RestingRig& r) { r.first->rect().SetSizeDelta({10, 10}); }},
    {"Turned", [](RestingRig& r) { r.first->rect().SetRotation(15); }},
    {"Reordered", [](RestingRig& r) { r.first->viewObject().SetAsLastSibling(); }},
    {"ChildAdded", [](RestingRig& r) { r.canvas->AddChild("Third").AddComponent<Image>(); }},
    {"Destroyed", [](RestingRig& r) { r.engine.Destroy(&r.second->viewObject()); }},
    {"CanvasResorted", [](RestingRig& r) { r.canvas->GetComponent<Canvas>()->SetSortingOrder(3); }},
    {"ScreenResized", [](RestingRig& r) { r.engine.SetScreenSize(720, 1280); }},
    {"ChangedByADelayedCall", [](RestingRig& r) { r.owner->Invoke([&r] { r.first->SetColor(Color::Hex(0x00ff00)); }, 0.0f); }},
    {"ChangedAtTheEndOfAFrame", [](RestingRig& r) { r.owner->StartRoutine(RecolourAtTheEndOfTheFrame(r.second)); }},
};

class WhatDrawsAgain : public ::testing::TestWithParam<ChangeCase>, protected RestingRig {};

TEST_P(WhatDrawsAgain, AChangeDrawsOneFrameAndTheSceneComesToRestAgain) {
    Settle();
    const uint64_t drawn = engine.framesDrawn();
    GetParam().change(*this);
    // More frames than one change needs, which leaves room for the late ones and would expose a
    // second, needless draw.
    Step(4);
    EXPECT_EQ(engine.framesDrawn(), drawn + 1);
    EXPECT_TRUE(last.idle);
}

INSTANTIATE_TEST_SUITE_P(Idle, WhatDrawsAgain, testing::ValuesIn(kChanges), CaseName());

// ---------------------------------------------------------------- what keeps the loop awake

Routine EveryFrame() {
    for (;;) co_await NextFrame();
}

// No event announces that a condition has become true, so it has to be checked again in every
// frame, and the loop cannot sleep meanwhile.
Routine UntilNever() { co_await WaitUntil([] { return false; }); }

Routine EveryEndOfFrame() {
    for (;;) co_await WaitForEndOfFrame();
}

struct AwakeCase {
    std::string label;
    std::function<void(RestingRig&)> start;
};

// Each entry needs the coming frame again and again. The component asks anew from every tick,
// while the routines do it by waiting once more or by a condition that is never met.
const AwakeCase kAwakeCases[] = {
    {"ARoutineWaitingForTheNextFrame", [](RestingRig& r) { r.owner->StartRoutine(EveryFrame()); }},
    {"ARoutineWaitingForACondition", [](RestingRig& r) { r.owner->StartRoutine(UntilNever()); }},
    {"ARoutineWaitingForEveryEndOfFrame", [](RestingRig& r) { r.owner->StartRoutine(EveryEndOfFrame()); }},
    {"AComponentKeepingItAwake", [](RestingRig& r) { r.owner->Then(Hook::Frame, [&r] { r.engine.KeepAwake(); }); }},
};

class WhatKeepsTheLoopAwake : public ::testing::TestWithParam<AwakeCase>, protected RestingRig {};

TEST_P(WhatKeepsTheLoopAwake, FramesAreNotIdleThoughNothingIsDrawn) {
    Settle();
    const uint64_t drawn = engine.framesDrawn();
    GetParam().start(*this);
    for (int i = 0; i < 3; ++i) {
        Step(1);
        EXPECT_FALSE(last.idle) << "frame " << i;
        // Zero means that the next frame is wanted at once, in contrast to a timed wait or kNever.
        EXPECT_EQ(last.wakeInSeconds, 0.0);
    }
    EXPECT_EQ(engine.framesDrawn(), drawn) << "nothing new to draw";
}

INSTANTIATE_TEST_SUITE_P(Idle, WhatKeepsTheLoopAwake, testing::ValuesIn(kAwakeCases), CaseName());

// ---------------------------------------------------------------- sleeping until the next wait

Routine GameSecondsThen(float seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

Routine RealSecondsThen(float seconds, bool* done) {
    co_await WaitForRealSeconds(seconds);
    *done = true;
}

struct SleepCase {
    std::string label;
    float timeScale;
    std::function<void(RestingRig&, bool* done)> start;
    double wake;  // after the one frame of 1/60 s that follows the start
};

const SleepCase kSleepCases[] = {
    {"GameSeconds", 1.0f, [](RestingRig& r, bool* d) { r.owner->StartRoutine(GameSecondsThen(2.0f, d)); },
     2.0 - kFrame},
    {"GameSecondsAtHalfSpeed", 0.5f, [](RestingRig& r, bool* d) { r.owner->StartRoutine(GameSecondsThen(2.0f, d)); },
     4.0 - kFrame},
    {"GameSecondsAtScaleZero", 0.0f, [](RestingRig& r, bool* d) { r.owner->StartRoutine(GameSecondsThen(2.0f, d)); },
     kNever},
    {"RealSeconds", 1.0f, [](RestingRig& r, bool* d) { r.owner->StartRoutine(RealSecondsThen(2.0f, d)); },
     2.0 - kFrame},
    {"RealSecondsAtScaleZero", 0.0f, [](RestingRig& r, bool* d) { r.owner->StartRoutine(RealSecondsThen(2.0f, d)); },
     2.0 - kFrame},
    {"DelayedCall", 1.0f, [](RestingRig& r, bool* d) { r.owner->Invoke([d] { *d = true; }, 2.0f); }, 2.0 - kFrame},
    {"DelayedCallAtScaleZero", 0.0f, [](RestingRig& r, bool* d) { r.owner->Invoke([d] { *d = true; }, 2.0f); },
     kNever},
    {"RepeatingCall", 1.0f,
     [](RestingRig& r, bool* d) { r.owner->InvokeRepeating([d] { *d = true; }, 2.0f, 0.5f); }, 2.0 - kFrame},
    {"TheSoonerOfTwo", 1.0f,
     [](RestingRig& r, bool* d) {
         // The longer wait sets spare rather than done, so done proves that the sooner one has
         // ended.
         r.owner->StartRoutine(GameSecondsThen(5.0f, &r.spare));
         r.owner->StartRoutine(RealSecondsThen(2.0f, d));
     },
     2.0 - kFrame},
    {"ACancelledCall", 1.0f, [](RestingRig& r, bool* d) { r.owner->Invoke([d] { *d = true; }, 2.0f).Cancel(); },
     kNever},
};

class SleepingUntilTheNextWait : public ::testing::TestWithParam<SleepCase>, protected RestingRig {};

TEST_P(SleepingUntilTheNextWait, TheIdleFrameSaysWhenToWakeAndTheWaitEndsOnTimeAfterTheSleep) {
    const SleepCase& c = GetParam();
    // Set before settling, so the whole wait runs at one scale.
    engine.SetTimeScale(c.timeScale);
    Settle();
    const uint64_t drawn = engine.framesDrawn();
    bool done = false;
    c.start(*this, &done);
    Step(1);
    ASSERT_TRUE(last.idle);
    if (c.wake == kNever) {
        EXPECT_EQ(last.wakeInSeconds, kNever);
        // Goes beyond the reported value: even a very long sleep must not end a wait at scale zero
        // or revive a cancelled call.
        Step(1, 1000.0);
        EXPECT_FALSE(done);
        return;
    }
    EXPECT_NEAR(last.wakeInSeconds, c.wake, 1e-6);
    // Two sleeps, each well beyond a frame's cap: half a second short, then the rest.
    Step(1, last.wakeInSeconds - 0.5);
    EXPECT_FALSE(done);
    ASSERT_TRUE(last.idle);
    EXPECT_NEAR(last.wakeInSeconds, 0.5, 1e-6);
    // Sleeping exactly the reported time must finish the wait in this frame, not in the one after.
    Step(1, last.wakeInSeconds);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine.framesDrawn(), drawn) << "waking draws nothing when nothing changed";
}

INSTANTIATE_TEST_SUITE_P(Idle, SleepingUntilTheNextWait, testing::ValuesIn(kSleepCases), CaseName());

// ---------------------------------------------------------------- the clocks

struct ScaleCase {
    std::string label;
    float timeScale;
};

const ScaleCase kScales[] = {{"Normal", 1.0f}, {"Half", 0.5f}, {"Double", 2.0f}, {"Paused", 0.0f}};

class Clocks : public ::testing::TestWithParam<ScaleCase>, protected EngineRig {};

TEST_P(Clocks, GameTimeIsRealFrameTimeTimesTheScaleAndRealTimeGoesOn) {
    const float scale = GetParam().timeScale;
    engine.SetTimeScale(scale);
    EXPECT_EQ(engine.timeScale(), scale);
    Step(1);
    // Starting points taken after a first frame, so the checks measure the ten frames alone. At
    // half speed these add about 0.083 s of game time and 0.167 s of real time.
    const double time0 = engine.time(), real0 = engine.realTime();
    Step(10);
    EXPECT_NEAR(engine.deltaTime(), kFrame * scale, 1e-6);
    EXPECT_NEAR(engine.realDeltaTime(), kFrame, 1e-6);
    EXPECT_NEAR(engine.time() - time0, 10 * kFrame * scale, 1e-9);
    EXPECT_NEAR(engine.realTime() - real0, 10 * kFrame, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Idle, Clocks, testing::ValuesIn(kScales), CaseName());

struct HitchCase {
    std::string label;
    float timeScale;
    bool awake;  // the frame before the hitch was a normal, awake frame (else idle)
    // Game time expected to pass in the 1.5 s frame.
    double gameDelta;
};

// The cap applies to the real time before scaling, so half speed gives half the cap. After an idle
// frame the whole 1.5 s counts, which at half speed makes 0.75.
const HitchCase kHitches[] = {
    {"AfterAnAwakeFrame", 1.0f, true, Engine::kMaxFrameSeconds},
    {"AfterAnAwakeFrameAtHalfSpeed", 0.5f, true, Engine::kMaxFrameSeconds * 0.5},
    {"AfterAnIdleFrame", 1.0f, false, 1.5},
    {"AfterAnIdleFrameAtHalfSpeed", 0.5f, false, 0.75},
};

class FrameTimeCap : public ::testing::TestWithParam<HitchCase>, protected RestingRig {};

TEST_P(FrameTimeCap, ANormalFramesTimeIsCappedButTheTimeSleptIsNot) {
    const HitchCase& c = GetParam();
    engine.SetTimeScale(c.timeScale);
    Settle();
    // The endless routine keeps the following frame from being idle. Without it the resting scene
    // goes idle, and the long step counts as sleep.
    if (c.awake) owner->StartRoutine(EveryFrame());
    Step(1);
    // Confirms the starting state, since the kind of frame before the long step decides whether
    // its time is capped.
    ASSERT_EQ(last.idle, !c.awake);
    const double real0 = engine.realTime(), time0 = engine.time();
    Step(1, 1.5);
    EXPECT_NEAR(engine.deltaTime(), c.gameDelta, 1e-6);
    EXPECT_NEAR(engine.time() - time0, c.gameDelta, 1e-6);
    EXPECT_NEAR(engine.realDeltaTime(), 1.5, 1e-6) << "real time is never capped";
    EXPECT_NEAR(engine.realTime() - real0, 1.5, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Idle, FrameTimeCap, testing::ValuesIn(kHitches), CaseName());

}  // namespace
}  // namespace plat::enginetest

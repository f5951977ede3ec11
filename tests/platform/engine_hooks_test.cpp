// The hooks a component gets, their order, and the order of one frame's phases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace plat::enginetest {
namespace {

using enginetest::operator<<;

// ---------------------------------------------------------------- hook journals

struct JournalCase {
    std::string label;
    std::function<void(EngineRig&)> arrange;  // before two settling frames
    std::function<void(EngineRig&)> act;      // steps frames itself
    // Matched against the whole journal, so an extra hook fails the case as surely as a missing
    // one. What arrange and the settling frames recorded has been taken out by then.
    Journal expected;
};

// A template: "P" with a child "Q", both recording their ticks.
ViewTemplate PairTemplate(EngineRig& r) {
    // The returned template holds a reference to the rig, so it must not be used once its rig is
    // gone.
    return [&r](ViewObject& root) {
        r.Record(root, "P", true);
        r.Record(root.AddChild("Q"), "Q", true);
    };
}

// For paths that must exist, since the result is dereferenced. Hidden objects have to be found
// too: several cases look up an object again after SetActive(false) in order to show it.
ViewObject& Find(EngineRig& r, const std::string& path) {
    ViewObject* o = r.engine.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

// A visible component made in arrange has had its Created, Enabled and FirstRun by the time the
// journal is emptied, so its expected list starts with what act causes. Components that stay
// hidden through arrange still have those hooks ahead of them.
const JournalCase kJournalCases[] = {
    {"SceneLoad",
     [](EngineRig& r) {
         // Registering only stores the builder. A and B are made when the scene loads, which is
         // why their Created hooks still show up in the expected list.
         r.engine.RegisterScene("Level", [&r] {
             ViewObject& a = r.engine.CreateRoot("A");
             r.Record(a, "A", true);
             r.Record(a.AddChild("B"), "B", true);
         });
     },
     [](EngineRig& r) {
         // The load is only requested here. The first frame builds the scene at its end, giving
         // Created and Enabled; the second gives FirstRun and the tick. That is why two steps
         // yield a single Frame line per component.
         r.engine.LoadScene("Level");
         r.Step(2);
     },
     {"A:Created", "A:Enabled", "B:Created", "B:Enabled", "A:FirstRun", "B:FirstRun", "A:Frame", "B:Frame"}},
    // A builder that makes its roots both ways: their hooks come in the order they were made,
    // once the scene is built.
    {"SceneLoadWithAnInstantiatedRoot",
     [](EngineRig& r) {
         r.engine.RegisterScene("Level", [&r] {
             r.RecordedRoot("A");
             r.engine.Instantiate([&r](ViewObject& root) { r.Record(root, "P"); }, nullptr, "P");
             r.RecordedRoot("C");
         });
     },
     [](EngineRig& r) {
         r.engine.LoadScene("Level");
         // One frame is enough to build the scene but leaves the first runs for the next one, so
         // the list ends with Enabled.
         r.Step(1);
     },
     {"A:Created", "A:Enabled", "P:Created", "P:Enabled", "C:Created", "C:Enabled"}},
    {"Instantiation",
     [](EngineRig& r) { r.engine.CreateRoot("Holder"); },
     [](EngineRig& r) {
         // Created and Enabled come as a pair per object, parent before child. The next frame then
         // finishes the first runs of both P and Q before either ticks, and the second frame adds
         // just the ticks.
         r.engine.Instantiate(PairTemplate(r), &Find(r, "Holder"));
         r.Step(2);
     },
     {"P:Created", "P:Enabled", "Q:Created", "Q:Enabled", "P:FirstRun", "Q:FirstRun", "P:Frame", "Q:Frame", "P:Frame",
      "Q:Frame"}},
    {"InstantiationAsRoot",
     [](EngineRig&) {},
     [](EngineRig& r) {
         // A null parent makes the copy a root, and the hooks keep the same order as under a
         // parent.
         r.engine.Instantiate(PairTemplate(r), nullptr);
         r.Step(1);
     },
     {"P:Created", "P:Enabled", "Q:Created", "Q:Enabled", "P:FirstRun", "Q:FirstRun", "P:Frame", "Q:Frame"}},
    {"InstantiationUnderHiddenParentWaitsForShowing",
     [](EngineRig& r) { r.engine.CreateRoot("Holder").SetActive(false); },
     [](EngineRig& r) {
         // While Holder is hidden the copy exists but gets no hook, not even Created.
         r.engine.Instantiate(PairTemplate(r), &Find(r, "Holder"));
         r.Step(2);
         // A divider in the journal: anything recorded too early would stand before it and fail
         // the comparison.
         r.journal.push_back("--shown--");
         Find(r, "Holder").SetActive(true);
         r.Step(1);
     },
     {"--shown--", "P:Created", "P:Enabled", "Q:Created", "Q:Enabled", "P:FirstRun", "Q:FirstRun", "P:Frame",
      "Q:Frame"}},
    {"AddedToLiveObject",
     [](EngineRig& r) { r.engine.CreateRoot("A"); },
     [](EngineRig& r) {
         // A is past its own first run, yet a component added now still gets the full sequence of
         // its own, starting with Created.
         r.Record(Find(r, "A"), "C", true);
         r.Step(1);
     },
     {"C:Created", "C:Enabled", "C:FirstRun", "C:Frame"}},
    {"HideThenShow",
     [](EngineRig& r) { r.RecordedRoot("A", true); },
     [](EngineRig& r) {
         // The two hidden frames bring no ticks. Showing A again repeats Enabled but neither
         // Created nor FirstRun, and the tick comes in the same frame as the showing.
         Find(r, "A").SetActive(false);
         r.Step(2);
         Find(r, "A").SetActive(true);
         r.Step(1);
     },
     {"A:Disabled", "A:Enabled", "A:Frame"}},
    {"ParentHiddenThenShown",
     [](EngineRig& r) { r.Record(r.engine.CreateRoot("P").AddChild("C"), "C", true); },
     [](EngineRig& r) {
         // P has no recorder of its own; the case checks that hiding it disables the component on
         // its child.
         Find(r, "P").SetActive(false);
         r.Step(2);
         Find(r, "P").SetActive(true);
         r.Step(1);
     },
     {"C:Disabled", "C:Enabled", "C:Frame"}},
    {"ChildHiddenItselfStaysHiddenWhenParentIsShown",
     [](EngineRig& r) {
         ViewObject& c = r.engine.CreateRoot("P").AddChild("C");
         r.Record(c, "C", true);
         // C is switched off by its own flag. Toggling the parent leaves that flag alone, so C
         // stays inactive and the journal stays empty.
         c.SetActive(false);
     },
     [](EngineRig& r) {
         Find(r, "P").SetActive(false);
         Find(r, "P").SetActive(true);
         r.Step(1);
     },
     {}},
    {"FirstShownLater",
     [](EngineRig& r) {
         ViewObject& a = r.engine.CreateRoot("A");
         // Hidden before the recorder is added, so even Created is held back until A is first
         // shown. Adding the recorder first would let Created and Enabled run in arrange.
         a.SetActive(false);
         r.Record(a, "A", true);
     },
     [](EngineRig& r) {
         r.Step(1);
         Find(r, "A").SetActive(true);
         r.Step(1);
     },
     {"A:Created", "A:Enabled", "A:FirstRun", "A:Frame"}},
    {"HiddenBeforeItsFirstRun",
     [](EngineRig& r) { r.engine.CreateRoot("Holder"); },
     [](EngineRig& r) {
         ViewObject& p = r.engine.Instantiate(PairTemplate(r), &Find(r, "Holder"));
         // P and Q have been created and enabled but have not had a first run. That run is kept
         // for later: after the showing, Enabled comes a second time, Created does not, and
         // FirstRun still precedes the first tick.
         p.SetActive(false);
         r.Step(2);
         p.SetActive(true);
         r.Step(1);
     },
     {"P:Created", "P:Enabled", "Q:Created", "Q:Enabled", "P:Disabled", "Q:Disabled", "P:Enabled", "Q:Enabled",
      "P:FirstRun", "Q:FirstRun", "P:Frame", "Q:Frame"}},
    {"Destroy",
     [](EngineRig& r) { r.RecordedRoot("A", true); },
     [](EngineRig& r) {
         // Destroy only files a request. A ticks once more in the next frame and goes at its end,
         // so the second step adds nothing.
         r.engine.Destroy(&Find(r, "A"));
         r.journal.push_back("--requested--");
         r.Step(2);
     },
     {"--requested--", "A:Frame", "A:Disabled", "A:Destroyed"}},
    {"DestroyWhileHidden",
     [](EngineRig& r) { r.RecordedRoot("A", true); },
     [](EngineRig& r) {
         // Hiding has already sent Disabled, so the destroy must add Destroyed alone.
         Find(r, "A").SetActive(false);
         r.engine.Destroy(&Find(r, "A"));
         r.Step(2);
     },
     {"A:Disabled", "A:Destroyed"}},
    {"DestroyNeverShown",
     [](EngineRig& r) {
         // Destroyed is owed only to a component that had Created. This one was never active, so
         // it goes without any hook.
         ViewObject& a = r.engine.CreateRoot("A");
         a.SetActive(false);
         r.Record(a, "A", true);
     },
     [](EngineRig& r) {
         r.engine.Destroy(&Find(r, "A"));
         r.Step(2);
     },
     {}},
    {"DestroyRequestedTwice",
     [](EngineRig& r) { r.RecordedRoot("A"); },
     [](EngineRig& r) {
         // The pointer stays usable for the second request because the object lives until the end
         // of the frame. Two requests must still give one Disabled and one Destroyed.
         ViewObject* a = &Find(r, "A");
         r.engine.Destroy(a);
         r.engine.Destroy(a);
         r.Step(2);
     },
     {"A:Disabled", "A:Destroyed"}},
    {"TicksAtTimeScaleZero",
     [](EngineRig& r) { r.RecordedRoot("A", true); },
     [](EngineRig& r) {
         // Scale zero stops game time, not frames: three steps give three ticks.
         r.engine.SetTimeScale(0.0f);
         r.Step(3);
     },
     {"A:Frame", "A:Frame", "A:Frame"}},
};

class HookJournal : public EngineTableTest<JournalCase> {};

// The fixture is itself the rig that arrange and act work on. Take() must come after the settling
// frames and before act, or the expected lists would also have to hold the hooks of the setup.
TEST_P(HookJournal, HooksComeInOrder) {
    const JournalCase& c = GetParam();
    c.arrange(*this);
    Step(2);
    Take();
    c.act(*this);
    EXPECT_EQ(journal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Engine, HookJournal, testing::ValuesIn(kJournalCases), CaseName());

// ---------------------------------------------------------------- launch and app pause

TEST_F(EngineTest, TheAppReportsResumedOnceAtLaunchAfterTheFirstRunHooks) {
    RecordedRoot("A", true);
    ViewObject& hidden = engine.CreateRoot("H");
    hidden.SetActive(false);
    Record(hidden, "H");
    Step(3);
    // AppResumed appears once, between the first run and the first tick, and later frames do not
    // repeat it. H was hidden before its recorder was added, so it contributes no line at all.
    EXPECT_EQ(journal, (Journal{"A:Created", "A:Enabled", "A:FirstRun", "A:AppResumed", "A:Frame", "A:Frame", "A:Frame"}));
}

TEST_F(EngineTest, AppPauseAndResumeReachEveryActiveComponentInTheNextFrameBeforeTicks) {
    RecordedRoot("A", true);
    ViewObject& hidden = engine.CreateRoot("H");
    // Recorded while still visible and hidden afterwards, so H has been created already. Its
    // silence below therefore comes from being inactive, not from missing its Created hook.
    Record(hidden, "H");
    hidden.SetActive(false);
    Step(2);
    Record(engine.CreateRoot("Fresh"), "Fresh");  // enabled, its first run still to come
    Take();

    // Posting only queues the notice; the components hear of it inside the next frame.
    engine.PostAppPause(true);
    EXPECT_TRUE(journal.empty());
    Step(1);
    // A paused app does not stop ticks by itself: the frame that delivers the notice still ticks A
    // after it.
    EXPECT_EQ(Of("A"), (Journal{"A:AppPaused", "A:Frame"}));
    EXPECT_EQ(Of("Fresh"), (Journal{"Fresh:FirstRun", "Fresh:AppPaused"}));
    EXPECT_EQ(Of("H"), Journal{});

    Take();
    engine.PostAppPause(false);
    Step(1);
    EXPECT_EQ(journal, (Journal{"A:AppResumed", "Fresh:AppResumed", "A:Frame"}));
}

// First-run hooks come before the input events of their frame: they must not see the previous
// frame's key and press again.
TEST_F(EngineTest, FirstRunHooksDoNotSeeThePreviousFramesInputAgain) {
    constexpr int32_t kKey = 'k';
    engine.SetScreenSize(1080, 1920);
    Recorder& watcher = RecordedRoot("Watcher");
    Step(2);
    // The control half of the test: the key must really reach a tick in its own frame, otherwise
    // not seeing it a frame later would prove nothing.
    bool keySeenInTick = false;
    watcher.Then(Hook::Frame, [&] { keySeenInTick = keySeenInTick || engine.input().GetKeyDown(kKey); });
    engine.input().PushKeyDown(kKey);
    engine.input().PushPointer(PointerAction::Press, {10, 10});
    Step(1);
    ASSERT_TRUE(keySeenInTick);

    // Both start as true so that the test also fails if the first-run hook never runs.
    bool keySeen = true, pressSeen = true;
    Recorder& fresh = RecordedRoot("Fresh");
    fresh.Then(Hook::FirstRun, [&] {
        keySeen = engine.input().GetKeyDown(kKey);
        pressSeen = engine.input().pointerPressedThisFrame();
    });
    Step(1);
    EXPECT_FALSE(keySeen) << "the key went down a frame earlier";
    EXPECT_FALSE(pressSeen) << "the press came a frame earlier";
}

// ---------------------------------------------------------------- destroys and handles

TEST_F(EngineTest, DestroyingAParentDestroysItsChildrenAtTheEndOfTheFrame) {
    Recorder& p = RecordedRoot("P");
    ViewObject& c = p.viewObject().AddChild("C");
    Record(c, "C");
    ViewObject& g = c.AddChild("G");
    Recorder& gRec = Record(g, "G");
    Recorder& watcher = RecordedRoot("Watcher");
    Step(2);
    Take();

    // Handles to all three levels and to a component, so the checks cover what goes along with P
    // as well as P itself.
    Handle<ViewObject> hp(&p.viewObject()), hc(&c), hg(&g);
    Handle<Recorder> hgRec(&gRec);
    engine.Destroy(&p.viewObject());
    EXPECT_TRUE(hp && hc && hg && hgRec) << "handles resolve until the end of the frame";

    bool resolvedLateInFrame = false;
    // A call with zero delay runs after the ticks and before the destroys of the same frame. The
    // watcher is a root of its own, so destroying P does not take the call with it.
    watcher.Invoke([&] { resolvedLateInFrame = hp && hc && hg && hgRec; }, 0.0f);
    Step(1);
    EXPECT_TRUE(resolvedLateInFrame);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hgRec);
    EXPECT_EQ(hg.get(), nullptr);
    EXPECT_EQ(engine.FindByPath("P"), nullptr);
    for (const char* name : {"P", "C", "G"}) {
        // Each object's lines are compared on their own, so the order between P, C and G is left
        // open.
        EXPECT_EQ(Of(name), (Journal{std::string(name) + ":Disabled", std::string(name) + ":Destroyed"})) << name;
    }
}

TEST_F(EngineTest, ADestroyRequestedInADestroyedHookTakesEffectInTheSamePass) {
    Recorder& a = RecordedRoot("A");
    RecordedRoot("B");
    // B is looked up when the hook runs, in the middle of the destroy pass. The pass has to pick
    // up requests added while it is under way, or B would outlive the single step below.
    a.Then(Hook::Destroyed, [this] { engine.Destroy(engine.FindByPath("B")); });
    Step(2);
    Take();
    engine.Destroy(&a.viewObject());
    Step(1);
    EXPECT_EQ(journal, (Journal{"A:Disabled", "A:Destroyed", "B:Disabled", "B:Destroyed"}));
    EXPECT_TRUE(engine.roots().empty());
}

// ---------------------------------------------------------------- a duplicate single instance

// "Music" keeps one instance alive across scenes: a later copy destroys itself when created.
struct DuplicateCase {
    std::string label;
    std::function<void(EngineRig&, const ViewTemplate&)> makeSecond;  // steps frames itself
};

const DuplicateCase kDuplicateCases[] = {
    {"SceneReload",
     [](EngineRig& r, const ViewTemplate&) {
         // The scene is registered as "Home". The load has to find it despite the different case,
         // since the test requires a second copy to be made.
         r.engine.LoadScene("home");
         r.Step(3);
     }},
    {"InstantiatedBetweenFrames",
     [](EngineRig& r, const ViewTemplate& music) {
         r.engine.Instantiate(music, nullptr, "Music");
         r.Step(3);
     }},
    {"InstantiatedDuringAFrameTick",
     [](EngineRig& r, const ViewTemplate& music) {
         Recorder& spawner = r.RecordedRoot("Spawner");
         auto done = std::make_shared<bool>(false);
         spawner.Then(Hook::Frame, [&r, &music, done] {
             // The hook runs in each of the three frames, so the flag limits it to one copy. It is
             // shared because the hook outlives this function's locals.
             if (*done) return;
             *done = true;
             r.engine.Instantiate(music, nullptr, "Music");
         });
         r.Step(3);
     }},
};

class DuplicateSingleInstance : public EngineTableTest<DuplicateCase> {};

TEST_P(DuplicateSingleInstance, FinishesItsCreatedHookGoesAndNeverFirstRuns) {
    // Counts the runs of the template and numbers the recorders, so Music1 and Music2 can be told
    // apart although both roots are named "Music".
    int made = 0;
    Recorder* keeper = nullptr;
    ViewTemplate music = [&](ViewObject& root) {
        Recorder& self = Record(root, "Music" + std::to_string(++made), true);
        // The hook gets its own copy of this pointer because Created can run after the template
        // has returned, as it does for roots made by a scene builder.
        Recorder* me = &self;
        self.Then(Hook::Created, [&, me] {
            // The first copy finds no keeper and becomes it. The second finds Music1, asks for its
            // own destruction and then writes a note, which shows that a hook runs on to its end
            // after Destroy.
            if (keeper && keeper != me) {
                engine.Destroy(&me->viewObject());
                me->Note("CreatedHookFinished");
                return;
            }
            keeper = me;
            // Without this the reload would destroy Music1 along with the old scene, and keeper
            // would point at an object that is gone.
            engine.DontDestroyOnLoad(me->viewObject());
        });
    };
    engine.RegisterScene("Home", [&] { engine.Instantiate(music, nullptr, "Music"); });
    engine.LoadSceneNow("Home");
    Step(2);
    ASSERT_EQ(made, 1);
    Take();

    GetParam().makeSecond(*this, music);
    ASSERT_EQ(made, 2);
    Journal second = Of("Music2");
    // Checked first, since the lines below read the front, the second and the last entry. Enabled
    // or Disabled lines in between are neither demanded nor forbidden.
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second.front(), "Music2:Created");
    EXPECT_EQ(second[1], "Music2:CreatedHookFinished");
    EXPECT_EQ(second.back(), "Music2:Destroyed");
    for (const auto& line : second) {
        EXPECT_NE(line, "Music2:FirstRun");
        EXPECT_NE(line, "Music2:Frame");
    }
    // One tick for each of the three frames stepped by makeSecond, and nothing else.
    EXPECT_EQ(Of("Music1"), (Journal{"Music1:Frame", "Music1:Frame", "Music1:Frame"})) << "the kept one gets no new hooks";
    int musicRoots = 0;
    for (auto& root : engine.roots()) musicRoots += root->name() == "Music";
    EXPECT_EQ(musicRoots, 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, DuplicateSingleInstance, testing::ValuesIn(kDuplicateCases), CaseName());

// ---------------------------------------------------------------- one frame's phases

Routine NextFrameThenEndOfFrame(Journal* journal, const Engine* engine, uint64_t* drawnAtEnd) {
    // When started between frames, this wait ends in the very next frame, after the ticks. The
    // wait for the end of the frame then finishes in that same frame, once it has been drawn.
    co_await NextFrame();
    journal->push_back("Routine:NextFrame");
    co_await WaitForEndOfFrame();
    *drawnAtEnd = engine->framesDrawn();
    journal->push_back("Routine:EndOfFrame");
}

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
    constexpr int32_t kKey = 'k';
    engine.SetScreenSize(1080, 1920);
    engine.RegisterScene("Next", [this] { Record(engine.CreateRoot("S"), "S"); });
    engine.AddSceneLoadedHandler(nullptr, [this](const std::string& name) { journal.push_back("Handler:Loaded " + name); });

    ViewObject& keep = engine.CreateRoot("Keep");
    keep.AddComponent<Canvas>();
    // Keep carries the button and the ticker through the scene change, so T can still tick in the
    // frame after the load.
    engine.DontDestroyOnLoad(keep);
    ViewObject& button = keep.AddChild("P");
    button.AddComponent<Image>();
    button.rect().Place({0, 0}, {0, 0}, {100, 100}, {0, 0});
    RecordPointer(button, "P");
    Recorder& ticker = Record(keep.AddChild("T"), "T", true);
    // Adds a line after T:Frame when the key is down, proving that the input events were handled
    // before the ticks.
    ticker.Then(Hook::Frame, [this] {
        if (engine.input().GetKeyDown(kKey)) journal.push_back("T:Key");
    });
    Recorder& doomed = RecordedRoot("D");
    Step(2);

    // Everything below is due in the next frame.
    engine.Instantiate([this](ViewObject& o) { Record(o, "F"); }, &keep, "F");
    // Press and release fall into one frame and on the same spot of the button, so Down, Up and
    // Click are all due together.
    engine.input().PushPointer(PointerAction::Press, {50, 50});
    engine.input().PushPointer(PointerAction::Release, {50, 50});
    engine.input().PushKeyDown(kKey);
    uint64_t drawnAtEnd = 0, drawnAtCall = 0;
    ticker.StartRoutine(NextFrameThenEndOfFrame(&journal, &engine, &drawnAtEnd));
    ticker.Invoke(
        [&] {
            drawnAtCall = engine.framesDrawn();
            journal.push_back("Call:Invoke");
        },
        0.0f);
    engine.Destroy(&doomed.viewObject());
    ASSERT_TRUE(engine.LoadScene("Next"));
    const uint64_t drawnBefore = engine.framesDrawn();
    // Drops the Created and Enabled lines of F, leaving only what the single frame below does.
    Take();

    Step(1);
    // S is built at the end of this frame, after D is gone, and the handler hears of the load only
    // once S has its hooks. The first run of S is left for the next frame.
    EXPECT_EQ(journal, (Journal{"F:FirstRun", "P:Down", "P:Up", "P:Click", "T:Frame", "T:Key", "Routine:NextFrame",
                                "Call:Invoke", "Routine:EndOfFrame", "D:Disabled", "D:Destroyed", "S:Created",
                                "S:Enabled", "Handler:Loaded Next"}));
    EXPECT_EQ(drawnAtCall, drawnBefore) << "delayed calls come before the draw";
    EXPECT_EQ(drawnAtEnd, drawnBefore + 1) << "end-of-frame waits come after the draw";

    Take();
    Step(1);
    EXPECT_EQ(journal, (Journal{"S:FirstRun", "T:Frame"}));
}

}  // namespace
}  // namespace plat::enginetest

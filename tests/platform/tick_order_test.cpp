// Which components get their frame tick, and in what order, in the frames after the tree changes:
// during a tick, in a delayed call after the ticks, or between frames. A tick goes to every
// component active in the hierarchy at the start of the frame's ticks, in tree order (roots in
// order, each object's components before its children), and skips one hidden earlier that frame.
// A sleeping component is passed over until it wakes; woken by an earlier tick, it ticks that frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine_fixture.h"

namespace plat::enginetest {
namespace {

using enginetest::operator<<;

// One row of the table. The change runs once, after the setup frames and before the three recorded
// ones, so whatever it triggers at once stands in the journal ahead of the first frame's ticks.
struct TickCase {
    std::string label;
    // Changes the tree "R" (children "X", "Y", "Z", each ticking) by hooks, calls or at once.
    std::function<void(EngineRig&)> change;
    Journal expected;  // the journal of the next three frames, "--" after each
};

// The path is looked up at each call, so a lambda that runs later must name the place the object
// has by then.
ViewObject& Obj(EngineRig& r, const std::string& path) {
    ViewObject* o = r.engine.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

// For objects that were given a Recorder, since the pointer is dereferenced; H and Holder below
// have none.
Recorder& Rec(EngineRig& r, const std::string& path) { return *Obj(r, path).GetComponent<Recorder>(); }

// `action` runs in X's next frame tick, once.
void InXsTick(EngineRig& r, std::function<void()> action) {
    Recorder& x = Rec(r, "R/X");
    // The hook first swaps itself for an empty one, so the action runs in one tick and is not
    // repeated in the second and third recorded frames.
    x.Then(Hook::Frame, [&x, action] {
        x.Then(Hook::Frame, [] {});
        action();
    });
}

// `action` runs in the next frame's delayed calls, after the ticks.
void AfterTheTicks(EngineRig& r, std::function<void()> action) { Rec(r, "R").Invoke(std::move(action), 0.0f); }

// Each "--" closes a frame. A reorder made between frames already shows in the first group; one
// made in X's tick leaves that frame at X, Y, Z and shows from the second group on.
const TickCase kTickCases[] = {
    {"Unchanged", [](EngineRig&) {}, {"X:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame", "Y:Frame", "Z:Frame", "--",
                                       "X:Frame", "Y:Frame", "Z:Frame", "--"}},
    {"ReorderedBetweenFrames", [](EngineRig& r) { Obj(r, "R/Z").SetAsFirstSibling(); },
     {"Z:Frame", "X:Frame", "Y:Frame", "--", "Z:Frame", "X:Frame", "Y:Frame", "--", "Z:Frame", "X:Frame", "Y:Frame",
      "--"}},
    {"ReorderedByATickFromTheNextFrame",
     [](EngineRig& r) { InXsTick(r, [&r] { Obj(r, "R/Z").SetAsFirstSibling(); }); },
     {"X:Frame", "Y:Frame", "Z:Frame", "--", "Z:Frame", "X:Frame", "Y:Frame", "--", "Z:Frame", "X:Frame", "Y:Frame",
      "--"}},
    {"ReparentedAfterTheTicks", [](EngineRig& r) { AfterTheTicks(r, [&r] { Obj(r, "R/X").SetParent(&Obj(r, "R/Z")); }); },
     {"X:Frame", "Y:Frame", "Z:Frame", "--", "Y:Frame", "Z:Frame", "X:Frame", "--", "Y:Frame", "Z:Frame", "X:Frame",
      "--"}},
    {"MadeARootByATick", [](EngineRig& r) { InXsTick(r, [&r] { Obj(r, "R/Y").SetParent(nullptr); }); },
     {"X:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame", "Z:Frame", "Y:Frame", "--", "X:Frame", "Z:Frame", "Y:Frame",
      "--"}},
    {"MovedUnderAHiddenObject",
     [](EngineRig& r) {
         ViewObject& hidden = Obj(r, "R").AddChild("H");
         // H is inactive before Y arrives, so the move alone disables Y: Y:Disabled follows the
         // first frame's ticks, and Y is gone from later frames although its own active flag was
         // not touched.
         hidden.SetActive(false);
         AfterTheTicks(r, [&r, &hidden] { Obj(r, "R/Y").SetParent(&hidden); });
     },
     {"X:Frame", "Y:Frame", "Z:Frame", "Y:Disabled", "--", "X:Frame", "Z:Frame", "--", "X:Frame", "Z:Frame", "--"}},
    {"MovedOutOfTheTree",
     [](EngineRig& r) {
         std::shared_ptr<ViewObject> holder = ViewObject::Create("Holder");  // never joins the tree
         // Leaving the tree stops X's ticks without disabling it: no X:Disabled stands before the
         // first Y:Frame.
         Obj(r, "R/X").SetParent(holder.get());
         // The local pointer ends with this lambda; the copy held by the hook keeps Holder alive
         // through the recorded frames.
         Rec(r, "R").Then(Hook::Destroyed, [holder] {});  // kept to the end of the test
     },
     {"Y:Frame", "Z:Frame", "--", "Y:Frame", "Z:Frame", "--", "Y:Frame", "Z:Frame", "--"}},
    {"HiddenByAnEarlierTickIsSkippedThatFrame", [](EngineRig& r) { InXsTick(r, [&r] { Obj(r, "R/Y").SetActive(false); }); },
     {"X:Frame", "Y:Disabled", "Z:Frame", "--", "X:Frame", "Z:Frame", "--", "X:Frame", "Z:Frame", "--"}},
    {"ShownByATickFromTheNextFrame",
     [](EngineRig& r) {
         Obj(r, "R/Y").SetActive(false);
         // Too late for the first frame, whose receivers were settled while Y was hidden:
         // Y:Enabled follows X:Frame, but the first Y:Frame comes a frame later.
         InXsTick(r, [&r] { Obj(r, "R/Y").SetActive(true); });
     },
     {"Y:Disabled", "X:Frame", "Y:Enabled", "Z:Frame", "--", "X:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame",
      "Y:Frame", "Z:Frame", "--"}},
    {"HiddenAndShownAgainAfterTheTicks",
     [](EngineRig& r) {
         // Going off and on within one delayed call costs Y no tick: both events come after
         // Z:Frame, and the next frame reads X, Y, Z as usual.
         AfterTheTicks(r, [&r] {
             Obj(r, "R/Y").SetActive(false);
             Obj(r, "R/Y").SetActive(true);
         });
     },
     {"X:Frame", "Y:Frame", "Z:Frame", "Y:Disabled", "Y:Enabled", "--", "X:Frame", "Y:Frame", "Z:Frame", "--",
      "X:Frame", "Y:Frame", "Z:Frame", "--"}},
    {"ParentHiddenAfterTheTicks", [](EngineRig& r) { AfterTheTicks(r, [&r] { Obj(r, "R").SetActive(false); }); },
     {"X:Frame", "Y:Frame", "Z:Frame", "R:Disabled", "X:Disabled", "Y:Disabled", "Z:Disabled", "--", "--", "--"}},
    {"DestroyedByATickTicksToTheEndOfTheFrame",
     [](EngineRig& r) { InXsTick(r, [&r] { r.engine.Destroy(&Obj(r, "R/Y")); }); },
     {"X:Frame", "Y:Frame", "Z:Frame", "Y:Disabled", "Y:Destroyed", "--", "X:Frame", "Z:Frame", "--", "X:Frame",
      "Z:Frame", "--"}},
    {"AddedByATickTicksAfterItsFirstRun",
     [](EngineRig& r) { InXsTick(r, [&r] { r.Record(Obj(r, "R/Y").AddChild("N"), "N", true); }); },
     {"X:Frame", "N:Created", "N:Enabled", "Y:Frame", "Z:Frame", "--", "N:FirstRun", "X:Frame", "Y:Frame", "N:Frame",
      "Z:Frame", "--", "X:Frame", "Y:Frame", "N:Frame", "Z:Frame", "--"}},
    {"ComponentAddedBetweenFramesTicksAfterTheObjectsOthers",
     [](EngineRig& r) {
         // X2 sits on X itself, so it ticks right after X's first recorder and before Y. Its
         // FirstRun comes before all ticks of the first recorded frame.
         r.Record(Obj(r, "R/X"), "X2", true);
         // As a root of its own, Z comes after everything under R, so it still ticks last.
         Obj(r, "R/Z").SetParent(nullptr);
     },
     {"X2:Created", "X2:Enabled", "X2:FirstRun", "X:Frame", "X2:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame",
      "X2:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame", "X2:Frame", "Y:Frame", "Z:Frame", "--"}},
    {"ANewRootTicksAfterTheOthers",
     [](EngineRig& r) {
         r.RecordedRoot("S", true);
         // Roots tick in order, so Y and Z under R go first, then S, then X as its child.
         Obj(r, "R/X").SetParent(&Obj(r, "S"));
     },
     {"S:Created", "S:Enabled", "S:FirstRun", "Y:Frame", "Z:Frame", "S:Frame", "X:Frame", "--", "Y:Frame", "Z:Frame",
      "S:Frame", "X:Frame", "--", "Y:Frame", "Z:Frame", "S:Frame", "X:Frame", "--"}},
    {"AsleepIsPassedOverThroughTreeChanges",
     [](EngineRig& r) {
         Rec(r, "R/Y").SleepTicks();
         // The reorder changes the tick order while Y sleeps, and must not bring Y back into it.
         AfterTheTicks(r, [&r] { Obj(r, "R/Z").SetAsFirstSibling(); });
     },
     {"X:Frame", "Z:Frame", "--", "Z:Frame", "X:Frame", "--", "Z:Frame", "X:Frame", "--"}},
    {"FallenAsleepInItsOwnTick",
     [](EngineRig& r) { Rec(r, "R/Y").Then(Hook::Frame, [&r] { Rec(r, "R/Y").SleepTicks(); }); },
     {"X:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame", "Z:Frame", "--", "X:Frame", "Z:Frame", "--"}},
    {"WokenByAnEarlierTickTicksThatFrame",
     [](EngineRig& r) {
         Rec(r, "R/Y").SleepTicks();
         // X ticks before Y, so Y is awake when its turn comes and ticks in the same frame. Sleep
         // is judged at the component's turn, unlike being shown, which counts from the start of
         // the ticks.
         InXsTick(r, [&r] { Rec(r, "R/Y").WakeTicks(); });
     },
     {"X:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame", "Y:Frame", "Z:Frame",
      "--"}},
    {"WokenByALaterTickTicksFromTheNextFrame",
     [](EngineRig& r) {
         Rec(r, "R/X").SleepTicks();
         Recorder& z = Rec(r, "R/Z");
         // X's turn has passed when Z wakes it, so the first frame holds just Y and Z. The hook
         // empties itself as in InXsTick.
         z.Then(Hook::Frame, [&r, &z] {
             z.Then(Hook::Frame, [] {});
             Rec(r, "R/X").WakeTicks();
         });
     },
     {"Y:Frame", "Z:Frame", "--", "X:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame", "Y:Frame", "Z:Frame", "--"}},
    {"WokenWhileHiddenTicksWhenShown",
     [](EngineRig& r) {
         Rec(r, "R/Y").SleepTicks();
         Obj(r, "R/Y").SetActive(false);
         // The wake is kept although Y is hidden: once shown after the ticks, Y ticks from the
         // second frame without being woken again.
         Rec(r, "R/Y").WakeTicks();
         AfterTheTicks(r, [&r] { Obj(r, "R/Y").SetActive(true); });
     },
     {"Y:Disabled", "X:Frame", "Z:Frame", "Y:Enabled", "--", "X:Frame", "Y:Frame", "Z:Frame", "--", "X:Frame",
      "Y:Frame", "Z:Frame", "--"}},
};

class TickOrder : public EngineTableTest<TickCase> {};

TEST_P(TickOrder, FollowsTheTreeAsItIsWhenTheTicksStart) {
    ViewObject& root = engine.CreateRoot("R");
    // R's recorder does not ask for ticks, so no R:Frame appears in the journals. It is there for
    // AfterTheTicks, which calls Invoke on it, and to hold Holder.
    Record(root, "R");
    for (const char* name : {"X", "Y", "Z"}) Record(root.AddChild(name), name, true);
    // Lets the Created, Enabled and FirstRun entries of the setup happen before the journal is
    // emptied, so that they do not show up in the expected lists.
    Step(2);
    Take();
    GetParam().change(*this);
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        // Written even when nothing ticked, so a silent frame still counts: hiding R leaves two
        // bare markers at the end.
        journal.push_back("--");
    }
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Engine, TickOrder, testing::ValuesIn(kTickCases), CaseName());

}  // namespace
}  // namespace plat::enginetest

// The pointer: which object gets a press, its release and the click, on screens of any shape; and
// the click actions of buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace plat::enginetest {
namespace {

using enginetest::operator<<;

// A full-size screen, so canvas units are screen pixels.
struct PointerRig : EngineRig {
    // ScreenShapes expects a canvas of 1080 by 1920 units times the scale, so this screen gives a
    // scale of 1 and the tests can give tap points as plain canvas units.
    PointerRig() { engine.SetScreenSize(1080, 1920); }

    // Canvases left at the default order 0 stack by creation, the later one on top, so the order
    // of calls to this helper matters to the tests.
    ViewObject& CanvasRoot(const std::string& name, int sortingOrder = 0) {
        ViewObject& root = engine.CreateRoot(name);
        root.AddComponent<Canvas>(sortingOrder);
        return root;
    }
    // An image placed by its lower left corner in its parent (canvas units).
    ViewObject& Box(ViewObject& parent, const std::string& name, Vec2 corner, Vec2 size) {
        // The box gets a graphic but no handler: it can be hit, yet a press on it has to find its
        // handler further up among its parents.
        ViewObject& box = parent.AddChild(name);
        box.AddComponent<Image>();
        // With both leading points at {0, 0}, the corner counts from the parent's lower left. A
        // size of {200, 200} at {50, 50} therefore covers 50 to 250 both ways.
        box.rect().Place({0, 0}, {0, 0}, size, corner);
        return box;
    }
    // A target needs both halves: the image from Box makes it hittable, and the recorder handles
    // the events, writing them to the journal as "name:Down", "name:Up" and "name:Click".
    ViewObject& Tappable(ViewObject& parent, const std::string& name, Vec2 corner, Vec2 size) {
        ViewObject& box = Box(parent, name, corner, size);
        RecordPointer(box, name);
        return box;
    }
    // Steps after the push so the event is dealt with before the caller sends another or reads the
    // journal.
    void Pointer(PointerAction action, Vec2 at) {
        engine.input().PushPointer(action, at);
        Step(1);
    }
    // Press and release fall in separate frames here; the gesture cases cover both arriving in
    // one.
    void Tap(Vec2 at) {
        Pointer(PointerAction::Press, at);
        Pointer(PointerAction::Release, at);
    }
};

class PointerTest : public ::testing::Test, protected PointerRig {};

// ---------------------------------------------------------------- what is hit

struct HitCase {
    // The table is built before a rig exists, so a case cannot hold objects of its own; its
    // builder makes them in the rig it is handed.
    std::string label;
    std::function<void(PointerRig&)> build;
    Journal expected;  // for a tap at (100, 100)
};

// Overlapping targets all cover (100, 100), so the name in the journal tells which one was on top.
// An empty journal means that the tap reached no handler.
const HitCase kHitCases[] = {
    {"OneTarget", [](PointerRig& r) { r.Tappable(r.CanvasRoot("C"), "A", {0, 0}, {200, 200}); },
     {"A:Down", "A:Up", "A:Click"}},
    {"Outside", [](PointerRig& r) { r.Tappable(r.CanvasRoot("C"), "A", {300, 300}, {200, 200}); }, {}},
    {"LaterSiblingIsOnTop",
     [](PointerRig& r) {
         // A covers 0 to 200 and B 50 to 250, so both lie under the tap. B alone is expected: the
         // covered sibling hears nothing.
         ViewObject& c = r.CanvasRoot("C");
         r.Tappable(c, "A", {0, 0}, {200, 200});
         r.Tappable(c, "B", {50, 50}, {200, 200});
     },
     {"B:Down", "B:Up", "B:Click"}},
    {"ReorderedSiblingIsOnTop",
     [](PointerRig& r) {
         ViewObject& c = r.CanvasRoot("C");
         ViewObject& a = r.Tappable(c, "A", {0, 0}, {200, 200});
         r.Tappable(c, "B", {50, 50}, {200, 200});
         // B was added later and would win; moving A to the end of the siblings turns that round.
         a.SetAsLastSibling();
     },
     {"A:Down", "A:Up", "A:Click"}},
    {"ChildIsOnTopOfItsParent",
     [](PointerRig& r) {
         ViewObject& a = r.Tappable(r.CanvasRoot("C"), "A", {0, 0}, {200, 200});
         r.Tappable(a, "Child", {50, 50}, {100, 100});
     },
     {"Child:Down", "Child:Up", "Child:Click"}},
    {"HigherSortingCanvasIsOnTop",
     [](PointerRig& r) {
         // The canvas with the higher order is made first, so creation order alone would give the
         // tap to B. Expecting A shows that sorting order counts before creation order.
         r.Tappable(r.CanvasRoot("Top", 5), "A", {0, 0}, {200, 200});
         r.Tappable(r.CanvasRoot("Below", 0), "B", {0, 0}, {200, 200});
     },
     {"A:Down", "A:Up", "A:Click"}},
    {"LaterCanvasOfTheSameSortingIsOnTop",
     [](PointerRig& r) {
         r.Tappable(r.CanvasRoot("First"), "A", {0, 0}, {200, 200});
         r.Tappable(r.CanvasRoot("Second"), "B", {0, 0}, {200, 200});
     },
     {"B:Down", "B:Up", "B:Click"}},
    {"PressGoesUpToTheNearestHandler",
     [](PointerRig& r) {
         // Outer and Holder have recorders but no graphic, so what is hit is Picture. The search
         // climbs from there and stops at Holder, the first handler it meets; Outer hears nothing.
         ViewObject& outer = r.CanvasRoot("C").AddChild("Outer");
         outer.rect().Stretch();
         r.RecordPointer(outer, "Outer");
         ViewObject& holder = outer.AddChild("Holder");
         r.RecordPointer(holder, "Holder");
         holder.rect().Stretch();
         r.Box(holder, "Picture", {0, 0}, {200, 200});
     },
     {"Holder:Down", "Holder:Up", "Holder:Click"}},
    {"ABackdropWithoutAHandlerBlocks",
     [](PointerRig& r) {
         // The tap hits Backdrop, and neither it nor a parent of it has a handler. The tap ends
         // there instead of falling through to A beneath.
         ViewObject& c = r.CanvasRoot("C");
         r.Tappable(c, "A", {0, 0}, {200, 200});
         ViewObject& popup = c.AddChild("Popup");
         popup.rect().Stretch();
         popup.AddChild("Backdrop").AddComponent<Image>().rect().Stretch();
     },
     {}},
    {"ABackdropOnAHigherCanvasBlocks",
     [](PointerRig& r) {
         r.Tappable(r.CanvasRoot("Game"), "A", {0, 0}, {200, 200});
         r.CanvasRoot("Popups", 10).AddChild("Backdrop").AddComponent<Image>().rect().Stretch();
     },
     {}},
    {"AnImageThatIsNoRaycastTargetDoesNotBlock",
     [](PointerRig& r) {
         ViewObject& c = r.CanvasRoot("C");
         r.Tappable(c, "A", {0, 0}, {200, 200});
         // Veil covers the whole canvas and comes after A, just as a blocking backdrop would; the
         // raycast flag is what lets the tap through to A.
         Image& veil = c.AddChild("Veil").AddComponent<Image>();
         veil.rect().Stretch();
         veil.SetRaycastTarget(false);
     },
     {"A:Down", "A:Up", "A:Click"}},
    {"AHiddenObjectDoesNotBlock",
     [](PointerRig& r) {
         ViewObject& c = r.CanvasRoot("C");
         r.Tappable(c, "A", {0, 0}, {200, 200});
         r.Tappable(c, "B", {0, 0}, {200, 200}).SetActive(false);
     },
     {"A:Down", "A:Up", "A:Click"}},
    {"AHiddenCanvasIsNotHit",
     [](PointerRig& r) {
         r.Tappable(r.CanvasRoot("Below"), "A", {0, 0}, {200, 200});
         // The canvas itself is hidden, not B: a target under a hidden parent must drop out of the
         // search too, even on the higher canvas.
         ViewObject& top = r.CanvasRoot("Top", 1);
         r.Tappable(top, "B", {0, 0}, {200, 200});
         top.SetActive(false);
     },
     {"A:Down", "A:Up", "A:Click"}},
    {"AHandlerWithoutAGraphicIsNotHit",
     [](PointerRig& r) {
         // Same square as a Tappable, with a recorder but no image. Unlike Holder above it has no
         // child with a graphic either, so no hit can climb to it.
         ViewObject& bare = r.CanvasRoot("C").AddChild("Bare");
         bare.rect().Place({0, 0}, {0, 0}, {200, 200}, {0, 0});
         r.RecordPointer(bare, "Bare");
     },
     {}},
};

class PointerHits : public ::testing::TestWithParam<HitCase>, protected PointerRig {};

TEST_P(PointerHits, TheTopmostTargetGetsTheTap) {
    GetParam().build(*this);
    // The recorders also journal events such as "Disabled", so a frame is run and the journal
    // emptied first; what remains to compare comes from the tap alone.
    Step(1);
    Take();
    Tap({100, 100});
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pointer, PointerHits, testing::ValuesIn(kHitCases), CaseName());

TEST_F(PointerTest, ACanvasInstantiatedByASceneBuilderAfterAnotherIsOnTop) {
    engine.RegisterScene("Level", [this] {
        Tappable(CanvasRoot("Game"), "A", {0, 0}, {200, 200});
        // The popup's Canvas is added inside the builder, while the scene is still being built,
        // and has the same default order as "Game". Being made later must be enough to put B on
        // top.
        engine.Instantiate([this](ViewObject& root) {
            root.AddComponent<Canvas>();
            Tappable(root, "B", {0, 0}, {200, 200});
        }, nullptr, "Popup");
    });
    engine.LoadSceneNow("Level");
    Step(1);
    Take();
    Tap({100, 100});
    EXPECT_EQ(journal, (Journal{"B:Down", "B:Up", "B:Click"}));
}

// ---------------------------------------------------------------- press, release, click

// A (0..200 square) with a picture child in its middle and no handler of its own; B at 300..500.
struct GestureCase {
    std::string label;
    std::vector<std::vector<PointerInput>> frames;  // the events of each frame
    Journal expected;
};

PointerInput Press(Vec2 at) { return {PointerAction::Press, at}; }
PointerInput Move(Vec2 at) { return {PointerAction::Move, at}; }
PointerInput Release(Vec2 at) { return {PointerAction::Release, at}; }
// A cancel concerns the press as a whole, so its position is left at zero.
PointerInput Cancel() { return {PointerAction::Cancel, {}}; }

// The points used: (20, 20) is on A beside its picture, (100, 100) on the picture, (250, 100) in
// the gap between A and B, and (400, 100) on B.
const GestureCase kGestureCases[] = {
    {"ReleaseOverThePressedObject", {{Press({20, 20})}, {Release({30, 30})}}, {"A:Down", "A:Up", "A:Click"}},
    {"ReleaseOverThePressedObjectsChild", {{Press({20, 20})}, {Release({100, 100})}}, {"A:Down", "A:Up", "A:Click"}},
    {"PressOnTheChildReleaseOnThePressedObject", {{Press({100, 100})}, {Release({20, 20})}},
     {"A:Down", "A:Up", "A:Click"}},
    {"ReleaseOverNothing", {{Press({20, 20})}, {Release({250, 100})}}, {"A:Down", "A:Up"}},
    {"ReleaseOverAnotherTarget", {{Press({20, 20})}, {Release({400, 100})}}, {"A:Down", "A:Up"}},
    {"DraggedAwayAndBack", {{Press({20, 20})}, {Move({400, 100})}, {Release({20, 20})}}, {"A:Down", "A:Up", "A:Click"}},
    {"PressedOutsideReleasedOver", {{Press({250, 100})}, {Release({20, 20})}}, {}},
    {"PressAndReleaseInOneFrame", {{Press({20, 20}), Release({20, 20})}}, {"A:Down", "A:Up", "A:Click"}},
    {"CancelledThenReleasedOver", {{Press({20, 20})}, {Cancel()}, {Release({20, 20})}}, {"A:Down", "A:Cancel"}},
    {"CancelledWithNothingPressed", {{Cancel()}, {Release({20, 20})}}, {}},
    {"PressedAgainAfterACancel", {{Press({20, 20})}, {Cancel()}, {Press({400, 100})}, {Release({400, 100})}},
     {"A:Down", "A:Cancel", "B:Down", "B:Up", "B:Click"}},
};

class PointerGestures : public ::testing::TestWithParam<GestureCase>, protected PointerRig {};

// The press settles which handler gets the release, wherever that happens. A click also needs the
// release point to lead to the same handler: pressing (100, 100) hits Picture and climbs to A,
// releasing at (20, 20) hits A itself, so A is clicked.
TEST_P(PointerGestures, TheReleaseGoesToThePressedObjectAndAClickNeedsItUnderThePointer) {
    ViewObject& c = CanvasRoot("C");
    Tappable(c, "A", {0, 0}, {200, 200});
    // A plain Box, not a Tappable: with a recorder of its own the picture would take the press
    // instead of passing it up to A.
    Box(*c.Find("A"), "Picture", {50, 50}, {100, 100});
    Tappable(c, "B", {300, 0}, {200, 200});
    Step(1);
    Take();
    for (const auto& frame : GetParam().frames) {
        // The whole frame is queued before the one step, so "PressAndReleaseInOneFrame" must get
        // Down, Up and Click out of a single step, in that order.
        for (const PointerInput& ev : frame) engine.input().PushPointer(ev.action, ev.position);
        Step(1);
    }
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pointer, PointerGestures, testing::ValuesIn(kGestureCases), CaseName());

// A press held while the window goes away may never see its release.
TEST_F(PointerTest, AWindowLosingFocusMinimisedOrHiddenCancelsThePress) {
    struct Case {
        SDL_WindowEventID event;
        bool cancels;
    };
    ViewObject& c = CanvasRoot("C");
    Tappable(c, "A", {0, 0}, {200, 200});
    // The rounds share one scene, so a cancelled press must also leave the pointer fit for the
    // next round's press. The last two events are counterexamples that must let the click through.
    for (const Case k : {Case{SDL_WINDOWEVENT_FOCUS_LOST, true}, Case{SDL_WINDOWEVENT_MINIMIZED, true},
                         Case{SDL_WINDOWEVENT_HIDDEN, true}, Case{SDL_WINDOWEVENT_FOCUS_GAINED, false},
                         Case{SDL_WINDOWEVENT_SIZE_CHANGED, false}}) {
        Step(1);
        Take();
        Pointer(PointerAction::Press, {100, 100});
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // SDL keeps the window event's kind in a Uint8, hence the cast from the enum.
        e.window.event = static_cast<Uint8>(k.event);
        engine.input().HandleSdlEvent(e, 1080, 1920);
        Step(1);
        Pointer(PointerAction::Release, {100, 100});
        // After a cancel the release finds nothing pressed, so neither Up nor Click follows.
        EXPECT_EQ(Take(), k.cancels ? (Journal{"A:Down", "A:Cancel"}) : (Journal{"A:Down", "A:Up", "A:Click"}))
            << "window event " << k.event;
    }
}

TEST_F(PointerTest, AnAppPausedWithAPressHeldCancelsIt) {
    Tappable(CanvasRoot("C"), "A", {0, 0}, {200, 200});
    Step(1);
    Take();
    Pointer(PointerAction::Press, {100, 100});
    // The pause comes while the press is held; the release sent afterwards must add nothing to the
    // journal.
    engine.PostAppPause(true);
    Step(1);
    Pointer(PointerAction::Release, {100, 100});
    EXPECT_EQ(Take(), (Journal{"A:Down", "A:AppPaused", "A:Cancel"})) << "told of the pause first";
}

TEST_F(PointerTest, APressedObjectDestroyedBeforeTheReleaseGetsNothingMore) {
    ViewObject& a = Tappable(CanvasRoot("C"), "A", {0, 0}, {200, 200});
    Step(1);
    Take();
    Pointer(PointerAction::Press, {100, 100});
    // The object is gone after the next step, so the reference must not be used past it. The
    // release at the same spot brings no Up, and the destruction itself brings no Cancel.
    engine.Destroy(&a);
    Step(1);
    Pointer(PointerAction::Release, {100, 100});
    EXPECT_EQ(journal, (Journal{"A:Down", "A:Disabled", "A:Destroyed"}));
}

// ---------------------------------------------------------------- screens of other shapes



class ScreenShapes : public ::testing::TestWithParam<ScreenCase>, protected PointerRig {};

TEST_P(ScreenShapes, TheCanvasIsScaledToFitAndCentred) {
    const ScreenCase& s = GetParam();
    // Replaces the size set by the rig, before the canvas is made and measured.
    engine.SetScreenSize(s.width, s.height);
    ViewObject& c = CanvasRoot("C");
    Tappable(c, "Low", {100, 300}, {200, 100});
    ViewObject& high = c.AddChild("High");  // the canvas's top right corner
    high.AddComponent<Image>();
    // With both leading points at {1, 1} the box is tied by its top right corner, so it covers 980
    // to 1080 across and 1820 to 1920 up.
    high.rect().Place({1, 1}, {1, 1}, {100, 100}, {0, 0});
    RecordPointer(high, "High");
    Step(1);
    Take();

    EXPECT_FLOAT_EQ(engine.canvasScale(), s.scale);
    Rect canvas = c.rect().WorldRect();
    EXPECT_NEAR(canvas.x, s.canvasCorner.x, 1e-3);
    EXPECT_NEAR(canvas.y, s.canvasCorner.y, 1e-3);
    // At a scale of 0.5, for example, the canvas must measure 540 by 960 pixels.
    EXPECT_NEAR(canvas.width, 1080 * s.scale, 1e-3);
    EXPECT_NEAR(canvas.height, 1920 * s.scale, 1e-3);

    // Turns canvas units into screen pixels. With a scale of 0.5 and the canvas corner at (100,
    // 0), the units (110, 310) become (155, 155).
    auto onScreen = [&](Vec2 units) { return s.canvasCorner + units * s.scale; };
    Rect low = c.Find("Low")->rect().WorldRect();
    EXPECT_NEAR(low.x, onScreen({100, 300}).x, 1e-3);
    EXPECT_NEAR(low.y, onScreen({100, 300}).y, 1e-3);
    EXPECT_NEAR(low.width, 200 * s.scale, 1e-3);
    EXPECT_NEAR(low.height, 100 * s.scale, 1e-3);

    // Low covers 100 to 300 across and 300 to 400 up, so this lies 10 units inside its corner, and
    // the next tap 10 units outside its left edge.
    Tap(onScreen({110, 310}));
    Tap(onScreen({90, 350}));     // just left of it
    Tap(onScreen({1070, 1910}));  // y up: the top of the screen
    // Two pixels left of the canvas, level with the middle of Low. Where the canvas starts at x 0
    // the point is off the screen, and must hit nothing there as well.
    Tap({s.canvasCorner.x - 2, s.canvasCorner.y + 350 * s.scale});  // in a bar beside the canvas
    EXPECT_EQ(journal, (Journal{"Low:Down", "Low:Up", "Low:Click", "High:Down", "High:Up", "High:Click"}));
    // The tap after High's hits nothing, so the recorder still holds the event of High's own tap.
    const PointerEvent& e = c.Find("High")->GetComponent<PointerRecorder>()->lastEvent;
    EXPECT_NEAR(e.position.x, onScreen({1070, 1910}).x, 1e-3) << "events are in screen pixels";
    EXPECT_NEAR(e.pressPosition.y, onScreen({1070, 1910}).y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Pointer, ScreenShapes, testing::ValuesIn(kScreenShapes), CaseName());

// ---------------------------------------------------------------- button click actions

struct ButtonCase {
    std::string label;
    bool fromTemplate;  // a template binds "T1" and "T2"
    // Runs once the button is made and before the tap; listeners it binds belong to `owner`.
    std::function<void(Button&, Component& owner, Journal&)> atRunTime;
    Journal expected;
};

// The journal is held by reference and must outlive the calls of the action; the text is copied
// into it.
std::function<void()> Say(Journal& j, std::string what) {
    return [&j, what] { j.push_back(what); };
}

const ButtonCase kButtonCases[] = {
    {"TemplateActions", true, [](Button&, Component&, Journal&) {}, {"T1", "T2"}},
    {"RunTimeActionsOnly", false,
     [](Button& b, Component& owner, Journal& j) { b.AddListener(owner, Say(j, "R1")); }, {"R1"}},
    {"TemplateActionsRunFirst", true,
     [](Button& b, Component& owner, Journal& j) {
         b.AddListener(owner, Say(j, "R1"));
         b.AddListener(owner, Say(j, "R2"));
     },
     {"T1", "T2", "R1", "R2"}},
    {"ClearRemovesOnlyRunTimeActions", true,
     [](Button& b, Component& owner, Journal& j) {
         b.AddListener(owner, Say(j, "R1"));
         b.ClearListeners();
     },
     {"T1", "T2"}},
    {"BoundAgainAfterAClear", true,
     [](Button& b, Component& owner, Journal& j) {
         b.AddListener(owner, Say(j, "R1"));
         b.ClearListeners();
         b.AddListener(owner, Say(j, "R2"));
     },
     {"T1", "T2", "R2"}},
    {"NotInteractable", true,
     [](Button& b, Component& owner, Journal& j) {
         // Both kinds of action are bound, so the empty result shows that a button that is not
         // interactable holds back the template's actions as well.
         b.AddListener(owner, Say(j, "R1"));
         b.SetInteractable(false);
     },
     {}},
    {"AnActionThatHidesItsOwnerLetsTheOwnersNextActionRun", true,
     [](Button& b, Component& owner, Journal& j) {
         // R2 has the same owner, already hidden when its turn comes, and is still expected:
         // hiding the owner during a click does not cut that click short.
         b.AddListener(owner, [&owner, &j] {
             j.push_back("R1 closes its screen");
             owner.viewObject().SetActive(false);
         });
         b.AddListener(owner, Say(j, "R2"));
     },
     {"T1", "T2", "R1 closes its screen", "R2"}},
    {"InteractableAgain", true,
     [](Button& b, Component&, Journal&) {
         b.SetInteractable(false);
         b.SetInteractable(true);
     },
     {"T1", "T2"}},
};

class ButtonActions : public ::testing::TestWithParam<ButtonCase>, protected PointerRig {};

TEST_P(ButtonActions, RunOnATapInTheirOrder) {
    const ButtonCase& c = GetParam();
    Journal said;
    // Captures by reference, which works because Instantiate runs it below while `said` and `c`
    // are alive. The image is what makes the button hittable.
    ViewTemplate tmpl = [&](ViewObject& root) {
        root.AddComponent<Image>();
        root.rect().Place({0, 0}, {0, 0}, {200, 200}, {0, 0});
        Button& b = root.AddComponent<Button>();
        // Leaves after the image and the button are in place, so such a case differs from the
        // others just in lacking T1 and T2.
        if (!c.fromTemplate) return;
        b.AddTemplateListener(Say(said, "T1"));
        b.AddTemplateListener(Say(said, "T2"));
    };
    ViewObject& button = engine.Instantiate(tmpl, &CanvasRoot("C"), "Button");
    // The owner sits on a root of its own, so an action that hides it does not hide the button
    // being clicked.
    c.atRunTime(*button.GetComponent<Button>(), RecordedRoot("Screen"), said);
    Step(1);
    Tap({100, 100});
    EXPECT_EQ(said, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pointer, ButtonActions, testing::ValuesIn(kButtonCases), CaseName());

}  // namespace
}  // namespace plat::enginetest

// Scenes (registering, loading by name, what stays, the load handlers) and finding view objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace plat::enginetest {
namespace {

using enginetest::operator<<;

// ---------------------------------------------------------------- loading by name

struct NameCase {
    std::string label;
    std::string requested;
    bool loads;
};

// Case is the one difference that is forgiven: "Main", "Main Menu" and "MainMenu " with its
// trailing space each miss the registered "MainMenu", and an empty name loads nothing either.
const NameCase kNameCases[] = {
    {"ExactName", "MainMenu", true},     {"LowerCase", "mainmenu", true},    {"UpperCase", "MAINMENU", true},
    {"MixedCase", "mAINmENU", true},     {"Prefix", "Main", false},          {"WithASpace", "Main Menu", false},
    {"TrailingSpace", "MainMenu ", false}, {"Empty", "", false},
};

class SceneNames : public EngineTableTest<NameCase> {};

TEST_P(SceneNames, LoadWithoutRegardToLetterCaseAndUnknownOnesLoadNothing) {
    const NameCase& c = GetParam();
    engine.RegisterScene("MainMenu", [this] { engine.CreateRoot("MenuRoot"); });
    engine.RegisterScene("Game", [this] { engine.CreateRoot("GameRoot"); });
    // Game comes first so that a refused request has a scene to leave in place: after "Main" the
    // active scene is still Game with its GameRoot, after "mainmenu" GameRoot is gone.
    engine.LoadSceneNow("Game");
    Step(1);
    Log::ClearCaptured();

    EXPECT_EQ(engine.LoadScene(c.requested), c.loads);
    Step(1);
    // The active name is the spelling given at registration, not the one asked for: a request for
    // "mAINmENU" reads back as "MainMenu".
    EXPECT_EQ(engine.activeSceneName(), c.loads ? "MainMenu" : "Game");
    EXPECT_EQ(engine.FindByPath("MenuRoot") != nullptr, c.loads);
    EXPECT_EQ(engine.FindByPath("GameRoot") != nullptr, !c.loads);
    if (c.loads) {
        EXPECT_TRUE(Log::Captured().empty());
    } else {
        ASSERT_EQ(Log::Captured().size(), 1u);
        // The quotes belong to the search. Without them the empty request would match any message;
        // with them the message has to contain ''.
        EXPECT_NE(Log::Captured()[0].find("'" + c.requested + "'"), std::string::npos) << Log::Captured()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneNames, testing::ValuesIn(kNameCases), CaseName());

TEST_F(EngineTest, ASceneLoadsAtTheEndOfTheFrameThatAskedForIt) {
    engine.RegisterScene("Old", [this] { Record(engine.CreateRoot("OldRoot"), "Old", true); });
    engine.RegisterScene("New", [this] { Record(engine.CreateRoot("NewRoot"), "New", true); });
    engine.LoadSceneNow("Old");
    EXPECT_EQ(engine.activeSceneName(), "Old");
    ASSERT_NE(engine.FindByPath("OldRoot"), nullptr) << "a scene loaded at start-up is built at once";
    Step(1);

    // Asked for during a frame tick: the rest of that frame still runs in the old scene.
    Recorder& old = *engine.FindByPath("OldRoot")->GetComponent<Recorder>();
    // Taken while OldRoot is alive, so that the last check can show the handle reading empty once
    // the load has destroyed the object. A plain pointer could not be asked.
    Handle<ViewObject> oldRoot(engine.FindByPath("OldRoot"));
    bool asked = false;
    old.Then(Hook::Frame, [&] {
        if (asked) return;
        asked = true;
        engine.LoadScene("New");
        old.Note("Asked");
        EXPECT_EQ(engine.activeSceneName(), "Old");
        EXPECT_NE(engine.FindByPath("OldRoot"), nullptr);
    });
    // A delay of zero still falls in this frame, after the Frame hook, and so proves that the old
    // scene goes on working after LoadScene has returned.
    old.Invoke([&] { old.Note("LaterInTheFrame"); }, 0.0f);
    // Drops what start-up wrote, so that the journal compared below begins with the frame under
    // test.
    Take();
    Step(1);
    // The old scene is disabled and destroyed before the new builder runs. New has no FirstRun or
    // Frame entry yet, because the load comes at the end of the frame and its objects first run in
    // the next one.
    EXPECT_EQ(journal, (Journal{"Old:Frame", "Old:Asked", "Old:LaterInTheFrame", "Old:Disabled", "Old:Destroyed",
                                "New:Created", "New:Enabled"}));
    EXPECT_EQ(engine.activeSceneName(), "New");
    EXPECT_EQ(engine.FindByPath("OldRoot"), nullptr);
    EXPECT_NE(engine.FindByPath("NewRoot"), nullptr);
    EXPECT_FALSE(oldRoot) << "handles to the old scene read missing";
}

// ---------------------------------------------------------------- what stays

struct KeepCase {
    std::string label;
    std::string marked;  // the object marked to stay; its root stays
};

const KeepCase kKeepCases[] = {{"MarkedRoot", "Keep"}, {"MarkedChild", "Keep/Child"}};

class StayingAcrossScenes : public EngineTableTest<KeepCase> {};

TEST_P(StayingAcrossScenes, RootsMarkedToStayKeepTheirObjectsAndGetNoNewHooks) {
    engine.RegisterScene("Level", [this] { Record(engine.CreateRoot("LevelRoot"), "Level"); });
    // An empty scene to pass through: Level is destroyed on the way out and built again on the way
    // back, while Keep has to live through both loads.
    engine.RegisterScene("Other", [] {});
    engine.LoadSceneNow("Level");
    ViewObject& keep = engine.CreateRoot("Keep");
    Record(keep, "Keep", true);
    Record(keep.AddChild("Child"), "Child", true);
    // In the MarkedChild case the mark is put on Keep/Child, yet Keep has to stay as well, since
    // the child could not be reached by its path without its root.
    engine.DontDestroyOnLoad(*engine.FindByPath(GetParam().marked));
    // Lets the creation and first-run hooks pass, so that after Take a kept object can add Frame
    // entries and nothing else.
    Step(2);
    Handle<ViewObject> child(engine.FindByPath("Keep/Child"));
    Take();

    engine.LoadScene("Other");
    Step(1);
    engine.LoadScene("Level");
    Step(1);
    // One Frame for each of the two frames stepped since Take. A Disabled, Created or Enabled
    // entry here would mean that a load had touched the kept object.
    EXPECT_EQ(Of("Keep"), (Journal{"Keep:Frame", "Keep:Frame"}));
    EXPECT_EQ(Of("Child"), (Journal{"Child:Frame", "Child:Frame"}));
    EXPECT_TRUE(child);
    EXPECT_EQ(engine.FindByPath("Keep/Child"), child.get());
    // Level is left at the end of the first frame and built again at the end of the second, so its
    // entries stop at Enabled, before any first run.
    EXPECT_EQ(Of("Level"), (Journal{"Level:Disabled", "Level:Destroyed", "Level:Created", "Level:Enabled"}));
}

INSTANTIATE_TEST_SUITE_P(Scenes, StayingAcrossScenes, testing::ValuesIn(kKeepCases), CaseName());

// ---------------------------------------------------------------- the load handlers

TEST_F(EngineTest, LoadHandlersRunAfterTheNewSceneIsCreatedAndEnabledAndBeforeItFirstRuns) {
    engine.RegisterScene("Level", [this] {
        ViewObject& root = engine.CreateRoot("LevelRoot");
        Record(root, "A", true);
        Record(root.AddChild("Board"), "B", true);
    });
    engine.AddSceneLoadedHandler(nullptr, [this](const std::string& name) {
        journal.push_back("Handler:Loaded " + name);
        EXPECT_NE(engine.FindByPath("LevelRoot/Board"), nullptr) << "the handler finds the new scene's objects";
    });
    // The first frame of an engine also brings AppResumed, as the Manager test below shows.
    // Spending it before the load keeps that entry out of this journal.
    Step(1);
    // Asked for in capitals on purpose: the handler still receives the registered name, "Level".
    engine.LoadScene("LEVEL");
    // The first of these frames ends with the load and its handler; the second runs FirstRun on
    // both objects before it gives either its Frame.
    Step(2);
    EXPECT_EQ(journal, (Journal{"A:Created", "A:Enabled", "B:Created", "B:Enabled", "Handler:Loaded Level", "A:FirstRun",
                                "B:FirstRun", "A:Frame", "B:Frame"}));
}

TEST_F(EngineTest, ALoadHandlerAddedWhileASceneIsCreatedRunsForThatScene) {
    engine.RegisterScene("Level", [this] {
        Recorder& manager = RecordedRoot("Manager");
        // Created runs before the handlers are called for the scene, so one added here is still in
        // time for it and reports between Enabled and FirstRun. The manager is captured as a
        // pointer because the local reference ends with the builder.
        manager.Then(Hook::Created, [this, m = &manager] {
            engine.AddSceneLoadedHandler(m, [this](const std::string& name) { journal.push_back("Manager:Loaded " + name); });
        });
    });
    engine.LoadSceneNow("Level");
    Step(1);
    EXPECT_EQ(journal, (Journal{"Manager:Created", "Manager:Enabled", "Manager:Loaded Level", "Manager:FirstRun",
                                "Manager:AppResumed"}));
}

struct HandlerCase {
    std::string label;
    // Makes the handler's owner and adds the handler through `add` (nullptr: owned by no component).
    std::function<void(EngineRig&, const std::function<void(Component*)>& add)> arrange;
    int runs;  // over two loads
};

// Marked to stay, because a load would otherwise destroy the owner and silence its handler, as the
// last case of the table shows, whatever else a case does to it.
Recorder& StayingOwner(EngineRig& r) {
    Recorder& o = r.RecordedRoot("Owner");
    r.engine.DontDestroyOnLoad(o.viewObject());
    return o;
}

const HandlerCase kHandlerCases[] = {
    {"NoOwner", [](EngineRig&, const auto& add) { add(nullptr); }, 2},
    {"OwnerThatStays", [](EngineRig& r, const auto& add) { add(&StayingOwner(r)); }, 2},
    {"HiddenOwnerThatStays",
     [](EngineRig& r, const auto& add) {
         Recorder& o = StayingOwner(r);
         add(&o);
         // Hiding the owner does not silence its handler: both loads are still counted. Only
         // destroying it does.
         o.viewObject().SetActive(false);
     },
     2},
    {"OwnerDestroyedBeforehand",
     [](EngineRig& r, const auto& add) {
         Recorder& o = StayingOwner(r);
         add(&o);
         r.engine.Destroy(&o.viewObject());
         // This frame lets the destroy take effect before the first load is asked for. The next
         // case leaves it out, so that the destroy and the load fall in the same frame.
         r.Step(1);
     },
     0},
    {"OwnerDestroyedInTheFrameOfTheLoad",
     [](EngineRig& r, const auto& add) {
         Recorder& o = StayingOwner(r);
         add(&o);
         r.engine.Destroy(&o.viewObject());
     },
     0},
    {"OwnerInTheSceneThatIsLeft", [](EngineRig& r, const auto& add) { add(&r.RecordedRoot("Owner")); }, 0},
};

class LoadHandlerOwners : public EngineTableTest<HandlerCase> {};

TEST_P(LoadHandlerOwners, AHandlerOfADestroyedComponentNoLongerRuns) {
    engine.RegisterScene("Level", [] {});
    Step(1);
    int runs = 0;
    // A case decides only who owns the handler and what becomes of that owner; the counting
    // handler itself is the same for each of them.
    GetParam().arrange(*this, [this, &runs](Component* owner) {
        engine.AddSceneLoadedHandler(owner, [&runs](const std::string&) { ++runs; });
    });
    engine.LoadScene("Level");
    Step(1);
    // Level is already the active scene here. Asking for it again is still a full load, which is
    // why a handler that lives on counts 2 and not 1.
    engine.LoadScene("Level");
    Step(1);
    EXPECT_EQ(runs, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadHandlerOwners, testing::ValuesIn(kHandlerCases), CaseName());

// ---------------------------------------------------------------- finding view objects

// UI / Panel / Title, UI / Side; World / Board / Tile.
class ViewTree : public EngineTest {
protected:
    ViewTree() {
        ViewObject& ui = engine.CreateRoot("UI");
        ViewObject& panel = ui.AddChild("Panel");
        panel.AddChild("Title").SetTag("Heading");
        ui.AddChild("Side");
        ViewObject& world = engine.CreateRoot("World");
        // Tile and Tile2 share a tag but sit at different depths, so the tag test can tell tree
        // order: Tile, inside Board, comes before its parent's sibling Tile2.
        world.AddChild("Board").AddChild("Tile").SetTag("Piece");
        world.AddChild("Tile2").SetTag("Piece");
    }
};

struct PathCase {
    std::string label;
    std::string path;
    std::string found;  // the name of the object found, empty for none
};

// A path starts at a root, and each part must name a direct child of the one before: "Panel/Title"
// fails because Panel is no root, "World/Panel" because Panel belongs to UI, and "UI/" because
// nothing has the empty name after the slash. Unlike scene names, these respect letter case.
const PathCase kPathCases[] = {
    {"Root", "UI", "UI"},
    {"Child", "UI/Side", "Side"},
    {"Grandchild", "UI/Panel/Title", "Title"},
    {"OtherRoot", "World/Board/Tile", "Tile"},
    {"MissingChild", "UI/Missing", ""},
    {"TooDeep", "UI/Panel/Title/More", ""},
    {"NotARoot", "Panel/Title", ""},
    {"WrongParent", "World/Panel", ""},
    {"TrailingSlash", "UI/", ""},
    {"Empty", "", ""},
    {"NamesAreExact", "ui/panel", ""},
};

class PathLookup : public testing::WithParamInterface<PathCase>, public ViewTree {};

TEST_P(PathLookup, FollowsNamesFromARoot) {
    ViewObject* o = engine.FindByPath(GetParam().path);
    // A miss is nullptr and is compared as an empty name, so one column of the table serves for
    // hits and misses.
    EXPECT_EQ(o ? o->name() : "", GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PathLookup, testing::ValuesIn(kPathCases), CaseName());

TEST_F(ViewTree, FindsChildrenByRelativePathAndIndex) {
    ViewObject& ui = *engine.FindByPath("UI");
    EXPECT_EQ(ui.Find("Panel/Title"), engine.FindByPath("UI/Panel/Title"));
    EXPECT_EQ(ui.Find("Panel")->Find("Title"), engine.FindByPath("UI/Panel/Title"));
    EXPECT_EQ(ui.Find("Title"), nullptr) << "only direct children by name";
    EXPECT_EQ(ui.Find("Panel/Missing"), nullptr);
    EXPECT_EQ(ui.child(0)->name(), "Panel");
    EXPECT_EQ(ui.child(1)->name(), "Side");
    // An index past the end gives nullptr: UI has two children, so 2 is the first index without
    // one.
    EXPECT_EQ(ui.child(2), nullptr);
    EXPECT_EQ(ui.childCount(), 2u);
}

TEST_F(ViewTree, FindsByTagUntilTheDestroyTakesEffect) {
    ViewObject* title = engine.FindWithTag("Heading");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->name(), "Title");
    EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
    std::vector<ViewObject*> pieces;
    engine.FindAllWithTag("Piece", pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->name(), "Tile");
    EXPECT_EQ(pieces[1]->name(), "Tile2");
    EXPECT_EQ(engine.FindWithTag("Piece"), pieces[0]) << "the first in tree order";

    engine.Destroy(title);
    // The destroy takes effect with this frame. From then on title points at an object that is
    // gone, so the last check goes through the tag and leaves the pointer alone.
    Step(1);
    EXPECT_EQ(engine.FindWithTag("Heading"), nullptr);
}

struct ActiveCase {
    std::string label;
    bool root, parent, child;
};

const ActiveCase kActiveCases[] = {
    {"AllActive", true, true, true},      {"ChildHidden", true, true, false}, {"ParentHidden", true, false, true},
    {"RootHidden", false, true, true},    {"AllHidden", false, false, false},
};

class ActiveInHierarchy : public EngineTableTest<ActiveCase> {};

TEST_P(ActiveInHierarchy, NeedsItselfAndEveryAncestorActive) {
    const ActiveCase& c = GetParam();
    ViewObject& root = engine.CreateRoot("Root");
    ViewObject& parent = root.AddChild("Parent");
    ViewObject& child = parent.AddChild("Child");
    Recorder& rec = Record(child, "Child");
    root.SetActive(c.root);
    parent.SetActive(c.parent);
    child.SetActive(c.child);
    Step(1);
    // ParentHidden sets root, parent and child to true, false, true: the child's own flag still
    // reads true, but it is not active in the hierarchy and its component does not count as
    // enabled.
    const bool expected = c.root && c.parent && c.child;
    EXPECT_EQ(child.activeSelf(), c.child);
    EXPECT_EQ(child.activeInHierarchy(), expected);
    EXPECT_EQ(rec.isActiveAndEnabled(), expected);
    EXPECT_EQ(engine.FindByPath("Root/Parent/Child"), &child) << "hidden objects are still found by path";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ActiveInHierarchy, testing::ValuesIn(kActiveCases), CaseName());

struct OrderCase {
    std::string label;
    std::function<void(ViewObject& a, ViewObject& b, ViewObject& c)> move;
    std::string order;
};

// The object leaves its place before it is put in at the new one. C to index 1: AB without C, then
// ACB. A to index 99: BC without A, and an index past the end means the last place, so BCA.
const OrderCase kOrderCases[] = {
    {"Unchanged", [](ViewObject&, ViewObject&, ViewObject&) {}, "ABC"},
    {"FirstSibling", [](ViewObject&, ViewObject& b, ViewObject&) { b.SetAsFirstSibling(); }, "BAC"},
    {"LastSibling", [](ViewObject& a, ViewObject&, ViewObject&) { a.SetAsLastSibling(); }, "BCA"},
    {"ToIndexOne", [](ViewObject&, ViewObject&, ViewObject& c) { c.SetSiblingIndex(1); }, "ACB"},
    {"PastTheEnd", [](ViewObject& a, ViewObject&, ViewObject&) { a.SetSiblingIndex(99); }, "BCA"},
    {"ToItsOwnIndex", [](ViewObject&, ViewObject& b, ViewObject&) { b.SetSiblingIndex(1); }, "ABC"},
};

class SiblingOrder : public EngineTableTest<OrderCase> {};

TEST_P(SiblingOrder, MovesAmongSiblings) {
    ViewObject& parent = engine.CreateRoot("Parent");
    ViewObject& a = parent.AddChild("A");
    ViewObject& b = parent.AddChild("B");
    ViewObject& c = parent.AddChild("C");
    GetParam().move(a, b, c);
    std::string order;
    for (size_t i = 0; i < parent.childCount(); ++i) {
        order += parent.child(i)->name();
        // Siblings that were only pushed along must report their new place too, not just the
        // object that was moved.
        EXPECT_EQ(parent.child(i)->siblingIndex(), i);
    }
    EXPECT_EQ(order, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SiblingOrder, testing::ValuesIn(kOrderCases), CaseName());

}  // namespace
}  // namespace plat::enginetest

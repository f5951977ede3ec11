// The single-instance helper's hooks: which created hook a copy gets, when a later copy goes, and
// that it never runs a frame, however it came to be made.
#include "platform/scene/single_instance.h"

#include <string>

#include "platform/engine_fixture.h"

namespace plat::enginetest {
namespace {

// Writes "<name>:<hook>" for the hooks a manager may still override.
template <InstanceLifetime kLifetime>
class Jukebox : public SingleInstance<Jukebox<kLifetime>, kLifetime> {
public:
    static constexpr const char* kClassName = "Jukebox";
    Jukebox(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

protected:
    void OnCreatedAsInstance() override { Note("Instance"); }
    void OnCreatedAsDuplicate() override {
        // Tells whether destruction was already requested when this hook runs; the later-copy test
        // expects the longer text, so the order of request and hook matters.
        Note(this->viewObject().isDestroyPending() ? "Duplicate, already leaving" : "Duplicate");
    }
    void OnFirstRun() override { Note("FirstRun"); }
    void OnFrame() override { Note("Frame"); }
    void OnDisabled() override { Note("Disabled"); }

private:
    void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::string name_;
    // Held by reference and still written to by the Disabled note as the object goes, so the
    // journal must outlive every copy.
    Journal& journal_;
};

using KeptJukebox = Jukebox<InstanceLifetime::WholeRun>;

// The ways a second copy comes to be made; each steps frames itself.
struct CopyCase {
    std::string label;
    // Must step two frames before returning, because the test then expects exactly two more Frame
    // entries from the first copy.
    std::function<void(EngineRig&, const ViewTemplate&)> makeSecond;
};

const CopyCase kCopyCases[] = {
    {"SceneReload",
     [](EngineRig& r, const ViewTemplate&) {
         r.engine.LoadScene("home");
         r.Step(2);
     }},
    {"InstantiatedBetweenFrames",
     [](EngineRig& r, const ViewTemplate& jukebox) {
         r.engine.Instantiate(jukebox, nullptr, "Jukebox");
         r.Step(2);
     }},
    {"InstantiatedDuringAFrameTick",
     [](EngineRig& r, const ViewTemplate& jukebox) {
         Recorder& spawner = r.RecordedRoot("Spawner");
         // The action runs on each of the spawner's frames, so without this flag the two steps
         // would make copies 2 and 3 and fail the check that two were made. It is shared so that
         // the change lasts from one call to the next.
         auto done = std::make_shared<bool>(false);
         spawner.Then(Hook::Frame, [&r, &jukebox, done] {
             if (*done) return;
             *done = true;
             r.engine.Instantiate(jukebox, nullptr, "Jukebox");
         });
         r.Step(2);
     }},
};

class LaterCopy : public EngineTableTest<CopyCase> {};

TEST_P(LaterCopy, FinishesItsCreatedHookAsADuplicateAndGoesBeforeItsFirstFrame) {
    int made = 0;
    // Each run of the template raises the counter, so the scene's copy is Jukebox1 and the next is
    // Jukebox2, which lets the journal tell them apart.
    ViewTemplate jukebox = [&](ViewObject& root) {
        root.AddComponent<KeptJukebox>("Jukebox" + std::to_string(++made), journal);
    };
    engine.RegisterScene("Home", [&] { engine.Instantiate(jukebox, nullptr, "Jukebox"); });
    engine.LoadSceneNow("Home");
    Step(1);
    KeptJukebox* first = KeptJukebox::Instance();
    ASSERT_NE(first, nullptr);
    // Taking the entries also empties the journal, so the checks after the second copy see only
    // what happened since.
    EXPECT_EQ(Take(), (Journal{"Jukebox1:Instance", "Jukebox1:FirstRun", "Jukebox1:Frame"}));

    GetParam().makeSecond(*this, jukebox);
    ASSERT_EQ(made, 2);
    EXPECT_EQ(Of("Jukebox2"), (Journal{"Jukebox2:Duplicate, already leaving", "Jukebox2:Disabled"}));
    EXPECT_EQ(Of("Jukebox1"), (Journal{"Jukebox1:Frame", "Jukebox1:Frame"})) << "the instance gets no new hooks";
    EXPECT_EQ(KeptJukebox::Instance(), first);
    int jukeboxRoots = 0;
    // Each match adds 1; a total of 1 shows that the duplicate's whole object left, not just its
    // component.
    for (auto& root : engine.roots()) jukeboxRoots += root->name() == "Jukebox";
    EXPECT_EQ(jukeboxRoots, 1);
}

INSTANTIATE_TEST_SUITE_P(SingleInstance, LaterCopy, testing::ValuesIn(kCopyCases), CaseName());

TEST_F(EngineTest, ASceneInstanceGoesWithItsSceneAndTheNextScenesCopyTakesOver) {
    using SceneJukebox = Jukebox<InstanceLifetime::Scene>;
    int made = 0;
    engine.RegisterScene("Home", [&] {
        engine.CreateRoot("Jukebox").AddComponent<SceneJukebox>("Jukebox" + std::to_string(++made), journal);
    });
    engine.LoadSceneNow("Home");
    Step(1);
    // The load only takes effect during the next step: Jukebox1 still gets its second Frame, then
    // Disabled, and only then is Jukebox2 created.
    ASSERT_TRUE(engine.LoadScene("Home"));
    Step(1);
    EXPECT_EQ(Take(), (Journal{"Jukebox1:Instance", "Jukebox1:FirstRun", "Jukebox1:Frame", "Jukebox1:Frame",
                               "Jukebox1:Disabled", "Jukebox2:Instance"}));
    ASSERT_NE(SceneJukebox::Instance(), nullptr);
    // The new copy was created after that step's frame hooks, so its FirstRun and Frame come one
    // step later.
    Step(1);
    EXPECT_EQ(Take(), (Journal{"Jukebox2:FirstRun", "Jukebox2:Frame"}));
}

TEST_F(EngineTest, WithoutAnInstanceTheAccessorLogsTheClassAndGivesNone) {
    EXPECT_EQ(KeptJukebox::Instance(), nullptr);
    EXPECT_TRUE(Log::Contains("Jukebox is null!"));

    ViewObject& root = engine.CreateRoot("Jukebox");
    root.AddComponent<KeptJukebox>("Jukebox1", journal);
    EXPECT_NE(KeptJukebox::Instance(), nullptr);
    // Destruction is deferred, so the accessor keeps returning the component until the step below
    // completes the frame.
    engine.Destroy(&root);
    EXPECT_NE(KeptJukebox::Instance(), nullptr) << "still the instance until the end of the frame";
    Step(1);
    // Drops the message logged by the first call; otherwise the last check would pass even if the
    // accessor now logged nothing.
    Log::ClearCaptured();
    EXPECT_EQ(KeptJukebox::Instance(), nullptr);
    EXPECT_TRUE(Log::Contains("Jukebox is null!"));
}

}  // namespace
}  // namespace plat::enginetest

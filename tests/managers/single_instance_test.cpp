// Every manager of the game keeps the single-instance rules: one instance reached from anywhere, a
// later copy that goes, the accessor's log line when there is none, and survival across scene loads
// for those kept for the whole run. A new manager is one more row.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "board/move_pieces.h"
#include "board/score_manager.h"
#include "flow/game_manager.h"
#include "flow/test_controller.h"
#include "progress/player_profile.h"
#include "ui/ui_manager.h"
#include "platform/engine_fixture.h"
#include "platform/scene/handle.h"
#include "platform/scene/single_instance.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"

namespace {

using plat::Component;
using plat::Handle;
using plat::InstanceLifetime;
using plat::ViewObject;

struct ManagerRow {
    std::string label;  // the class name, as the accessor's log line gives it
    InstanceLifetime lifetime;
    std::function<Component*(ViewObject&)> addTo;
    std::function<Component*()> instance;
    std::function<size_t(const plat::Engine&)> copiesInTree;
};

template <class T>
ManagerRow Manager(std::string className, InstanceLifetime lifetime) {
    return {std::move(className), lifetime, [](ViewObject& o) -> Component* { return &o.AddComponent<T>(); },
            []() -> Component* { return T::Instance(); },
            [](const plat::Engine& engine) {
                std::vector<T*> found;
                for (auto& root : engine.roots()) root->GetComponentsInChildren(found);
                return found.size();
            }};
}

using plat::enginetest::operator<<;
const ManagerRow kManagers[] = {
    Manager<game::GameManager>("GameManager", InstanceLifetime::WholeRun),
    Manager<game::AudioManager>("AudioManager", InstanceLifetime::WholeRun),
    Manager<game::UIManager>("UIManager", InstanceLifetime::WholeRun),
    Manager<game::PlayerProfile>("PlayerProfile", InstanceLifetime::WholeRun),
    Manager<game::MovePieces>("MovePieces", InstanceLifetime::Scene),
    Manager<game::ScoreManager>("ScoreManager", InstanceLifetime::WholeRun),
    Manager<game::TestController>("TestController", InstanceLifetime::WholeRun),
};

// A bare engine with a store of its own: managers read saved settings when they are created.
class EveryManager : public plat::enginetest::EngineTableTest<ManagerRow> {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "managers_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        store_ = std::make_unique<plat::PrefsStore>(folder_ + "/" + plat::PrefsStore::kFileName);
        plat::SetPrefs(store_.get());
    }
    void TearDown() override {
        plat::SetPrefs(nullptr);
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    bool LogsNull() const { return plat::Log::Contains(GetParam().label + " is null!"); }

    std::string folder_;
    std::unique_ptr<plat::PrefsStore> store_;
};

TEST_P(EveryManager, IsOneInstanceReachedFromAnywhere) {
    const ManagerRow& row = GetParam();
    EXPECT_EQ(row.instance(), nullptr);
    EXPECT_TRUE(LogsNull());

    engine.RegisterScene("Home", [&] { row.addTo(engine.CreateRoot("Managers")); });
    engine.LoadSceneNow("Home");
    Step(1);
    Handle<Component> first(row.instance());
    ASSERT_TRUE(first);

    // A copy made later goes at the end of its frame.
    engine.Instantiate([&](ViewObject& o) { row.addTo(o); }, nullptr, "Copy");
    Step(1);
    EXPECT_EQ(engine.FindByPath("Copy"), nullptr);
    EXPECT_EQ(row.instance(), first.get());

    // The scene again: its own copy goes too, or takes over from the one that left with the scene.
    ASSERT_TRUE(engine.LoadScene("home"));
    Step(2);
    EXPECT_EQ(row.copiesInTree(engine), 1u);
    if (row.lifetime == InstanceLifetime::WholeRun) {
        EXPECT_EQ(row.instance(), first.get());
    } else {
        EXPECT_FALSE(first) << "gone with its scene";
        EXPECT_NE(row.instance(), nullptr);
    }

    plat::Log::ClearCaptured();
    engine.Destroy(&row.instance()->viewObject());
    Step(1);
    EXPECT_EQ(row.instance(), nullptr);
    EXPECT_TRUE(LogsNull());
}

INSTANTIATE_TEST_SUITE_P(Managers, EveryManager, testing::ValuesIn(kManagers), plat::enginetest::CaseName());

}  // namespace

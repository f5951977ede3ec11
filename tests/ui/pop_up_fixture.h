#pragma once
// The whole game headless in the main menu, with the pop-up manager at hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "platform/scene/engine.h"
#include "platform/ui/text_label.h"
#include "ui/ui_manager.h"

namespace game::testing {

using harness::InGerman;

class PopUpTest : public ::testing::Test {
protected:
    explicit PopUpTest(harness::HarnessConfig config = {}) : game_(std::move(config)) {}

    void SetUp() override {
        ASSERT_TRUE(game_.started()) << game_.error();
        game_.Step(2);
        ui_ = UIManager::Instance();
        ASSERT_NE(ui_, nullptr);
    }

    float timeScale() { return game_.engine().timeScale(); }
    // Closed pop-ups are hidden once their leaving motion is over.
    void Settle() { game_.StepSeconds(0.2); }
    plat::ViewObject* PopUp(const std::string& name) { return game_.Find("MainUI/" + name); }
    bool Shown(const std::string& name) {
        plat::ViewObject* o = PopUp(name);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        plat::ViewObject* o = game_.Find(path);
        return o ? o->GetComponent<plat::TextLabel>()->text() : "<none>";
    }
    // The open pop-ups' names, bottom to top.
    std::vector<std::string> Open() {
        std::vector<std::string> names;
        for (const auto& p : ui_->activePopUps) names.push_back(p ? p->name() : "<gone>");
        return names;
    }

    harness::GameHarness game_;
    UIManager* ui_ = nullptr;
};

}  // namespace game::testing

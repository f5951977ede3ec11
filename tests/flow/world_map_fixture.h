#pragma once
// The whole game headless on the world map, reached from the main menu as a player does, with the
// saved progress each test sets up first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/chapter_manager.h"
#include "harness/game_harness.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "story/dialogues.h"
#include "ui/ui_manager.h"

namespace game::testing {

using harness::InGerman;

// The map's tests look at the map: the dialogues it starts are taken and not shown.
class UnshownDialogues : public Dialogues {
public:
    void StartDialogue(int) override {}
};

class WorldMapTest : public ::testing::Test {
protected:
    explicit WorldMapTest(harness::HarnessConfig config = {}) : game_(std::move(config)) {}

    void SetUp() override {
        ASSERT_TRUE(game_.started()) << game_.error();
        game_.Step(2);
        // The first chapter shown and unlocked, as the game manager's start gives them.
        for (const char* key : {"Chapter", "UnlockedChapter"}) {
            if (!store().HasKey(key)) store().SetInt(key, 1);
        }
        Dialogues::Provide(&unshownDialogues_);
    }
    void TearDown() override { Dialogues::Withdraw(&unshownDialogues_); }

    // Opens the map on the saved progress as it is now.
    void OpenMap() {
        game_.engine().LoadScene("WorldMap");
        game_.Step(3);
        ASSERT_EQ(game_.engine().activeSceneName(), "Worldmap");
        ui_ = UIManager::Instance();
    }
    plat::PrefsStore& store() { return game_.store(); }
    void Settle() { game_.StepSeconds(0.3); }

    plat::ViewObject* Find(const std::string& path) { return game_.Find(path); }
    bool Shown(const std::string& path) {
        plat::ViewObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        plat::ViewObject* o = Find(path);
        auto* label = o ? o->GetComponent<plat::TextLabel>() : nullptr;
        return label ? label->text() : "<no " + path + ">";
    }
    std::string Picture(const std::string& path) {
        plat::ViewObject* o = Find(path);
        auto* image = o ? o->GetComponent<plat::Image>() : nullptr;
        return image ? image->sprite().name : "<no " + path + ">";
    }
    // The top pop-up's name, or "" with none open.
    std::string TopPopUp() {
        if (!ui_ || ui_->activePopUps.empty() || !ui_->activePopUps.back()) return "";
        return ui_->activePopUps.back()->name();
    }
    std::string Level(const std::string& id) { return "MainUI/Chapter/" + id; }

    harness::GameHarness game_;
    UIManager* ui_ = nullptr;
    UnshownDialogues unshownDialogues_;
};

}  // namespace game::testing

#pragma once
// The whole game headless in the main menu with the dialogue manager at hand, its dialogues
// replaced by short ones of our own, and a badge manager that records what it is asked to unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/recorded_badges.h"
#include "platform/store/prefs_store.h"
#include "progress/saved_keys.h"
#include "story/dialogue_manager.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {

inline const Character kRira{"Rira", "Rira", "profileIconRira"};
inline const Character kKitten{"Kitten", "Kätzchen", "kitten"};

// Lines "<prefix> 1", "<prefix> 2" ... (German "<prefix> eins" for the first, and so on).
inline game::Dialogue Lines(const std::string& prefix, int count) {
    static const char* const kGerman[] = {"eins", "zwei", "drei", "vier"};
    game::Dialogue d;
    for (int i = 0; i < count; ++i) {
        d.dialoguePieces.push_back({i % 2 ? kKitten : kRira, prefix + " " + std::to_string(i + 1),
                                    prefix + " " + kGerman[i % 4]});
    }
    return d;
}

class DialogueTest : public PopUpTest {
protected:
    explicit DialogueTest(harness::HarnessConfig config = {}) : PopUpTest(std::move(config)) {}

    void SetUp() override {
        PopUpTest::SetUp();
        manager_ = DialogueManager::Instance();
        ASSERT_NE(manager_, nullptr);
        // Fourteen dialogues of one line, dialogue 4 of three.
        manager_->dialogues.assign(14, Lines("Line", 1));
        manager_->dialogues[4] = Lines("Line", 3);
        manager_->randomSentences = Lines("Sentence", 2);
        Badges::Provide(&badges_);
    }
    void TearDown() override { Badges::Withdraw(&badges_); }

    plat::PrefsStore& store() { return game_.store(); }
    bool DialogueShown() { return Shown("DialogueScreen"); }
    std::string Line() { return Text("MainUI/DialogueScreen/Panel/Content"); }
    std::string Speaker() { return Text("MainUI/DialogueScreen/Panel/NamePlate/Name"); }
    // A tap on the pop-up, as a player makes it.
    void TapDialogue() { EXPECT_TRUE(game_.Tap("MainUI/DialogueScreen/Panel/Content")); }
    // Each line tapped away once it may be; then the pop-up's leaving motion.
    void TapThrough(int lines) {
        for (int i = 0; i < lines; ++i) {
            game_.StepSeconds(DialogueManager::kPieceSeconds);
            TapDialogue();
        }
        game_.Step();
        Settle();
    }

    DialogueManager* manager_ = nullptr;
    RecordedBadges badges_;
};

}  // namespace game::testing

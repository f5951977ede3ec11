#pragma once
// Keyboard shortcuts for trying the game out: coins, stars and the furthest level completed, set up
// in a moment for testing the store, the chapter unlocks and the level locks. They go through the
// same operations and saved keys as play does. Each frame, in this order, for each key that went
// down in it:
//   space     50 coins
//   S         5 stars
//   keypad 8  "LastCompletedLevel" one higher   logs "LastcompletedLevel: <new value>"
//   keypad 6  "LastCompletedLevel" one lower    the same (no lower bound)
//   keypad 5  nothing changes                   logs "UnlockedChapter: <n> Chapter: <m>"
// While a text field has the keyboard the keys are the player's typing, not shortcuts.
#include "platform/scene/single_instance.h"

namespace game {

class TestController : public plat::SingleInstance<TestController, plat::InstanceLifetime::WholeRun> {
public:
    static constexpr const char* kClassName = "TestController";

protected:
    void OnFrame() override;
};

}  // namespace game

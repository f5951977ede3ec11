#pragma once
// A level button of a chapter page: the level's authored data and its state on the map. Level 1-1
// is always unlocked; any other is locked until the level before it has been completed, then
// unlockable, and unlocked for good by the first tap after that. The button's view object has the
// plate with the level's number (child 0), the lock badge (child 1, which takes the animation
// trigger "Unlockable") and the row of three stars (child 2).
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "records/level_data.h"

namespace game {

class Level : public plat::Component {
public:
    static constexpr size_t kLockBadge = 1;
    static constexpr size_t kStarRow = 2;
    static constexpr const char* kUnlockableTrigger = "Unlockable";

    // The authored level; its view object is named after its identifier.
    void SetLevel(LevelData level);
    const LevelData& data() const { return data_; }
    const std::string& previousLevel() const { return previousLevel_; }
    int previousLevelNumber() const { return previousLevelNumber_; }

    // The level before this one: the one before in its chapter, or the chapter before's last.
    void CalculatePreviousLevelNumber();
    // The look and the tap action from the saved state.
    void CheckLevelStatus();
    // Lock badge off, stars on, and saved as unlocked.
    void UnlockLevel();

    void LockedLevelClicked();
    void UnlockedLevelClicked();
    void UnlockableLevelClicked();

protected:
    void OnFirstRun() override;

private:
    int StarsEarned() const;
    // Makes this the selected level and opens its pop-up.
    void OpenLevelScreen();

    LevelData data_;
    std::string previousLevel_;
    int previousLevelNumber_ = 0;
    int highscore_ = 0;
    plat::Button* button_ = nullptr;
};

}  // namespace game

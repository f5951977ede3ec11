#pragma once
// The buttons that move between the chapter pages of the world map: on to the next chapter (once
// the page's last level is completed, and unlocked with stars), back to the one before, and the
// map's buttons of the secret chapters the player has bought.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/chapter_unlock.h"

namespace game {

// Usable once the last level of its page is completed: it then shows `buttonLocked` and opens the
// unlock pop-up, or, once the next chapter is unlocked, `buttonUnlocked` and leads there. Until
// then it keeps its authored look: `spriteObject` hidden, not interactable.
class NextChapterButton : public plat::Component, public ChapterUnlock {
public:
    int starsRequired = 0;
    plat::ViewObject* spriteObject = nullptr;
    plat::Sprite buttonLocked;
    plat::Sprite buttonUnlocked;

    bool unlocked() const { return unlocked_; }

    void RefreshButtonUI();
    void LoadNextChapter();
    // Saves one more unlocked chapter (never past the last regular one) and says so.
    void UnlockChapter() override;
    void ChapterLocked() override;

protected:
    // Each time it is shown.
    void OnEnabled() override { RefreshButtonUI(); }

private:
    plat::Button* button_ = nullptr;
    bool unlocked_ = false;
};

class PreviousChapterButton : public plat::Component {
public:
    void OnClick();

protected:
    void OnFirstRun() override;
};

// Leads to its secret chapter, or, on that chapter's own page, back to the regular chapters.
class SecretChapterButton : public plat::Component {
public:
    int loadChapterNumber = 0;  // 9 or 10
    plat::TextLabel* buttonText = nullptr;

    void RefreshUI();

protected:
    // Each time it is shown.
    void OnEnabled() override { RefreshUI(); }
};

}  // namespace game

#pragma once
// What the chapter unlock pop-up's button does: the next-chapter button that opened the pop-up
// provides it (as a component on its own view object), so the pop-up manager can bind it without
// knowing the map's buttons.
namespace game {

class ChapterUnlock {
public:
    // Enough stars: the next chapter is unlocked.
    virtual void UnlockChapter() = 0;
    // Too few stars: the player is told how many it takes.
    virtual void ChapterLocked() = 0;

protected:
    ~ChapterUnlock() = default;
};

}  // namespace game

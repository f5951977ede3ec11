#pragma once
// The world map's chapter pages, one shown at a time behind the heads-up display. Each chapter
// display may start the next story dialogue and offer the day's treasure chest; the map's start
// also asks for a review at a few points of early progress and gives the badge of days played.
//
// Chapters are 1 to 10: a number outside that is never saved nor shown (the call is refused with a
// log line), and a saved one outside it opens the map on chapter 1.
#include <string>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/single_instance.h"

namespace game {

class SecretChapterButton;

class ChapterManager : public plat::SingleInstance<ChapterManager, plat::InstanceLifetime::Scene> {
public:
    static constexpr const char* kClassName = "ChapterManager";
    // "LastCompletedLevel" values at which a map start makes the review request object (its IARManager
    // asks the store once per value).
    static constexpr int kReviewLevels[] = {12, 21, 32, 44};
    static constexpr int kPlayedDaysBadge = 14;
    static constexpr int kPlayedDaysForBadge = 4;  // more than this many

    // The review request object.
    plat::ViewTemplate IARObject;
    // Entry i - 1 is the page of chapter i.
    std::vector<plat::ViewTemplate> chapters;
    std::vector<SecretChapterButton*> secretChapterButtons;

    // Shows chapter i (1 to 10), saved as the chapter shown.
    void LoadChapterNumber(int i);
    // The chapter's title in the current language.
    static std::string ChapterTitle(int chapterNumber);
    // The stars earned in the levels of page `index` (chapter index + 1), out of three a level.
    void DisplayChapterStars(int index);
    void CheckForDialogue();
    void CheckForLordZividirariTreasure();
    void TriggerInAppReviewWidget();
    void CheckForPlayedDaysBadge();

    // The page shown now, or none.
    plat::ViewObject* shownChapter() const { return chapter_.get(); }

protected:
    void OnFirstRun() override;

private:
    plat::Handle<plat::ViewObject> chapter_;
};

}  // namespace game

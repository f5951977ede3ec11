#pragma once
// The leaderboard pop-up: a button per regular chapter, the chosen chapter's background and title,
// and a button per level of it that opens the games service's view of that level's leaderboard;
// two more open those of the secret chapters. Each time it is shown it picks the chapter last
// shown on the world map.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace game {

class LeaderboardScreen : public plat::Component {
public:
    static constexpr int kChapters = 8;  // the regular ones; the secret ones have a board each

    std::vector<plat::Button*> chapterSelect;  // chapters 1 to 8
    std::vector<plat::Button*> levelSelect;    // levels 1 to 8 of the chosen chapter
    plat::Image* bg = nullptr;
    std::vector<plat::Sprite> chapterBackgrounds;  // chapters 1 to 8
    plat::Sprite redButton;                        // the chosen chapter's button
    plat::Sprite greenButton;                      // the others
    plat::Sprite greenLevelIcon;
    plat::Sprite redLevelIcon;
    plat::Sprite blueLevelIcon;
    plat::Sprite violetLevelIcon;
    plat::TextLabel* chapterTitle = nullptr;
    // A chapter's title as the world map shows it, in the current language.
    std::function<std::string(int)> titleOfChapter;

    // Chooses a chapter and binds the level buttons to its levels, each to the view of its
    // leaderboard and the click sound only. A number outside 1 to 8 chooses chapter 1, the one the
    // map also falls back to (the secret chapters have no levels to choose here).
    void ChangeSelectedChapter(int chapter);
    // The service's view of a secret chapter's leaderboard ("9" or "10").
    void ShowChapterHighscore(int i);
    // The level buttons' look in a chapter: green for 2 and 6, red for 3 and 7, violet for 4 and 8,
    // blue for the others.
    const plat::Sprite& ReturnLevelIcon(int chapter) const;

protected:
    void OnEnabled() override;

private:
    plat::Button* selectedChapter = nullptr;
};

}  // namespace game

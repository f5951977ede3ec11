#pragma once
// The level pop-up of the world map: the level, its high score, its three stars, the score of the
// next star with the group of stars it gives, and the podium picture of the player's leaderboard
// rank. Its play, close and leaderboard buttons are its template's.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/leaderboard_rank.h"
#include "ui/pop_up_content.h"

namespace game {

// One level as the pop-up shows it.
struct LevelScreenLevel {
    std::string levelID;
    int stars = 0;  // earned so far
    int highscore = 0;
    int threeStarReq = 0;
    int twoStarScoreReq = 0;
    int oneStarScoreReq = 0;
    std::string leaderboardKey;
};

class LevelScreen : public plat::Component, public PopUpContent {
public:
    plat::TextLabel* titleText = nullptr;
    plat::TextLabel* highscoreText = nullptr;
    plat::TextLabel* requiredPoints = nullptr;
    plat::Image* requiredStars = nullptr;
    std::vector<plat::Image*> stars;
    plat::Image* leaderBoardImage = nullptr;

    // The pictures it is filled with, from the pop-up manager.
    struct Pictures {
        plat::Sprite star;
        plat::Sprite emptyStar;
        plat::Sprite nextStarGroup;  // the group of stars the next target gives
        std::vector<plat::Sprite> placementImage;
    };

    // Overwrites every view with the level's, the units in German or in English. The podium
    // starts empty; for a signed-in player the rank on the level's leaderboard is asked for, and
    // a podium place shows its picture (any other rank leaves it empty).
    void Fill(const LevelScreenLevel& level, const Pictures& pictures, bool german);
    // The score of the next star: three stars' once two are earned, two stars' once one is, else one star's.
    static int NextTarget(const LevelScreenLevel& level);

    void OnPopUpOpened() override {}
    // A rank still on its way belongs to a level no longer shown.
    void OnPopUpHiding() override { rank_.Forget(); }

private:
    RankQuery rank_;
};

}  // namespace game

#pragma once
// The results pop-up at the end of a level: the level, this play's score, the record line, the
// coins collected, three stars, the banner, the next star target and a podium picture. Its
// buttons are its template's: back to the map, always on, play again, on once the level has ever
// been won, and the level's leaderboard.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/leaderboard_rank.h"
#include "ui/pop_up_content.h"

namespace game {

// The pictures the results show stars with.
struct ResultPictures {
    plat::Sprite star;                     // earned in this play
    plat::Sprite emptyStar;
    plat::Sprite previouslyReceivedStar;   // earned in an earlier play only
    std::vector<plat::Sprite> multistars;  // groups of one, two and three stars
    std::vector<plat::Sprite> placementImage;  // 0: no podium place; 1 to 3: first to third
};

// One play's results, as the board hands them over.
struct GameOverPlay {
    std::string levelID;
    int stars = 0;
    int previouslyEarnedStars = 0;
    int score = 0;
    int coins = 0;
    std::string highscoreText;
    int threeStarScore = 0;
    int twoStarScore = 0;
    int oneStarScore = 0;
    int oldRank = 0;  // the rank when the board started; 0 when none came
    bool loggedIn = false;
    std::string leaderboardKey;  // where this play's score went
};

class GameOverScreen : public plat::Component, public PopUpContent {
public:
    // The template's views.
    plat::TextLabel* titleText = nullptr;
    plat::TextLabel* scoreText = nullptr;
    plat::TextLabel* highscoreText = nullptr;
    plat::TextLabel* coinsText = nullptr;
    plat::TextLabel* requiredPoints = nullptr;
    plat::TextLabel* bannerTitle = nullptr;
    plat::Image* requiredStars = nullptr;
    std::vector<plat::Image*> stars;
    plat::Button* playButton = nullptr;
    plat::Image* leaderBoardImage = nullptr;

    // Overwrites every view with this play's results, in German or in English. The podium picture
    // stays until a rank arrives: signed in, the rank on the leaderboard the score went to is
    // asked for; a podium place shows its picture (any other rank none), and a place new or better
    // than at the board's start replaces the record line with the global rank line.
    void Fill(const GameOverPlay& play, const ResultPictures& pictures, bool german);

    void OnPopUpOpened() override {}
    // A rank still on its way belongs to a play no longer shown.
    void OnPopUpHiding() override { rank_.Forget(); }

private:
    void ShowRank(int rank, int oldRank, const std::vector<plat::Sprite>& placementImage, bool german);

    RankQuery rank_;
};

}  // namespace game

#pragma once
// The results pop-up at the end of a level: the level, this play's score, the record line, the
// coins collected, three stars, the banner, the next star target and a podium picture. Its
// buttons are its template's: back to the map, always on, and play again, on once the level has
// ever been won.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace game {

// The pictures the results show stars with.
struct ResultPictures {
    plat::Sprite star;                     // earned in this play
    plat::Sprite emptyStar;
    plat::Sprite previouslyReceivedStar;   // earned in an earlier play only
    std::vector<plat::Sprite> multistars;  // groups of one, two and three stars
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
    int oldRank = 0;
    bool loggedIn = false;
};

class GameOverScreen : public plat::Component {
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

    // Overwrites every view with this play's results, in German or in English; the podium
    // picture stays until a rank arrives.
    void Fill(const GameOverPlay& play, const ResultPictures& pictures, bool german);
};

}  // namespace game

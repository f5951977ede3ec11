#include "ui/level_screen.h"

namespace game {

void LevelScreen::Fill(const LevelScreenLevel& level, const Pictures& pictures, bool german) {
    const std::string unit = german ? " Punkte" : " Points";
    titleText->SetText(level.levelID);
    highscoreText->SetText(std::to_string(level.highscore) + unit);
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i]->SetSprite(static_cast<int>(i) < level.stars ? pictures.star : pictures.emptyStar);
    }
    requiredPoints->SetText(std::to_string(NextTarget(level)) + unit);
    requiredStars->SetSprite(pictures.nextStarGroup);
    leaderBoardImage->SetSprite(pictures.podium);
    // No podium place has no picture.
    leaderBoardImage->viewObject().SetActive(!pictures.podium.empty());
}

int LevelScreen::NextTarget(const LevelScreenLevel& level) {
    if (level.stars >= 2) return level.threeStarReq;
    return level.stars == 1 ? level.twoStarScoreReq : level.oneStarScoreReq;
}

}  // namespace game

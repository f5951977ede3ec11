/*
 * Fills the level pop-up at once and lets the podium picture follow when the rank arrives.
 */
#include "ui/level_screen.h"

#include "ui/games_account.h"

namespace game {

void LevelScreen::Fill(const LevelScreenLevel& level, const Pictures& pictures, bool german) {
    const std::string unit = german ? " Punkte" : " Points";
    titleText->SetText(level.levelID);
    highscoreText->SetText(std::to_string(level.highscore) + unit);
    for (size_t i = 0; i < stars.size(); ++i) {
        // With 2 stars, indices 0 and 1 get the star and index 2 the empty one.
        stars[i]->SetSprite(static_cast<int>(i) < level.stars ? pictures.star : pictures.emptyStar);
    }
    requiredPoints->SetText(std::to_string(NextTarget(level)) + unit);
    requiredStars->SetSprite(pictures.nextStarGroup);

    // Rank 0 selects the picture for no podium place, replacing what the previous level left.
    ShowPodium(*leaderBoardImage, pictures.placementImage, 0);
    // Dropped before the return below, so that a signed-out player does not get the previous
    // level's rank.
    rank_.Forget();
    GamesAccount* account = GamesAccount::Provider();
    if (!account || !account->IsLoggedIn()) return;
    rank_.Ask(*account, *this, level.leaderboardKey, [this, placements = pictures.placementImage](int rank) {
        if (PodiumPlace(rank) != 0) ShowPodium(*leaderBoardImage, placements, rank);
    });
}

int LevelScreen::NextTarget(const LevelScreenLevel& level) {
    if (level.stars >= 2) return level.threeStarReq;
    return level.stars == 1 ? level.twoStarScoreReq : level.oneStarScoreReq;
}

}  // namespace game

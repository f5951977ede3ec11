/*
 * Shows a play's results at once and adds the leaderboard rank later, if one arrives. Fill takes
 * its decisions from the game_over_results functions, writes the views and then asks through
 * rank_; the answer comes back to ShowRank, which may overwrite the record line Fill has set.
 */
#include "ui/game_over_screen.h"

#include "ui/game_over_results.h"
#include "ui/games_account.h"

namespace game {

void GameOverScreen::Fill(const GameOverPlay& play, const ResultPictures& pictures, bool german) {
    auto inLanguage = [german](const TwoForms& text) -> const std::string& { return german ? text.german : text.english; };
    titleText->SetText(play.levelID);
    scoreText->SetText(std::to_string(play.score));
    highscoreText->SetText(play.highscoreText);
    coinsText->SetText("+ " + std::to_string(play.coins));

    const std::array<StarLook, 3> looks = StarLooks(play.stars, play.previouslyEarnedStars);
    // Bounded by both sizes, as the template decides how many star views there are.
    for (size_t k = 0; k < stars.size() && k < looks.size(); ++k) {
        stars[k]->SetSprite(looks[k] == StarLook::Earned         ? pictures.star
                            : looks[k] == StarLook::EarnedBefore ? pictures.previouslyReceivedStar
                                                                 : pictures.emptyStar);
    }

    const bool won = LevelEverWon(play.stars, play.previouslyEarnedStars);
    playButton->SetInteractable(won);
    bannerTitle->SetText(inLanguage(BannerTitle(won)));

    const StarTarget target = NextStarTarget(play.stars, play.previouslyEarnedStars, play.threeStarScore,
                                             play.twoStarScore, play.oneStarScore);
    requiredPoints->SetText(inLanguage(TargetLine(target.points)));
    // Target stars run from 1 to 3 but the pictures from index 0; with no picture for a group, the
    // old one stays.
    const size_t group = static_cast<size_t>(target.stars - 1);
    if (group < pictures.multistars.size()) requiredStars->SetSprite(pictures.multistars[group]);

    // Has to come before the early returns, or a signed-out play could still receive the rank
    // asked for by the play before it.
    rank_.Forget();
    if (!play.loggedIn) return;
    GamesAccount* account = GamesAccount::Provider();
    if (!account) return;
    rank_.Ask(*account, *this, play.leaderboardKey,
              [this, oldRank = play.oldRank, placements = pictures.placementImage, german](int rank) {
                  ShowRank(rank, oldRank, placements, german);
              });
}

void GameOverScreen::ShowRank(int rank, int oldRank, const std::vector<plat::Sprite>& placementImage, bool german) {
    ShowPodium(*leaderBoardImage, placementImage, rank);
    // An oldRank of 5 and a rank of 2 replace the record line; from 2 to 2 only the picture is
    // set.
    if (const std::optional<TwoForms> line = GlobalRankLine(rank, oldRank)) {
        highscoreText->SetText(german ? line->german : line->english);
    }
}

}  // namespace game

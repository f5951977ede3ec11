#include "ui/game_over_screen.h"

#include "ui/game_over_results.h"

namespace game {

void GameOverScreen::Fill(const GameOverPlay& play, const ResultPictures& pictures, bool german) {
    auto inLanguage = [german](const TwoForms& text) -> const std::string& { return german ? text.german : text.english; };
    titleText->SetText(play.levelID);
    scoreText->SetText(std::to_string(play.score));
    highscoreText->SetText(play.highscoreText);
    coinsText->SetText("+ " + std::to_string(play.coins));

    const std::array<StarLook, 3> looks = StarLooks(play.stars, play.previouslyEarnedStars);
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
    const size_t group = static_cast<size_t>(target.stars - 1);
    if (group < pictures.multistars.size()) requiredStars->SetSprite(pictures.multistars[group]);
    // TODO: signed in, the rank on the level's leaderboard (LevelData::LeaderboardKey) is asked
    // for here and sets the podium picture, perhaps the global rank line too, with the
    // leaderboards.
}

}  // namespace game

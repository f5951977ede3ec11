#pragma once
// What the results pop-up shows for a play, worked out from the play's numbers alone: the star
// pictures, whether the level has ever been won, the next star target, and the record and rank
// lines in both languages.
#include <array>
#include <optional>
#include <string>

#include "ui/leaderboard_rank.h"

namespace game {

// A star of this play, one only earned in an earlier play, or none.
enum class StarLook { Earned, EarnedBefore, Empty };

std::array<StarLook, 3> StarLooks(int stars, int previouslyEarnedStars);

// Won in this play or an earlier one: the banner says "Victory" and the play button is on.
inline bool LevelEverWon(int stars, int previouslyEarnedStars) { return stars > 0 || previouslyEarnedStars > 0; }

// The score to aim for next, from the better of this play and the earlier ones, with the star
// group (1 to 3 stars) shown beside it.
struct StarTarget {
    int points = 0;
    int stars = 0;
};
StarTarget NextStarTarget(int stars, int previouslyEarnedStars, int threeStarScore, int twoStarScore,
                          int oneStarScore);

struct TwoForms {
    std::string english;
    std::string german;
};

TwoForms BannerTitle(bool everWon);
TwoForms TargetLine(int points);
// "Personal Record!" for a new best, otherwise the best from before this play.
TwoForms RecordLine(bool newRecord, int highscoreBefore);

// The global rank line that replaces the record line when the player is on the podium and
// either had no rank when the level started or has climbed past it.
std::optional<TwoForms> GlobalRankLine(int rank, int oldRank);

}  // namespace game

/*
 * Works out a play's star looks, next target and text lines from its numbers, holding no state and
 * touching no views. The text functions return both languages and leave the choice to the caller.
 */
#include "ui/game_over_results.h"

namespace game {

std::array<StarLook, 3> StarLooks(int stars, int previouslyEarnedStars) {
    std::array<StarLook, 3> looks{};
    for (int k = 0; k < 3; ++k) {
        // This play's stars are tested first: with 1 now and 2 before, the looks are Earned,
        // EarnedBefore, Empty.
        looks[static_cast<size_t>(k)] = k < stars                   ? StarLook::Earned
                                        : k < previouslyEarnedStars ? StarLook::EarnedBefore
                                                                    : StarLook::Empty;
    }
    return looks;
}

StarTarget NextStarTarget(int stars, int previouslyEarnedStars, int threeStarScore, int twoStarScore,
                          int oneStarScore) {
    // The better count decides: 1 star now and 2 before still aims at threeStarScore, which also
    // stays the target once all three are earned.
    if (stars >= 2 || previouslyEarnedStars >= 2) return {threeStarScore, 3};
    if (stars == 1 || previouslyEarnedStars == 1) return {twoStarScore, 2};
    return {oneStarScore, 1};
}

TwoForms BannerTitle(bool everWon) {
    if (!everWon) return {"Game Over", "Game Over"};
    return {"Victory", "Sieg"};
}

TwoForms TargetLine(int points) {
    const std::string number = std::to_string(points);
    return {number + " Points", number + " Punkte"};
}

TwoForms RecordLine(bool newRecord, int highscoreBefore) {
    if (newRecord) return {"Personal Record!", "Persönlicher Rekord!"};
    const std::string best = std::to_string(highscoreBefore);
    return {"Record: " + best, "Rekord: " + best};
}

std::optional<TwoForms> GlobalRankLine(int rank, int oldRank) {
    if (PodiumPlace(rank) == 0) return std::nullopt;
    // An oldRank of 0 lets any podium place through; otherwise the number must have dropped: 3 to
    // 2 gives a line, 2 to 2 gives none.
    if (oldRank != 0 && oldRank <= rank) return std::nullopt;
    const std::string place = std::to_string(rank);
    return TwoForms{"WOW! Global Highscore\nRANK " + place + "!", "Globaler Highscore\nPLATZ " + place + "!"};
}

}  // namespace game

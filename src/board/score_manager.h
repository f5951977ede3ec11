#pragma once
// A level's result against the saved progress: the best score of the level, its best star count
// and the furthest level completed. Stars a play adds to the level's best are credited to the
// player. A single instance kept for the whole run.
#include <string>

#include "platform/scene/single_instance.h"

namespace game {

struct StarThresholds {
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
};

// The stars a score earns at the end of a level: 0 below star1, then 1, 2 or 3 for each
// threshold reached (a score equal to a threshold earns it).
int StarsForScore(int score, const StarThresholds& thresholds);

class ScoreManager : public plat::SingleInstance<ScoreManager, plat::InstanceLifetime::WholeRun> {
public:
    static constexpr const char* kClassName = "ScoreManager";

    // True, and the score saved as the level's best, when it beats the saved best; an equal score
    // is no record, a losing score can be one.
    bool CheckIfScoreIsPersonalHighScore(const std::string& levelID, int score);
    // The stars, 1 to 3, the score earns against the selected level's thresholds (the caller has
    // found it at or above star1). More than the level's saved count are saved, and the stars
    // gained are credited to the player.
    int CheckIfNewStarScore(const std::string& levelID, int score);
    // Raises "LastCompletedLevel" to the level's number.
    void CheckIfLastCompletedLevel(int levelNumber);
};

}  // namespace game

/*
 * Weighs a finished level's result against the saved progress and writes back only what improves
 * on it. Best score, star count and furthest level sit under separate saved keys, and each is
 * compared before it is written, so a poorer replay lowers none of them.
 */
#include "board/score_manager.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "platform/store/prefs.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"

namespace game {

int StarsForScore(int score, const StarThresholds& t) {
    if (score >= t.star3) return 3;
    if (score >= t.star2) return 2;
    return score >= t.star1 ? 1 : 0;
}

bool ScoreManager::CheckIfScoreIsPersonalHighScore(const std::string& levelID, int score) {
    const std::string key = keys::LevelBestScore(levelID);
    if (plat::Prefs().GetInt(key) >= score) return false;
    plat::Prefs().SetInt(key, score);
    return true;
}

int ScoreManager::CheckIfNewStarScore(const std::string& levelID, int score) {
    StarThresholds thresholds;
    if (GameManager* manager = GameManager::Instance()) {
        thresholds = {manager->star1, manager->star2, manager->star3};
    }
    // The floor of one star applies even to a score below star1, so the result saved and returned
    // is never 0.
    const int result = std::max(1, StarsForScore(score, thresholds));
    const std::string key = keys::LevelStars(levelID);
    const int saved = plat::Prefs().GetInt(key);
    if (saved < result) {
        // Only the gain is credited: a saved 1 raised to 3 adds 2 stars, and repeating the 3 adds
        // none.
        if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddStars(result - saved);
        plat::Prefs().SetInt(key, result);
    }
    return result;
}

void ScoreManager::CheckIfLastCompletedLevel(int levelNumber) {
    if (plat::Prefs().GetInt(keys::kLastCompletedLevel) < levelNumber) {
        plat::Prefs().SetInt(keys::kLastCompletedLevel, levelNumber);
    }
}

}  // namespace game

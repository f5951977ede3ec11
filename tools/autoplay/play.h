#pragma once
// One play of one level through the real game, headless: the app on its own clock, the level's
// board, and a swap made the way a drag makes it each time the board comes to rest, until the
// turns are spent and the level has ended.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "policy.h"

namespace autoplay {

struct PlayJob {
    std::string level;  // "1-1"
    uint64_t seed = 1;
    Policy policy = Policy::Greedy;
    int64_t framesLimit = 20 * 60 * 60;  // frames without a turn spent before the watchdog stops the play
    std::string contentDir;              // empty: the game's own content
};

enum class Outcome {
    Finished,     // turns spent and the level over: the results are shown
    NoMove,       // at rest with turns left and no swap that makes a line, not mended
    FramesLimit,  // no turn spent within the frames limit
    NoStart,      // the game or its board did not start
};

const char* OutcomeName(Outcome outcome);

// Bomb types as the board numbers them, 1 to 4.
inline constexpr std::array<const char*, 4> kBombTypeNames = {"radius", "horizontal", "vertical", "cross"};

struct PlayResult {
    Outcome outcome = Outcome::NoStart;
    int score = 0;
    int moves = 0;       // turns spent
    int turnsLeft = 0;
    std::array<int, 4> bombs{};  // made, by type
    int modeBombs = 0;           // set off after the last turn, while the kitten danced
    int endBonus = 0;            // the points those bombs and their cascades scored
    int coins = 0;               // collected on the board
    int stars = 0;               // as the results give them, 0 to 3
    int longestCombo = 0;        // the most combo steps of one move
    int reshuffles = 0;          // boards that came to rest with no move and were shuffled
    int64_t frames = 0;
    double cpuSeconds = 0.0;
    long residentKb = 0;  // the process's resident memory after the play
};

// Plays in this process. The game's engine and managers are one per process, so plays run one
// after the other.
PlayResult RunPlay(const PlayJob& job);
// The same, calling `afterFrame` after each frame once the board has started (benchmarks measure
// the frame loop there).
PlayResult RunPlayWatchingFrames(const PlayJob& job, const std::function<void()>& afterFrame);

}  // namespace autoplay

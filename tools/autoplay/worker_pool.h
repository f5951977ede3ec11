#pragma once
// Plays in worker processes: the game's engine and managers are one per process, and a play that
// crashes takes only its worker down. Each worker takes one play at a time from the parent, plays
// it and writes one result line back; a worker that dies is reported with the play it was on and
// replaced while plays are left.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "play.h"

namespace autoplay {

struct WorkerDeath {
    std::optional<size_t> job;  // the play it was on, if any
    std::string how;            // "killed by signal 11 (Segmentation fault)", "exited with status 1"
};

struct PoolOutcome {
    std::vector<std::optional<PlayResult>> results;  // one per job; none where its worker died
    std::vector<WorkerDeath> deaths;
};

using PlayFunction = std::function<PlayResult(const PlayJob&)>;
using ResultHandler = std::function<void(size_t job, const PlayResult&)>;

// Plays every job with `play` (RunPlay for real plays) on `workers` processes; `onResult` hears
// of each result as it comes, in the parent.
PoolOutcome RunInWorkers(const std::vector<PlayJob>& jobs, int workers, const PlayFunction& play,
                         const ResultHandler& onResult);

}  // namespace autoplay

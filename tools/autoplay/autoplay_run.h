#pragma once
// The whole run the command line asks for: the levels chosen, their plays spread over worker
// processes, stopped plays and dead workers reported with the command that replays them, then
// the table, the CSV, the chart and the run's cost.
#include "autoplay_options.h"

namespace autoplay {

// 0 when every play finished; 1 when a play stopped, a worker died, the content could not be
// read or a file could not be written; 2 for a level that does not exist.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace autoplay

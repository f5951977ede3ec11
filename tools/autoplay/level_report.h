#pragma once
// The plays of each level with each policy, summed up: score spread, the share of plays the results
// gave each star (in percent), moves, bombs per play (made, and set off at the end), the end bonus's
// share of the score, coins, combos and cost, as an aligned table and as CSV.
#include <string>
#include <vector>

#include "play.h"

namespace autoplay {

struct LevelPlays {
    std::string level;
    Policy policy = Policy::Greedy;
    int star1 = 0, star2 = 0, star3 = 0;
    std::vector<PlayResult> plays;  // those that came back, in seed order
};

// The k-th percentile of the scores by nearest rank (the smallest score with at least k% of the
// plays at or below it); 0 without plays.
int ScorePercentile(std::vector<int> scores, int k);

// The share of the plays, in percent, whose results gave at least this many stars.
double StarShare(const std::vector<PlayResult>& plays, int stars);

// One row per level and policy: the header, then the cells.
std::vector<std::string> ReportHeader();
std::vector<std::vector<std::string>> ReportRows(const std::vector<LevelPlays>& levels);

std::string AlignedTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);
std::string CsvTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);

}  // namespace autoplay

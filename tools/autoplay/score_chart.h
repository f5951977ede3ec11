#pragma once
// An SVG picture of the scores: one strip per level and policy with every play as a dot, a box
// from the 25th to the 75th percentile with the median, and the level's three star thresholds.
#include <string>
#include <vector>

#include "level_report.h"

namespace autoplay {

std::string ScoreChartSvg(const std::vector<LevelPlays>& levels);

}  // namespace autoplay

#pragma once
// The auto-player's command line.
#include <cstdint>
#include <string>
#include <vector>

#include "policy.h"

namespace autoplay {

struct AutoplayOptions {
    std::vector<std::string> levels;  // --level ID (again for more)
    std::vector<int> chapters;        // --chapter N (again for more)
    bool allLevels = false;           // --all
    int plays = 10;                   // --plays N: plays of each level with each policy
    std::vector<Policy> policies = {Policy::Greedy};  // --policy random|greedy|random,greedy
    int jobs = 1;                     // --jobs N: worker processes (ParseOptions: one per core)
    uint64_t seed = 1;                // --seed S: the first play's seed, then S+1, ...
    std::string csvPath;              // --csv FILE
    std::string chartPath;            // --chart FILE (SVG)
    std::string scoresPath;           // --scores FILE: one CSV line per play
    int64_t framesLimit = 20 * 60 * 60;  // --frames-limit N
    std::string contentDir;           // --content DIR: levels, art and sounds from DIR
    bool help = false;
};

struct OptionsResult {
    AutoplayOptions options;
    std::string error;  // empty when the command line was good
};

// `args` without the program's name. --jobs defaults to the machine's cores.
OptionsResult ParseOptions(const std::vector<std::string>& args, int cores);
std::string UsageText();

}  // namespace autoplay

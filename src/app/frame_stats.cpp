/*
 * Gathers the timing of frames while the game runs and turns it into text once at the end. Every
 * frame is counted, but only drawn ones leave a work time, so idle frames do not pull the median
 * down. Times are kept in seconds and become milliseconds only in the report.
 */
#include "app/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "platform/core/strfmt.h"

namespace app {
namespace {

// The value below which `share` of the sorted values lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
    // Ranks count from 1: for 10 values, 0.5 gives rank 5 (index 4) and 0.99 gives ceil(9.9) = 10,
    // the largest. `sorted` must not be empty.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameStats::FrameStats(double startSeconds) : startSeconds_(startSeconds) {
    drawnWork_.reserve(1 << 16);  // a long session grows it rarely
}

void FrameStats::AddFrame(double workSeconds, bool drew, double endSeconds) {
    ++framesRun_;
    if (!drew) return;
    if (!firstDrawnSeconds_) firstDrawnSeconds_ = endSeconds;
    drawnWork_.push_back(workSeconds);
}

std::string FrameStats::Report(uint64_t peakResidentBytes) const {
    std::string out;
    if (firstDrawnSeconds_) {
        out += plat::Format("Stats: first frame drawn %.1f ms after start\n", (*firstDrawnSeconds_ - startSeconds_) * 1e3);
    } else {
        out += "Stats: no frame was drawn\n";
    }
    out += plat::Format("Stats: %llu frames run, %zu drawn\n", static_cast<unsigned long long>(framesRun_),
                        drawnWork_.size());
    if (!drawnWork_.empty()) {
        // Sorts a copy, since the report is const and leaves the recorded order alone.
        std::vector<double> sorted = drawnWork_;
        std::sort(sorted.begin(), sorted.end());
        out += plat::Format("Stats: work per drawn frame: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms\n",
                            Percentile(sorted, 0.5) * 1e3, Percentile(sorted, 0.99) * 1e3, sorted.back() * 1e3);
    }
    out += plat::Format("Stats: peak resident memory %.1f MiB\n", static_cast<double>(peakResidentBytes) / (1 << 20));
    return out;
}

uint64_t PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // Linux counts in KiB
}

}  // namespace app

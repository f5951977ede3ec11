#pragma once
// What --stats prints at exit: the time from start to the first drawn frame, the frames run and
// drawn, the work of a drawn frame (median, 99th percentile, worst) and the peak resident memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    // Times are seconds on any one clock; `startSeconds` is when the program started.
    explicit FrameStats(double startSeconds);

    // A frame that took `workSeconds` (sleeping excluded) and ended at `endSeconds`.
    void AddFrame(double workSeconds, bool drew, double endSeconds);

    // The report, one "Stats: ..." line each; `peakResidentBytes` is measured by the caller.
    std::string Report(uint64_t peakResidentBytes) const;

private:
    double startSeconds_;
    std::optional<double> firstDrawnSeconds_;
    uint64_t framesRun_ = 0;
    std::vector<double> drawnWork_;
};

// The most memory the process has held in RAM so far; 0 where the system does not say.
uint64_t PeakResidentBytes();

}  // namespace app

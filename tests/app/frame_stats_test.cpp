// What --stats prints: first frame, frames, work per drawn frame and memory.
#include <gtest/gtest.h>

#include <string>

#include "app/frame_stats.h"

namespace {

TEST(FrameStats, ReportsTheFirstDrawnFrameAndTheWorkOfDrawnFramesOnly) {
    app::FrameStats stats(10.0);
    stats.AddFrame(0.050, false, 10.020);  // set-up, nothing drawn yet
    stats.AddFrame(0.030, true, 10.045);   // the first drawn frame
    for (int i = 1; i <= 98; ++i) stats.AddFrame(0.001, true, 10.1 + i);
    stats.AddFrame(0.004, true, 200.0);
    stats.AddFrame(0.090, false, 201.0);  // an idle frame's time is not a drawn frame's
    EXPECT_EQ(stats.Report(64ull << 20),
              "Stats: first frame drawn 45.0 ms after start\n"
              "Stats: 102 frames run, 100 drawn\n"
              "Stats: work per drawn frame: median 1.00 ms, 99th percentile 4.00 ms, worst 30.00 ms\n"
              "Stats: peak resident memory 64.0 MiB\n");
}

TEST(FrameStats, WithoutADrawnFrameItSaysSo) {
    app::FrameStats stats(0.0);
    stats.AddFrame(0.01, false, 0.01);
    EXPECT_EQ(stats.Report(0),
              "Stats: no frame was drawn\n"
              "Stats: 1 frames run, 0 drawn\n"
              "Stats: peak resident memory 0.0 MiB\n");
    EXPECT_GT(app::PeakResidentBytes(), 0u);
}

}  // namespace

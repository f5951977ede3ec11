/*
 * Sends each line to up to three sinks that share one function-local state, created on first use.
 * Write handles standard error and hands the line to Record, which feeds the file and the capture.
 * The queries read only the capture.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace plat {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    std::vector<std::string> captured;
};

LogState& State() {
    static LogState state;
    return state;
}

// The capture is a ring that keeps the newest lines, so a long run stays small.
constexpr size_t kCaptureLimit = 20000;

}  // namespace

void Log::Write(const std::string& line) {
    if (State().echo) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    Record(line);
}

void Log::Record(const std::string& line) {
    LogState& s = State();
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
    }
    // Dropping half at once keeps the costly shift of the vector rare: at 20000 lines the oldest
    // 10000 go, and the push below makes 10001. Counts therefore cover only the lines still kept.
    if (s.captured.size() >= kCaptureLimit) {
        s.captured.erase(s.captured.begin(), s.captured.begin() + kCaptureLimit / 2);
    }
    s.captured.push_back(line);
}

bool Log::OpenFile(const std::string& path) {
    // Closing first means a failed open leaves no file, not the previous one.
    CloseFile();
    State().file = std::fopen(path.c_str(), "w");
    if (!State().file) {
        std::fprintf(stderr, "Cannot open the log file %s\n", path.c_str());
        return false;
    }
    return true;
}

void Log::CloseFile() {
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

void Log::SetEchoToStderr(bool on) { State().echo = on; }

const std::vector<std::string>& Log::Captured() { return State().captured; }

void Log::ClearCaptured() { State().captured.clear(); }

bool Log::Contains(const std::string& line) { return Count(line) > 0; }

int Log::Count(const std::string& line) {
    const auto& lines = State().captured;
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace plat

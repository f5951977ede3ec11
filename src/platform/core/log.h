#pragma once
// Plain log lines for diagnostics: to standard error, to a log file when one is
// opened, and to an in-memory capture that tests read.
#include <string>
#include <vector>

namespace plat {

class Log {
public:
    // Writes one line (no trailing newline needed).
    static void Write(const std::string& line);
    // A line worth keeping but not worth showing: the log file and the capture only.
    static void Record(const std::string& line);

    // Also write every line to this file (started afresh) from now on; false (and a line on
    // standard error) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Standard error output can be silenced (tests keep the capture only).
    static void SetEchoToStderr(bool on);

    // Lines written since the capture was last cleared.
    static const std::vector<std::string>& Captured();
    static void ClearCaptured();
    static bool Contains(const std::string& line);
    static int Count(const std::string& line);
};

}  // namespace plat

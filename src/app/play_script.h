#pragma once
// Play scripts: a play of the game written down, one command a line, so that a bug report, a
// designer's walkthrough and a whole-game test are the same file. `--script FILE` replays one,
// `--record FILE` writes one from real input.
//
//     # a comment; blank lines are skipped
//     @120 tap MainUI/StartButton      at frame 120 (the first frame is 1)
//     @2.5s drag 3,5 right             once 2.5 real seconds have passed since the start
//     key Escape                       with no time: right after the line above
//
// Commands: tap PATH, drag X,Y up|down|left|right, key NAME (SDL's key names), text "...",
// pause, resume (the app going to the background and back), wait SECONDS [real], screenshot FILE,
// expect "LOG LINE", quit. Quoted text takes \" and \\ for a quote and a backslash.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/point.h"

namespace app {

enum class ScriptCommand { Tap, Drag, Key, Text, Pause, Resume, Wait, Screenshot, Expect, Quit };

struct ScriptLine {
    int number = 0;  // in the file, from 1
    // When it runs; neither: right after the line above.
    std::optional<uint64_t> atFrame;
    std::optional<double> atSeconds;

    ScriptCommand command = ScriptCommand::Quit;
    std::string text;         // tap: the path; text: the text; screenshot: the file; expect: the line
    game::Point cell;         // drag: the piece's cell
    game::Point to;           // drag: the neighbour it goes to
    int32_t keycode = 0;      // key: an SDL keycode
    double seconds = 0.0;     // wait
    bool realSeconds = false;  // wait: real seconds rather than game seconds
};

struct PlayScript {
    std::string file;
    std::vector<ScriptLine> lines;
};

struct ReadScriptResult {
    PlayScript script;
    std::string error;  // "FILE:LINE: what is wrong", or "" when the whole script is good
};

// Reads a whole script; the first wrong line is the error.
ReadScriptResult ParsePlayScript(const std::string& file, const std::string& text);
ReadScriptResult ReadPlayScript(const std::string& file);

// The line as a script holds it, its time first (the parser reads it back as it was).
std::string FormatScriptLine(const ScriptLine& line);

}  // namespace app

/*
 * Turns the text of a play script into ScriptLine values and back again. ParsePlayScript trims
 * each line and hands it to ParseLine, which takes off an optional time, picks the command by its
 * word and leaves the arguments to a helper. The helpers report a wrong line by throwing
 * LineError; ParsePlayScript catches it, adds the file and line number, and returns it as the
 * result's error, so the exception does not leave this code. FormatScriptLine goes the other way
 * and shares the direction table and TimeOf with the parsing side.
 */
#include "app/play_script.h"

#include <SDL_keyboard.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "board/board_grid.h"
#include "platform/core/strfmt.h"

namespace app {
namespace {

using game::BoardGrid;
using game::Point;

// A wrong line: its words go after "FILE:LINE: ".
struct LineError {
    std::string text;
};

// Joins a direction's word to its step of one cell. ParseDrag looks it up by name and
// FormatScriptLine by step, so both read the same table.
struct Direction {
    const char* name;
    Point step;  // as the player sees the board: up is the row above
};
constexpr Direction kDirections[] = {{"up", {0, -1}}, {"down", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

// Also takes off \r: the file is read in binary, so a line ending in \r\n still carries it here.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` is what follows it, trimmed.
std::string FirstWord(const std::string& s, std::string* rest) {
    size_t end = s.find_first_of(" \t");
    // Copied out before `rest` is written, because ParseLine passes the same string as `s` and
    // `rest`.
    std::string word = s.substr(0, end);
    *rest = end == std::string::npos ? "" : Trim(s.substr(end));
    return word;
}

// Takes digits alone, without the sign or leading blanks strtoull would let through.
bool ParseWhole(const std::string& text, uint64_t* out) {
    // 18 digits at most stay below 10^18, which fits a uint64_t, so strtoull cannot overflow.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    *out = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

bool ParseSeconds(const std::string& text, double* out) {
    // strtod would also take leading blanks, a sign, "inf" and "nan"; asking for a digit or a
    // point first keeps them out, and with them negative times.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "1.5x" stops at the x, and a lone "." converts nothing and
    // leaves `end` at the point.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Expects a word that starts with '@'. "@120" is frame 120; "@2.5s" fails as a whole number at the
// point, then loses its s and is read as 2.5 seconds. "@0" is refused, since frames count from 1
// and it has no s.
void ParseTime(const std::string& word, ScriptLine* line) {
    std::string t = word.substr(1);
    uint64_t frame = 0;
    double seconds = 0.0;
    if (ParseWhole(t, &frame) && frame >= 1) {
        line->atFrame = frame;
    } else if (t.size() > 1 && t.back() == 's' && ParseSeconds(t.substr(0, t.size() - 1), &seconds)) {
        line->atSeconds = seconds;
    } else {
        throw LineError{"'" + word + "' is not a time: @FRAME (a whole number from 1) or @SECONDSs, such as @120 or @2.5s"};
    }
}

// "text" with \" and \\; nothing may follow it.
std::string ParseQuoted(const std::string& s, const std::string& usage) {
    if (s.empty() || s[0] != '"') throw LineError{usage};
    std::string out;
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        // A backslash before any other character stands for itself, so \n in a script is two
        // characters and not a line break.
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
            // Steps over the escaped character too, so that \" does not end the text.
            out += s[++i];
        } else if (c == '"') {
            if (i + 1 != s.size()) throw LineError{"nothing may follow the closing quote"};
            return out;
        } else {
            out += c;
        }
    }
    throw LineError{"the quoted text has no closing quote"};
}

// The inverse of ParseQuoted. The backslash has to be escaped as well as the quote: text ending in
// a backslash would otherwise escape its own closing quote.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

Point ParseCell(const std::string& word) {
    size_t comma = word.find(',');
    uint64_t x = 0, y = 0;
    // "3,5" splits into 3 and 5. "3," fails on its empty second half, and "1,2,3" fails because
    // "2,3" is not all digits.
    if (comma == std::string::npos || !ParseWhole(word.substr(0, comma), &x) || !ParseWhole(word.substr(comma + 1), &y) ||
        !BoardGrid::Inside({static_cast<int>(x), static_cast<int>(y)})) {
        throw LineError{plat::Format("'%s' is not a cell of the board (x 0 to %d, y 0 to %d)", word.c_str(),
                                     BoardGrid::kWidth - 1, BoardGrid::kHeight - 1)};
    }
    return {static_cast<int>(x), static_cast<int>(y)};
}

void ParseDrag(const std::string& args, ScriptLine* line) {
    std::string direction;
    std::string cell = FirstWord(args, &direction);
    // A blank inside `direction` means there were more than two words.
    if (cell.empty() || direction.empty() || direction.find_first_of(" \t") != std::string::npos) {
        throw LineError{"drag takes a cell and a direction, such as drag 3,5 right"};
    }
    line->cell = ParseCell(cell);
    for (const Direction& d : kDirections) {
        if (direction != d.name) continue;
        // 3,5 up gives 3,4, while 0,5 left gives -1,5, which the next check refuses.
        line->to = Point::add(line->cell, d.step);
        if (!BoardGrid::Inside(line->to)) throw LineError{"dragging " + cell + " " + direction + " leaves the board"};
        return;
    }
    throw LineError{"'" + direction + "' is not a direction (up, down, left or right)"};
}

void ParseWait(const std::string& args, ScriptLine* line) {
    std::string kind;
    std::string amount = FirstWord(args, &kind);
    const std::string usage = "wait takes seconds from 0 and maybe real, such as wait 1.5 or wait 1.5 real";
    if (!ParseSeconds(amount, &line->seconds) || (!kind.empty() && kind != "real")) {
        // With an amount missing there is nothing to quote back, so the usage stands alone.
        throw LineError{amount.empty() ? usage : usage + ", not '" + args + "'"};
    }
    line->realSeconds = kind == "real";
}

void NeedsNothingAfter(const char* command, const std::string& args) {
    if (!args.empty()) throw LineError{std::string(command) + " takes nothing after it"};
}

// Needs trimmed, non-empty text: a leading blank would make the first word empty. A line it
// returns has no number yet; ParsePlayScript sets that.
ScriptLine ParseLine(const std::string& text) {
    ScriptLine line;
    std::string args;
    std::string word = FirstWord(text, &args);
    if (word[0] == '@') {
        ParseTime(word, &line);
        if (args.empty()) throw LineError{word + " needs a command after it"};
        word = FirstWord(args, &args);
    }
    if (word == "tap") {
        line.command = ScriptCommand::Tap;
        if (args.empty()) throw LineError{"tap needs the path of a view object, such as tap MainUI/StartButton"};
        // Everything after the command is the path, so names with spaces work unquoted.
        line.text = args;
    } else if (word == "drag") {
        line.command = ScriptCommand::Drag;
        ParseDrag(args, &line);
    } else if (word == "key") {
        line.command = ScriptCommand::Key;
        if (args.empty()) throw LineError{"key needs a key name, such as key Escape"};
        // The whole rest is the name, as SDL has key names of two words, such as Left Shift.
        line.keycode = SDL_GetKeyFromName(args.c_str());
        if (line.keycode == SDLK_UNKNOWN) {
            throw LineError{"'" + args + "' is not a key name (SDL's names, such as Escape, Return, A, F1)"};
        }
    } else if (word == "text") {
        line.command = ScriptCommand::Text;
        line.text = ParseQuoted(args, "text takes quoted text, such as text \"Whiskers\"");
    } else if (word == "pause") {
        line.command = ScriptCommand::Pause;
        NeedsNothingAfter("pause", args);
    } else if (word == "resume") {
        line.command = ScriptCommand::Resume;
        NeedsNothingAfter("resume", args);
    } else if (word == "wait") {
        line.command = ScriptCommand::Wait;
        ParseWait(args, &line);
    } else if (word == "screenshot") {
        line.command = ScriptCommand::Screenshot;
        if (args.empty()) throw LineError{"screenshot needs a file, such as screenshot board.png"};
        line.text = args;
    } else if (word == "expect") {
        line.command = ScriptCommand::Expect;
        line.text = ParseQuoted(args, "expect takes a quoted log line, such as expect \"Start button clicked\"");
    } else if (word == "quit") {
        line.command = ScriptCommand::Quit;
        NeedsNothingAfter("quit", args);
    } else {
        throw LineError{"unknown command '" + word +
                        "' (tap, drag, key, text, pause, resume, wait, screenshot, expect or quit)"};
    }
    return line;
}

// Seconds are rounded to milliseconds, so 2.34567 becomes @2.346s; ScriptRunner allows for that
// rounding when it decides what is due.
std::string TimeOf(const ScriptLine& line) {
    if (line.atFrame) return "@" + std::to_string(*line.atFrame);
    if (line.atSeconds) return plat::Format("@%.3fs", *line.atSeconds);
    return "";
}

// Times only go forward; frames and seconds are each compared with their own kind.
void CheckOrder(const ScriptLine& line, const std::vector<ScriptLine>& earlier) {
    // Searches backwards for the nearest line with the same kind of time. That one is enough,
    // since it was itself checked against those before it. After @100 and @2.5s, a line @90 skips
    // the seconds and fails against 100; a second @100 passes.
    for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
        const ScriptLine& before = *it;
        bool later = false;
        if (line.atFrame && before.atFrame) {
            later = *line.atFrame >= *before.atFrame;
        } else if (line.atSeconds && before.atSeconds) {
            later = *line.atSeconds >= *before.atSeconds;
        } else {
            continue;
        }
        if (later) return;
        throw LineError{TimeOf(line) + " is earlier than " + TimeOf(before) + " on line " +
                        std::to_string(before.number) + ": times only go forward"};
    }
}

}  // namespace

ReadScriptResult ParsePlayScript(const std::string& file, const std::string& text) {
    ReadScriptResult result;
    result.script.file = file;
    std::istringstream in(text);
    std::string raw;
    // Counts skipped lines too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string trimmed = Trim(raw);
        // '#' starts a comment only at the beginning of a line; after a command it belongs to the
        // arguments.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        try {
            ScriptLine line = ParseLine(trimmed);
            line.number = number;
            // Checked before the line is added, or it would be compared with itself.
            if (line.atFrame || line.atSeconds) CheckOrder(line, result.script.lines);
            result.script.lines.push_back(line);
        } catch (const LineError& e) {
            result.error = file + ":" + std::to_string(number) + ": " + e.text;
            // Nobody gets half a script: on an error the lines are empty and only the file name
            // stays.
            result.script.lines.clear();
            return result;
        }
    }
    return result;
}

// An empty file is no error; it gives a script without lines.
ReadScriptResult ReadPlayScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ReadScriptResult r;
        r.error = file + ": cannot be read (" + std::strerror(errno) + ")";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParsePlayScript(file, text.str());
}

std::string FormatScriptLine(const ScriptLine& line) {
    std::string when = TimeOf(line);
    std::string out = when.empty() ? "" : when + " ";
    switch (line.command) {
        case ScriptCommand::Tap:
            return out + "tap " + line.text;
        case ScriptCommand::Drag:
            for (const Direction& d : kDirections) {
                // The direction is not stored in the line, so it is found again by trying which
                // step leads from `cell` to `to`.
                if (Point::add(line.cell, d.step) == line.to) {
                    return out + plat::Format("drag %d,%d %s", line.cell.x, line.cell.y, d.name);
                }
            }
            return out + "# not a drag to a neighbour";
        case ScriptCommand::Key:
            return out + "key " + SDL_GetKeyName(line.keycode);
        case ScriptCommand::Text:
            return out + "text " + Quoted(line.text);
        case ScriptCommand::Pause:
            return out + "pause";
        case ScriptCommand::Resume:
            return out + "resume";
        case ScriptCommand::Wait:
            return out + plat::Format("wait %g%s", line.seconds, line.realSeconds ? " real" : "");
        case ScriptCommand::Screenshot:
            return out + "screenshot " + line.text;
        case ScriptCommand::Expect:
            return out + "expect " + Quoted(line.text);
        case ScriptCommand::Quit:
            return out + "quit";
    }
    // Each command returns above; this is for a value outside the enum.
    return out;
}

}  // namespace app

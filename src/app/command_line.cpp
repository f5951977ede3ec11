/*
 * Turns the argument list into an Options, or into the message of the first error met, and prints
 * nothing itself. ParseCommandLine walks the arguments once from left to right, and a flag that
 * takes a value also consumes the argument after it. Rules that tie flags together run after the
 * walk, so the order of flags on the line does not matter. Callers look at the error first,
 * because an early return leaves the options partly filled.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>

#include "platform/text/utf8.h"

namespace app {
namespace {

// Takes plain decimal digits only and writes *out only on success. The digit check is needed
// because strtoull alone would accept leading spaces and signs, and would wrap "-1" round to a
// huge number. UINT64_MAX has 20 digits, hence the length limit.
bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t* out) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number. 99999999999999999999 has 20 digits, passes the length check and is caught here.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v > max) return false;
    *out = v;
    return true;
}

// Splits at the first dash, so "1-2-3" fails on the second part "2-3", and "-1" fails on its empty
// chapter.
bool ParseLevelId(const std::string& text) {
    // chapter-level, each a number from 1 (the board checks that the level exists)
    size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    uint64_t chapter = 0, level = 0;
    return ParseUnsigned(text.substr(0, dash), 99, &chapter) && ParseUnsigned(text.substr(dash + 1), 99, &level) &&
           chapter >= 1 && level >= 1;
}

// Each side must be 64 to 16384, which also fits an int. "540x960" splits at index 3 into 540 and
// 960; on failure *w and *h keep their old values.
bool ParseSize(const std::string& text, int* w, int* h) {
    size_t x = text.find('x');
    uint64_t width = 0, height = 0;
    if (x == std::string::npos || !ParseUnsigned(text.substr(0, x), 16384, &width) ||
        !ParseUnsigned(text.substr(x + 1), 16384, &height) || width < 64 || height < 64) {
        return false;
    }
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    return true;
}

// Printable characters, not only spaces, at most kMaxGamesAccountLength of them.
bool IsAccountName(const std::string& text) {
    // Counts code points, not bytes, so an umlaut uses up one of the 32 places although UTF-8
    // stores it in two bytes.
    const size_t length = plat::utf8::CountCodePoints(text);
    return length >= 1 && length <= kMaxGamesAccountLength && plat::utf8::Clean(text, 0) == text &&
           text.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

// Nothing ties this text to the parser: a new flag needs a line here and a branch in
// ParseCommandLine.
std::string Usage() {
    return "Usage: catnip-cascade [options]\n"
           "  --level ID         open the board of a level, e.g. 1-1\n"
           "  --seed N           seed the random numbers (replays a board)\n"
           "  --headless         no window and no sound; frames of exactly 1/60 s\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write a PNG of the last frame (with --frames)\n"
           "  --lang LANGUAGE    English or German\n"
           "  --data-dir DIR     where saved progress and the log are kept\n"
           "  --content DIR      read levels, art and sounds from DIR\n"
           "  --size WxH         window size in pixels (default 540x960)\n"
           "  --store            open the store over the first scene\n"
           "  --story            tell the intro story over the first scene\n"
           "  --dialogue N       start the cats' dialogue N over the first scene\n"
           "  --games-account NAME\n"
           "                     the games service's account on this device: its sign-in\n"
           "                     sheet signs in as NAME\n"
           "  --script FILE      play a play script (headless: then quit)\n"
           "  --record FILE      write the play down as a play script\n"
           "  --stats            at exit, print the time to the first frame, the work per\n"
           "                     frame and the peak memory\n"
           "  --help             this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // A repeated flag overwrites what it set before, so the last one wins.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i past the value it takes. A next argument starting with "--" counts as a missing
        // value, so "--script --headless" is an error and not a file name. The error is already
        // set when this returns false, so callers just return r.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = flag + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            // The walk goes on after this, so a bad argument later on the line still yields an
            // error beside the help flag.
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--stats") {
            o.stats = true;
        } else if (flag == "--store") {
            o.openStore = true;
        } else if (flag == "--story") {
            o.tellStory = true;
        } else if (flag == "--dialogue") {
            uint64_t n = 0;
            if (!value(&v)) return r;
            // 0 is a valid dialogue, which is why the option is an optional and not a number with
            // 0 for none. The limit does not prove that the dialogue exists.
            if (!ParseUnsigned(v, 1000, &n)) {
                r.error = "--dialogue takes a dialogue's number from 0, not '" + v + "'";
                return r;
            }
            o.dialogue = static_cast<int>(n);
        } else if (flag == "--games-account") {
            if (!value(&o.gamesAccount)) return r;
            if (!IsAccountName(o.gamesAccount)) {
                r.error = "--games-account takes a name of 1 to " + std::to_string(kMaxGamesAccountLength) +
                          " printable characters, not '" + o.gamesAccount + "'";
                return r;
            }
        } else if (flag == "--level") {
            if (!value(&v)) return r;
            if (!ParseLevelId(v)) {
                r.error = "--level takes a level such as 1-1, not '" + v + "'";
                return r;
            }
            o.level = v;
        } else if (flag == "--seed") {
            uint64_t seed = 0;
            if (!value(&v)) return r;
            if (!ParseUnsigned(v, UINT64_MAX, &seed)) {
                r.error = "--seed takes a whole number from 0, not '" + v + "'";
                return r;
            }
            o.seed = seed;
        } else if (flag == "--frames") {
            uint64_t frames = 0;
            if (!value(&v)) return r;
            // 0 is refused because Options uses it for "run until closed".
            if (!ParseUnsigned(v, 100000000, &frames) || frames == 0) {
                r.error = "--frames takes a whole number from 1, not '" + v + "'";
                return r;
            }
            o.frames = static_cast<int>(frames);
        } else if (flag == "--screenshot") {
            if (!value(&o.screenshot)) return r;
        } else if (flag == "--lang") {
            if (!value(&v)) return r;
            if (v != "English" && v != "German") {
                r.error = "--lang takes English or German, not '" + v + "'";
                return r;
            }
            o.language = v;
        } else if (flag == "--data-dir") {
            if (!value(&o.dataDir)) return r;
        } else if (flag == "--content") {
            if (!value(&o.contentDir)) return r;
        } else if (flag == "--script") {
            if (!value(&o.script)) return r;
        } else if (flag == "--record") {
            if (!value(&o.record)) return r;
        } else if (flag == "--size") {
            if (!value(&v)) return r;
            if (!ParseSize(v, &o.width, &o.height)) {
                r.error = "--size takes WIDTHxHEIGHT such as 540x960, not '" + v + "'";
                return r;
            }
        } else {
            // Arguments without a flag in front end up here too, as no positional ones are taken.
            r.error = "unknown option '" + flag + "'";
            return r;
        }
    }
    if (!o.script.empty() && !o.record.empty()) {
        r.error = "--script and --record cannot be used together";
        return r;
    }
    // A script ends a headless run itself; a screenshot then shows its end.
    if (!o.script.empty()) return r;
    // Must come before the headless check: "--headless --screenshot a.png" gets its one frame here
    // and so passes the next line.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    if (o.headless && o.frames == 0) r.error = "--headless needs --frames N or --script FILE: there is no window to close";
    return r;
}

}  // namespace app

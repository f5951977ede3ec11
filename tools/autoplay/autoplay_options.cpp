/*
 * Turns the words of the command line into AutoplayOptions or an error text, and leaves printing
 * and exit codes to the caller. ParseOptions goes through the arguments once from left to right: a
 * flag that stands alone sets its field at once, and other flags take the next argument as their
 * value. Numbers go through WholeNumber and policies through PolicyList, which return nothing when
 * the text does not fit. The first error ends the parse, and the check that some level was asked
 * for waits until the whole line is read.
 */
#include "autoplay_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace autoplay {
namespace {

// Accepts the text only if all of it is one decimal number from min to max, both included. "12x"
// fails because strtoll stops at the x, and "abc" because it does not move at all.
std::optional<long long> WholeNumber(const std::string& text, long long min, long long max) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    long long n = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || n < min || n > max) return std::nullopt;
    return n;
}

std::optional<std::vector<Policy>> PolicyList(const std::string& text) {
    std::vector<Policy> list;
    size_t start = 0;
    // The <= lets a piece after a final comma be looked at too, as an empty name. For
    // "random,greedy" the pieces start at 0 and 7; then start becomes 14, past the size of 13, and
    // the loop ends.
    while (start <= text.size()) {
        size_t comma = std::min(text.find(',', start), text.size());
        std::optional<Policy> p = PolicyFromName(text.substr(start, comma - start));
        if (!p) return std::nullopt;
        // A repeated policy is dropped and the first order kept, so "greedy,greedy" plays each
        // level once and not twice over.
        if (std::find(list.begin(), list.end(), *p) == list.end()) list.push_back(*p);
        start = comma + 1;
    }
    return list;
}

}  // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args, int cores) {
    OptionsResult r;
    AutoplayOptions& o = r.options;
    // The core count may come in as 0 or -1 when the system cannot tell it; at least one worker is
    // needed.
    o.jobs = std::max(1, cores);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help") {
            o.help = true;
            continue;
        }
        if (flag == "--all") {
            o.allLevels = true;
            continue;
        }
        // Comes after the flags without a value, so --help and --all may stand last on the line.
        if (i + 1 >= args.size()) {
            r.error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown argument " + flag;
            return r;
        }
        const std::string& value = args[++i];
        // Writes the error into r and returns a copy of it, so that `return bad(...)` ends the
        // parse in one step.
        auto bad = [&](const char* what) {
            r.error = flag + " wants " + what + ", not \"" + value + "\"";
            return r;
        };
        if (flag == "--level") {
            o.levels.push_back(value);
        } else if (flag == "--chapter") {
            auto n = WholeNumber(value, 1, 99);
            if (!n) return bad("a chapter number");
            o.chapters.push_back(static_cast<int>(*n));
        } else if (flag == "--plays") {
            auto n = WholeNumber(value, 1, 100000000);
            if (!n) return bad("a number of plays of at least 1");
            o.plays = static_cast<int>(*n);
        } else if (flag == "--policy") {
            auto list = PolicyList(value);
            if (!list) return bad("random, greedy or both separated by a comma");
            // A later --policy replaces an earlier one, whereas --level and --chapter add to their
            // lists.
            o.policies = *list;
        } else if (flag == "--jobs") {
            auto n = WholeNumber(value, 1, 1024);
            if (!n) return bad("a number of worker processes from 1 to 1024");
            o.jobs = static_cast<int>(*n);
        } else if (flag == "--seed") {
            auto n = WholeNumber(value, 0, INT64_MAX);
            if (!n) return bad("a whole number of 0 or more");
            o.seed = static_cast<uint64_t>(*n);
        } else if (flag == "--csv") {
            o.csvPath = value;
        } else if (flag == "--content") {
            o.contentDir = value;
        } else if (flag == "--chart") {
            o.chartPath = value;
        } else if (flag == "--scores") {
            o.scoresPath = value;
        } else if (flag == "--frames-limit") {
            auto n = WholeNumber(value, 1, INT64_MAX);
            if (!n) return bad("a number of frames of at least 1");
            o.framesLimit = *n;
        } else {
            r.error = "unknown flag " + flag;
            return r;
        }
    }
    // --help needs no levels, but it does not stop the parse: a wrong flag after it still gives an
    // error.
    if (!o.help && o.levels.empty() && o.chapters.empty() && !o.allLevels) {
        r.error = "say which levels to play: --level ID, --chapter N or --all";
    }
    return r;
}

std::string UsageText() {
    return "usage: autoplay (--level ID | --chapter N | --all)... [options]\n"
           "Plays levels headless through the game and reports their scores.\n"
           "  --level ID         a level to play, e.g. 1-1 (may be given again)\n"
           "  --chapter N        every level of a chapter (may be given again)\n"
           "  --all              every level\n"
           "  --plays N          plays of each level with each policy (default 10)\n"
           "  --policy P         random, greedy, or random,greedy (default greedy)\n"
           "  --jobs N           worker processes (default: one per core)\n"
           "  --seed S           the first play's seed; the plays use S, S+1, ... (default 1)\n"
           "  --csv FILE         write the table as CSV\n"
           "  --chart FILE       write an SVG chart of the scores against the star thresholds\n"
           "  --scores FILE      write every play's level, policy, seed, score and stars as CSV\n"
           "  --frames-limit N   stop a play in which no turn is spent for N frames (default 72000)\n"
           "  --content DIR      read levels, art and sounds from DIR, as the game's --content does\n"
           "Exit code 0 when every play finished, 1 when a play got stuck or a worker died, 2 for a\n"
           "wrong command line.\n";
}

}  // namespace autoplay

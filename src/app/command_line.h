#pragma once
// The game's command-line flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::optional<std::string> level;       // --level 1-1: open the board of this level
    std::optional<uint64_t> seed;           // --seed N: seed every random number
    bool headless = false;                  // --headless: no window, no sound, fixed 1/60 s frames
    int frames = 0;                         // --frames N: stop after N frames (0: run until closed)
    std::string screenshot;                 // --screenshot FILE: a PNG of the last frame
    std::string language;                   // --lang English|German
    std::string dataDir;                    // --data-dir DIR: where saved progress and the log live
    std::string contentDir;                 // --content DIR: authored content (levels, art, sounds)
    std::string script;                     // --script FILE: play this play script
    std::string record;                     // --record FILE: write the play down as a play script
    int width = 540;                        // --size WxH: the window (or headless screen) in pixels
    int height = 960;
    bool openStore = false;                 // --store: open the store over the first scene
    bool tellStory = false;                 // --story: tell the intro story over the first scene
    std::optional<int> dialogue;            // --dialogue N: start the cats' dialogue N over it
    std::string gamesAccount;               // --games-account NAME: the games service's account on this device
    bool stats = false;                     // --stats: print start-up, frame and memory figures at exit
    bool help = false;                      // --help
    bool progressInMemory = false;          // no flag: a throwaway run keeps its progress in memory only
};

// The longest account name --games-account takes, in characters.
constexpr size_t kMaxGamesAccountLength = 32;

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app

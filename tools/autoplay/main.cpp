// autoplay: plays levels headless through the game with a simple player, for soak tests and
// balancing. `autoplay --help` lists the flags.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "autoplay_options.h"
#include "autoplay_run.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    const autoplay::OptionsResult parsed = autoplay::ParseOptions(args, cores);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "autoplay: %s\n%s", parsed.error.c_str(), autoplay::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", autoplay::UsageText().c_str());
        return 0;
    }
    return autoplay::RunAutoplay(parsed.options);
}

/*
 * Keeps two folder settings in function-local statics, each given its default on first use and
 * replaceable by its setter. The getters return references to those strings, so a later set shows
 * through them.
 */
#include "platform/core/paths.h"

#include <filesystem>
#include <system_error>

#include <SDL.h>

#include "platform/core/log.h"

namespace plat {
namespace {
std::string& Dir() {
    static std::string dir = CATNIP_CONTENT_DIR;
    return dir;
}
}  // namespace

std::string& Audio() {
    static std::string dir = [] {
        char* base = SDL_GetBasePath();
        // SDL's base path already ends in a separator; when it is null, the folder is relative to
        // the working directory.
        std::string d = base ? std::string(base) + "audio" : std::string("audio");
        if (base) SDL_free(base);
        return d;
    }();
    return dir;
}

const std::string& ContentDir() { return Dir(); }

const std::string& AudioDir() { return Audio(); }

void SetAudioDir(std::string dir) { Audio() = std::move(dir); }

// Trailing slashes go because ContentPath adds its own: "art//" becomes "art", while a lone "/"
// stays.
void SetContentDir(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    Dir() = std::move(dir);
}

std::string ContentPath(const std::string& relative) { return Dir() + "/" + relative; }

bool MakeFolders(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code decides, since create_directories also returns false for a folder that
    // already exists.
    if (ec) {
        Log::Write("Cannot create the folder " + dir + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace plat

/*
 * Keeps what the first request for a name produced for the rest of the process, so callers asking
 * for the same name share one clip and its file is opened once.
 */
#include "platform/audio/clip_library.h"

#include <unordered_map>

#include "platform/core/paths.h"

namespace plat {
namespace {
std::unordered_map<std::string, AudioClipPtr>& Library() {
    static std::unordered_map<std::string, AudioClipPtr> clips;
    return clips;
}
}  // namespace

AudioClipPtr LoadClip(const std::string& name) {
    auto& clips = Library();
    auto it = clips.find(name);
    if (it != clips.end()) return it->second;
    AudioClipPtr clip = AudioClip::FromFile(name, AudioDir() + "/" + name + ".wav");
    clips.emplace(name, clip);
    return clip;
}

}  // namespace plat

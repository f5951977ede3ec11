#include "platform/audio/clip_library.h"

#include <unordered_map>

#include "platform/audio/wav_loader.h"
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
    AudioClipPtr clip = LoadWav(AudioDir() + "/" + name + ".wav");
    clips.emplace(name, clip);  // a failure is remembered too, so it is reported once
    return clip;
}

}  // namespace plat

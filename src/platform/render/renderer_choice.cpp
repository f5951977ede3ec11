#include "platform/render/renderer_choice.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace plat {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Desktop Linux shows every GPU as a device node; without one, OpenGL can only be a rasteriser
// on the CPU, and loading it just to ask would cost most of what is saved by not using it.
bool HasNoGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error) && !std::filesystem::exists("/dev/nvidia0", error);
#else
    return false;
#endif
}

}  // namespace

RendererChoice ChooseRenderer() {
    if (const char* forced = std::getenv("CATNIP_RENDERER")) {
        const std::string value = Lower(forced);
        if (value == "software") return {RendererKind::Software, true};
        if (value == "accelerated") return {RendererKind::Accelerated, true};
        Log::Write("CATNIP_RENDERER=" + std::string(forced) +
                   " is neither software nor accelerated; choosing the renderer as usual");
    }
    return {HasNoGpuDevice() ? RendererKind::Software : RendererKind::Accelerated, false};
}

bool IsSoftwareRasteriser(const std::string& glRendererName) {
    const std::string name = Lower(glRendererName);
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"}) {
        if (name.find(rasteriser) != std::string::npos) return true;
    }
    return false;
}

std::string CurrentGlRendererName() {
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return "";
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace plat

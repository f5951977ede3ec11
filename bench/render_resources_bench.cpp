// What pictures of text and sprites cost: made fresh, and found in the caches.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/render/font_library.h"
#include "platform/render/sprite_library.h"

namespace {

namespace fs = std::filesystem;

// A tile with the kinds of shapes game art has: a gradient, curves and strokes.
const char* const kTileSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <defs><radialGradient id="glow"><stop offset="0" stop-color="#ffe28a"/>
  <stop offset="1" stop-color="#e0802a"/></radialGradient></defs>
  <rect x="4" y="4" width="92" height="92" rx="18" fill="url(#glow)" stroke="#6b3a10" stroke-width="4"/>
  <path d="M25 40 L35 15 L45 38 Q50 36 55 38 L65 15 L75 40 C85 60 75 85 50 85 C25 85 15 60 25 40 Z"
        fill="#f4f0e8" stroke="#333" stroke-width="2"/>
  <circle cx="40" cy="55" r="5" fill="#2a8f4a"/><circle cx="60" cy="55" r="5" fill="#2a8f4a"/>
  <path d="M44 68 Q50 74 56 68" fill="none" stroke="#333" stroke-width="2"/>
</svg>)svg";

const char* const kLabel = "Catnip Cascade: level 12, 30 moves left!";  // 40 characters

// What the benchmarks here share: a software renderer drawing into a 512 x 512 surface in memory,
// the fonts, and a temporary content folder holding one SVG tile.
struct Scene {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    fs::path contentDir;
    plat::FontLibrary fonts;

    Scene() {
        plat::Log::SetEchoToStderr(false);
        // The dummy driver needs no display. The hint has to come before the video subsystem
        // starts, as that is when SDL picks its driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        target = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        // The process id in the name keeps two runs at the same time out of each other's folder.
        contentDir = fs::temp_directory_path() /
                     plat::Format("catnip-render-bench-%d", static_cast<int>(getpid()));
        fs::create_directories(contentDir / "art");
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before any benchmark reads it. The benchmarks ask for it as "tile", with
        // neither folder nor extension.
        std::ofstream(contentDir / "art" / "tile.svg") << kTileSvg;
        fonts.Open();
    }
    ~Scene() {
        fs::remove_all(contentDir);
        // The renderer draws into the target surface, so it is destroyed before the surface is
        // freed.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
};

// Built by the first benchmark that asks for it and kept until the process exits, so the set-up is
// done once and the folder is removed at the end.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_RasteriseSvg256(benchmark::State& state) {
    Scene& scene = TheScene();
    plat::SpriteLibrary sprites(scene.contentDir.string());
    for (auto _ : state) {
        // The first call of a pass finds an empty cache, so it has to read and rasterise the tile.
        benchmark::DoNotOptimize(sprites.Texture(scene.renderer, "tile", 256, 256));
        state.PauseTiming();
        // Without this, every pass after the first would time a cache lookup instead. It runs with
        // the timer paused, so freeing the texture is not counted.
        sprites.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RasteriseSvg256)->Unit(benchmark::kMicrosecond);

void BM_CachedSpriteLookup(benchmark::State& state) {
    Scene& scene = TheScene();
    plat::SpriteLibrary sprites(scene.contentDir.string());
    // Fills the cache before the loop. The loop asks for the same name and size, so it times only
    // the lookup.
    sprites.Texture(scene.renderer, "tile", 256, 256);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprites.Texture(scene.renderer, "tile", 256, 256));
    }
}
BENCHMARK(BM_CachedSpriteLookup);

// Both text benchmarks use this one request, so their figures compare rendering and looking up the
// same label.
plat::TextRequest Label() {
    plat::TextRequest request;
    request.text = kLabel;
    request.pixelSize = 48;
    request.colour = {255, 250, 240, 255};
    return request;
}

void BM_RenderLabel48(benchmark::State& state) {
    Scene& scene = TheScene();
    const plat::TextRequest request = Label();
    scene.fonts.RenderText(request);  // the face at this size is opened once, outside the loop
    for (auto _ : state) {
        // Asks the font library directly, not through a TextTextureCache, so the label is rendered
        // anew each time.
        benchmark::DoNotOptimize(scene.fonts.RenderText(request));
    }
}
BENCHMARK(BM_RenderLabel48)->Unit(benchmark::kMicrosecond);

void BM_CachedTextLookup(benchmark::State& state) {
    Scene& scene = TheScene();
    plat::TextTextureCache cache(scene.fonts);
    const plat::TextRequest request = Label();
    // The label is rendered and made into a texture here, once; the loop then repeats the
    // identical request and finds it in the cache.
    cache.Texture(scene.renderer, request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Texture(scene.renderer, request));
    }
}
BENCHMARK(BM_CachedTextLookup);

}  // namespace

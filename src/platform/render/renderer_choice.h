#pragma once
// Whether a window is drawn by the GPU or by our software renderer. OpenGL without a GPU is a
// software rasteriser (llvmpipe and the like): slower to start, hungrier for memory and for CPU
// than drawing only what changed into the window surface, so the game draws in software there.
#include <string>

namespace plat {

enum class RendererKind { Accelerated, Software };

struct RendererChoice {
    RendererKind kind = RendererKind::Accelerated;
    // Forced by the environment: kept even when the GPU path turns out to be a software one.
    bool forced = false;
};

// CATNIP_RENDERER=software or =accelerated forces one (for testing); otherwise software when the
// machine has no GPU device at all, else accelerated, checked once the renderer exists.
RendererChoice ChooseRenderer();

// True for the names OpenGL gives its software rasterisers ("llvmpipe (LLVM 15.0.6, 256 bits)",
// "softpipe", "Software Rasterizer", ...).
bool IsSoftwareRasteriser(const std::string& glRendererName);

// The GL_RENDERER string of the current OpenGL context; empty without one.
std::string CurrentGlRendererName();

}  // namespace plat

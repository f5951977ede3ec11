// The engine's frame: ticks and drawing of a large tree, and the cost of timed routines.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "platform/core/paths.h"
#include "platform/render/font_library.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace {

using namespace plat;

// Sways its object a little every frame, so every frame has something to draw.
class Sway : public Component {
protected:
    void OnFrame() override {
        phase_ += Engine::Get().deltaTime();
        // The cast drops the whole seconds, so the offset climbs from 0 towards 4 units and starts
        // again each second: a phase of 2.25 gives 1 unit.
        rect().SetAnchoredPosition({base_.x + 4.0f * static_cast<float>(phase_ - static_cast<int>(phase_)), base_.y});
    }
    // OnFrame offsets from this fixed point rather than from the current position, so the sway
    // never adds up to a drift.
    void OnFirstRun() override { base_ = rect().anchoredPosition(); }

private:
    double phase_ = 0;
    Vec2 base_;
};

// A canvas full of swaying pieces on a hand-driven clock. Without drawing, the engine is given no
// renderer, but it gets the same screen size and the same tree, so the two frame benchmarks differ
// only in the drawing.
struct TreeScene {
    explicit TreeScene(bool draw) {
        SDL_Init(SDL_INIT_VIDEO);
        engine = std::make_unique<Engine>(clock);
        if (draw) {
            fonts.Open();
            renderer = Renderer::Headless(540, 960, ContentDir(), fonts);
            engine->SetRenderer(renderer.get());
        }
        engine->SetScreenSize(540, 960);
        ViewObject& canvas = engine->CreateRoot("Canvas");
        canvas.AddComponent<Canvas>();
        // 100 groups of 9 pieces: 1,000 view objects in all.
        for (int g = 0; g < 100; ++g) {
            ViewObject& group = canvas.AddChild("Group");
            // Ten groups to a row: group 37 has column 7 and row 3, so it stands at (756, -570).
            group.rect().Place({0, 1}, {0, 1}, {100, 100}, {static_cast<float>(g % 10) * 108.0f, -static_cast<float>(g / 10) * 190.0f});
            for (int i = 0; i < 9; ++i) {
                ViewObject& piece = group.AddChild("Piece");
                // Three pieces to a row within the group: piece 5 has column 2 and row 1, so it
                // stands at (68, -34).
                piece.rect().Place({0, 1}, {0, 1}, {30, 30}, {static_cast<float>(i % 3) * 34.0f, -static_cast<float>(i / 3) * 34.0f});
                piece.AddComponent<Image>(Sprite{}, Color::Hex(0x3080f0 + i * 0x100010));
                piece.AddComponent<Sway>();
                if (i == 4) piece.AddComponent<TextLabel>("7", 24.0f);
            }
        }
        // Two frames pass before any timing begins, which keeps the start-up work of a new tree
        // out of the figure.
        Step();
        Step();
    }
    ~TreeScene() {
        // The engine holds a plain pointer to the renderer, so it must go first. Left to the
        // members' own order, the renderer would go first, being declared last. The clock and the
        // fonts are declared before both and outlive them.
        engine.reset();
        renderer.reset();
    }
    void Step() {
        // Time moves only here, by a fixed sixtieth of a second, so the animation does not depend
        // on how fast the machine runs.
        clock.Advance(1.0 / 60.0);
        engine->RunFrame();
    }

    ManualClock clock{0};
    FontLibrary fonts;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
};

void BM_Frame1000ObjectsTicksOnly(benchmark::State& state) {
    TreeScene scene(false);
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_Frame1000ObjectsTicksOnly)->Unit(benchmark::kMicrosecond);

void BM_Frame1000ObjectsWithSoftwareDrawing(benchmark::State& state) {
    TreeScene scene(true);
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_Frame1000ObjectsWithSoftwareDrawing)->Unit(benchmark::kMicrosecond);

class RoutineOwner : public Component {
public:
    // Waits for one frame and then ends, so a single RunFrame is enough to finish it.
    Routine WaitOnce() { co_await NextFrame(); }
    Routine Forever() {
        for (;;) co_await NextFrame();
    }
};

void BM_RoutineStart(benchmark::State& state) {
    ManualClock clock{0};
    Engine engine(clock);
    auto& owner = engine.CreateRoot("Owner").AddComponent<RoutineOwner>();
    int n = 0;
    for (auto _ : state) {
        owner.StartRoutine(owner.WaitOnce());
        // The routines started so far are still waiting for a frame. Running one after every 1,000
        // starts, off the clock, lets them end, so the number waiting stays bounded however many
        // iterations are run.
        if (++n % 1000 == 0) {
            state.PauseTiming();
            clock.Advance(1.0 / 60.0);
            engine.RunFrame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RoutineStart);

// One frame resuming 1,000 waiting routines: the figure per routine is the time / 1000.
void BM_RoutineResume1000(benchmark::State& state) {
    ManualClock clock{0};
    Engine engine(clock);
    auto& owner = engine.CreateRoot("Owner").AddComponent<RoutineOwner>();
    // Forever never returns, so the same 1,000 routines are waiting again after each frame and
    // every iteration has equal work.
    for (int i = 0; i < 1000; ++i) owner.StartRoutine(owner.Forever());
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
    // Counting 1,000 items per iteration makes the library report a rate of routines resumed, not
    // of frames.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResume1000)->Unit(benchmark::kMicrosecond);

}  // namespace

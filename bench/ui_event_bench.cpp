// A widget event fired to its listeners: one bound in the template and two bound at run time with
// their owner, as a settings slider dragged every frame has them.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace {

using namespace plat;

// Adds nothing to Component; it is there to be the owner that the run-time listeners are bound to.
struct SettingsScreen : Component {};

void BM_SliderChangeToThreeListeners(benchmark::State& state) {
    ManualClock clock{0};
    Engine engine(clock);
    ViewObject& screen = engine.CreateRoot("Settings");
    SettingsScreen& owner = screen.AddComponent<SettingsScreen>();
    Slider& slider = screen.AddChild("Music").AddComponent<Slider>();
    float heard = 0.0f;
    // The template listener is bound without an owner, unlike the two below. Together the three
    // add half of the value: 0.75 gives 0.75 - 0.75 + 0.375 = 0.375.
    slider.AddTemplateValueChangedListener([&heard](float v) { heard += v; });
    slider.AddValueChangedListener(owner, [&heard](float v) { heard -= v; });
    slider.AddValueChangedListener(owner, [&heard](float v) { heard += 0.5f * v; });
    uint64_t allocations = 0;
    int64_t fires = 0;
    for (auto _ : state) {
        // Reading the count right around the call leaves out what binding the listeners allocated.
        const uint64_t before = bench::AllocationsSoFar();
        // The value alternates, 0.75 on even passes and 0.25 on odd ones, so each call after the
        // first really changes the slider.
        slider.SetValue((fires % 2) ? 0.25f : 0.75f);
        allocations += bench::AllocationsSoFar() - before;
        ++fires;
    }
    // Using the sum after the loop keeps the compiler from dropping the listeners' arithmetic as
    // unused.
    benchmark::DoNotOptimize(heard);
    state.counters["allocs_per_fire"] = static_cast<double>(allocations) / static_cast<double>(fires);
}
BENCHMARK(BM_SliderChangeToThreeListeners);

void BM_ButtonClickToThreeActions(benchmark::State& state) {
    ManualClock clock{0};
    Engine engine(clock);
    ViewObject& screen = engine.CreateRoot("Popup");
    SettingsScreen& owner = screen.AddComponent<SettingsScreen>();
    Button& button = screen.AddChild("Yes").AddComponent<Button>();
    int taps = 0;
    // One action without an owner and two with one, as for the slider, so a click that reaches all
    // three adds 3 to taps.
    button.AddTemplateListener([&taps] { ++taps; });
    button.AddListener(owner, [&taps] { ++taps; });
    button.AddListener(owner, [&taps] { ++taps; });
    uint64_t allocations = 0;
    int64_t clicks = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationsSoFar();
        button.Click();
        allocations += bench::AllocationsSoFar() - before;
        ++clicks;
    }
    benchmark::DoNotOptimize(taps);
    // An average over all clicks, so a single allocation on the first click fades as the
    // iterations grow, while one on every click shows as 1.
    state.counters["allocs_per_click"] = static_cast<double>(allocations) / static_cast<double>(clicks);
}
BENCHMARK(BM_ButtonClickToThreeActions);

}  // namespace

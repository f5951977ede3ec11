// CPU time the mixer spends per second of audio: each iteration mixes one second at 48 kHz
// in the SDL device's 1024-frame blocks, so the time per iteration is the cost per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A few seconds of a quiet tone, so the mix stays below full scale as our content does.
plat::AudioClipPtr Tone(int channels, int rate, double hz) {
    const int frames = 3 * rate;
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const float value = 0.05f * static_cast<float>(std::sin(kTwoPi * hz * i / rate));
        for (int c = 0; c < channels; ++c) samples.push_back(value);
    }
    return plat::AudioClip::FromSamples("tone", std::move(samples), channels, rate);
}

void BM_MixOneSecond(benchmark::State& state) {
    const int sourceCount = static_cast<int>(state.range(0));
    plat::Mixer mixer;
    // Stereo and mono, at the rates our sounds come in, a third of them off normal pitch.
    const int rates[] = {48000, 44100, 22050};
    const float pitches[] = {1.0f, 0.5f, 1.0f, 0.8f, 1.25f, 1.0f};
    std::vector<std::unique_ptr<plat::AudioSource>> sources;
    for (int i = 0; i < sourceCount; ++i) {
        auto source = std::make_unique<plat::AudioSource>(mixer);
        source->SetClip(Tone(i % 2 ? 1 : 2, rates[i % 3], 220.0 + 55 * i));
        source->SetPitch(pitches[i % 6]);
        source->SetVolume(0.8f);
        source->SetLoop(true);
        source->Play();
        sources.push_back(std::move(source));
    }
    constexpr size_t kBlock = 1024;
    std::vector<float> buffer(2 * kBlock);
    const auto secondFrames = static_cast<size_t>(mixer.SampleRate());
    for (auto _ : state) {
        for (size_t done = 0; done < secondFrames; done += kBlock) {
            mixer.Mix(buffer.data(), std::min(kBlock, secondFrames - done));
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["audio_seconds"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

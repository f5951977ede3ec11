#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "synth_error.h"

namespace synth {
namespace {

double ToDb(double amplitude) { return 20 * std::log10(amplitude); }
double FromDb(double db) { return std::pow(10.0, db / 20); }

// Runs a recursive process (`step` maps each sample in turn, keeping its own state) over the
// samples. A loop goes round twice and keeps the second pass, so the state the start sees is
// the one its end left, as when the loop plays on and on.
template <typename Step>
void RunAround(std::vector<double>& samples, bool loop, Step step) {
    if (loop) {
        for (double x : samples) step(x);
    }
    for (double& x : samples) x = step(x);
}

// `values` with `radius` more on either side: the other end's for a loop, else the edge's
// repeated.
std::vector<double> Padded(const std::vector<double>& values, size_t radius, bool loop) {
    const size_t n = values.size();
    std::vector<double> out(n + 2 * radius);
    for (size_t k = 0; k < out.size(); ++k) {
        const size_t at = (k + n * (radius / n + 1) - radius) % n;  // k - radius, wrapped
        out[k] = loop ? values[at] : values[std::clamp(k, radius, radius + n - 1) - radius];
    }
    return out;
}

// Gain per frame keeping every sample under `ceiling`: the least gain any frame within `radius`
// needs, then averaged over the same radius. Each average only takes minima whose windows hold
// the frame itself, so it never lets a peak through, and it changes smoothly.
std::vector<double> LimiterGain(const std::vector<float>& samples, int channels, double ceiling,
                                size_t radius, bool loop) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t window = 2 * radius + 1;
    std::vector<double> need(frames, 1.0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double level = std::abs(samples[i]);
        double& g = need[i / static_cast<size_t>(channels)];
        if (level > ceiling) g = std::min(g, ceiling / level);
    }
    // The minimum over each window, keeping the candidates in a queue of rising values.
    const std::vector<double> paddedNeed = Padded(need, radius, loop);
    std::vector<double> least(frames);
    std::deque<size_t> candidates;
    for (size_t k = 0; k < paddedNeed.size(); ++k) {
        while (!candidates.empty() && paddedNeed[candidates.back()] >= paddedNeed[k]) {
            candidates.pop_back();
        }
        candidates.push_back(k);
        if (candidates.front() + window <= k) candidates.pop_front();
        if (k + 1 >= window) least[k + 1 - window] = paddedNeed[candidates.front()];
    }
    const std::vector<double> paddedLeast = Padded(least, radius, loop);
    std::vector<double> gain(frames);
    double sum = 0;
    for (size_t k = 0; k < paddedLeast.size(); ++k) {
        sum += paddedLeast[k];
        if (k >= window) sum -= paddedLeast[k - window];
        if (k + 1 >= window) gain[k + 1 - window] = sum / static_cast<double>(window);
    }
    return gain;
}

}  // namespace

double RmsDb(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += double{s} * s;
    return ToDb(std::sqrt(sum / static_cast<double>(std::max<size_t>(samples.size(), 1))));
}

double PeakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return ToDb(peak);
}

void AddEcho(std::vector<double>& samples, const Echo& echo, int rate, bool loop) {
    if (echo.mix <= 0) return;
    std::vector<double> line(static_cast<size_t>(std::lround(echo.time * rate)), 0.0);
    size_t at = 0;
    RunAround(samples, loop, [&](double x) {
        const double delayed = line[at];
        line[at] = x + echo.feedback * delayed;
        at = (at + 1) % line.size();
        return x + echo.mix * delayed;
    });
}

void RemoveDc(std::vector<double>& samples, int rate, bool loop) {
    constexpr double kCutoffHz = 12;
    const double pole = 1 - 2 * std::numbers::pi * kCutoffHz / rate;
    double lastIn = 0;
    double lastOut = 0;
    RunAround(samples, loop, [&](double x) {
        lastOut = x - lastIn + pole * lastOut;
        lastIn = x;
        return lastOut;
    });
}

void FadeOutEnd(std::vector<double>& samples, int rate) {
    constexpr double kFadeSeconds = 0.01;
    const size_t fade = std::min(samples.size(), static_cast<size_t>(kFadeSeconds * rate));
    for (size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i + 1) / static_cast<double>(fade);  // up to 1
        samples[samples.size() - fade + i] *= 0.5 + 0.5 * std::cos(std::numbers::pi * x);
    }
}

void Normalise(std::vector<float>& samples, int channels, int rate, bool loop, double loudnessDb,
               double ceilingDb) {
    constexpr int kRounds = 20;
    constexpr double kLimiterMarginDb = 0.25;  // aim a little under, as rescaling lifts peaks
    constexpr double kLimiterRadiusSeconds = 0.003;
    if (!std::isfinite(RmsDb(samples))) throw SynthError("the clip is silent");
    const double ceiling = FromDb(ceilingDb);
    for (int round = 0; round < kRounds; ++round) {
        const auto gain = static_cast<float>(FromDb(loudnessDb - RmsDb(samples)));
        for (float& s : samples) s *= gain;
        if (FromDb(PeakDb(samples)) < ceiling) return;
        const std::vector<double> limit =
            LimiterGain(samples, channels, FromDb(ceilingDb - kLimiterMarginDb),
                        static_cast<size_t>(kLimiterRadiusSeconds * rate), loop);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<float>(samples[i] * limit[i / static_cast<size_t>(channels)]);
        }
    }
    throw SynthError("its peaks stay above the ceiling at the loudness it must have; make it "
                     "less spiky");
}

}  // namespace synth

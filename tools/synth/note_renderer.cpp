#include "note_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "oscillator.h"

namespace synth {
namespace {

// From 1 at x = 0 to 0 at x = 1: fast at first, like a natural decay, and flat at the end.
double Fall(double x) {
    const double rest = 1 - std::clamp(x, 0.0, 1.0);
    return rest * rest * rest;
}

double HeldLevel(const Envelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return e.sustain + (1 - e.sustain) * Fall(t / e.decay);
    return e.sustain;
}

// Zavalishin's topology-preserving state-variable filter: stays stable while its cutoff moves
// every sample.
class StateVariableFilter {
public:
    StateVariableFilter(FilterType type, double resonance) : type_(type), k_(2 - 2 * resonance) {}

    void SetCutoff(double hz, int rate) {
        const double g = std::tan(std::numbers::pi * std::clamp(hz, 10.0, 0.45 * rate) / rate);
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    double Process(double x) {
        const double v3 = x - ic2_;
        const double band = a1_ * ic1_ + a2_ * v3;
        const double low = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * band - ic1_;
        ic2_ = 2 * low - ic2_;
        switch (type_) {
            case FilterType::LowPass: return low;
            case FilterType::BandPass: return band;
            case FilterType::HighPass: return x - k_ * band - low;
        }
        return low;
    }

private:
    FilterType type_;
    double k_;
    double a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

// Semitones away from the note `t` seconds in, from the slide and the vibrato.
double PitchOffset(const Instrument& in, double t) {
    const PitchSlide& s = in.slide;
    double offset = s.time > 0 ? s.from + (s.to - s.from) * std::min(1.0, t / s.time) : s.to;
    const Vibrato& v = in.vibrato;
    if (v.depth > 0 && t > v.delay) {
        constexpr double kFadeIn = 0.1;  // seconds for the vibrato to reach its depth
        offset += v.depth * std::min(1.0, (t - v.delay) / kFadeIn) *
                  std::sin(2 * std::numbers::pi * v.rate * (t - v.delay));
    }
    return offset;
}

// The envelope's level `t` seconds into a note held for `held` seconds: attack, decay to the
// sustain level, and after `held` the release to 0. Every segment joins the next without a
// jump, so notes start and stop without clicks.
double EnvelopeLevel(const Envelope& envelope, double t, double held) {
    if (t < held) return HeldLevel(envelope, t);
    return HeldLevel(envelope, held) * Fall((t - held) / envelope.release);
}

}  // namespace

std::vector<float> RenderNote(const Instrument& in, double frequency, double heldSeconds,
                              double velocity, int rate, uint32_t seed) {
    const size_t frames =
        static_cast<size_t>(std::ceil((heldSeconds + in.envelope.release) * rate));
    std::vector<float> out(frames);
    // Detune splits the note into two oscillators a few cents apart, for warmth.
    const bool pair = in.detune > 0 && in.wave != Wave::Noise;
    std::vector<Oscillator> oscillators(pair ? 2 : 1, Oscillator(in.wave, in.pulseWidth, seed));
    const double detune[2] = {pair ? -in.detune / 200 : 0, in.detune / 200};  // in semitones
    Oscillator modulator(Wave::Sine, 0.5, seed);
    const Filter& f = in.filter;
    StateVariableFilter filter(f.type, f.resonance);
    if (f.on) filter.SetCutoff(f.peak > 0 ? f.peak : f.cutoff, rate);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = frequency * std::exp2(PitchOffset(in, t) / 12);
        double fmShift = 0;
        if (in.fm.index > 0) {
            const double index = in.fm.decay > 0 ? in.fm.index * std::exp(-t / in.fm.decay)
                                                 : in.fm.index;
            fmShift = index * modulator.Next(in.fm.ratio * hz / rate) / (2 * std::numbers::pi);
        }
        double sample = 0;
        for (size_t o = 0; o < oscillators.size(); ++o) {
            const double increment = hz * std::exp2(detune[o] / 12) / rate;
            // A tone above half the rate would only alias; it is left out.
            const double value = oscillators[o].Next(increment, fmShift);
            if (in.wave == Wave::Noise || increment < 0.5) sample += value;
        }
        sample /= static_cast<double>(oscillators.size());
        if (f.on) {
            if (f.peak > 0) {
                filter.SetCutoff(f.cutoff + (f.peak - f.cutoff) * std::exp(-t / f.decay), rate);
            }
            sample = filter.Process(sample);
        }
        out[i] = static_cast<float>(sample * velocity * EnvelopeLevel(in.envelope, t, heldSeconds));
    }
    return out;
}

}  // namespace synth

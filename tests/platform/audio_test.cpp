/*
 * Checks sound from a single source up to the output device: positions, resampling, mixing,
 * limiting, WAV and IMA ADPCM loading, and the fallback to silence. Typically a clip goes to an
 * AudioSource that belongs to a Mixer, and time moves either through a device's Advance, in
 * seconds, or through Mix, in frames written to an interleaved stereo buffer. The file tests
 * assemble WAV bytes, write them to a temporary folder and compare the loaded clip or the logged
 * problem. The captured log is shared state, so tests that need it empty or count its lines clear
 * it first.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/audio/wav_loader.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/time/clock.h"

namespace plat {
namespace {

// The tests count on 48000 frames a second here: figures such as 47999 frames or 1/144 s are
// worked out from it.
constexpr int kRate = Mixer::kDefaultSampleRate;

// Takes one value per channel and repeats that frame, so {0.5, -0.25} for 0.1 s gives 4800 frames,
// or 9600 interleaved samples. A constant signal reads the same at any position, which keeps
// interpolation out of tests about volume or time.
AudioClipPtr ConstantClip(std::vector<float> frameValues, double seconds, int rate = kRate) {
    const int channels = static_cast<int>(frameValues.size());
    // Rounded, because a product such as 0.1 * 48000 need not be exact in floating point and
    // truncation could lose a frame.
    const auto frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<float> samples(frames * frameValues.size());
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = frameValues[i % frameValues.size()];
    return AudioClip::FromSamples("constant", std::move(samples), channels, rate);
}

// The buffer holds two floats a frame whatever the clips' channels are, since the mix is stereo.
std::vector<float> MixFrames(Mixer& mixer, size_t frames) {
    std::vector<float> out(2 * frames, 123.0f);  // Mix must overwrite, not add to, the buffer
    mixer.Mix(out.data(), frames);
    return out;
}

// A mixer at 48 kHz with the silent device that headless runs use.
class AudioPlayback : public testing::Test {
protected:
    // Declared before the device, which is constructed on it; members are destroyed in reverse, so
    // the device goes first.
    Mixer mixer;
    SilentAudioDevice device{mixer};
};

TEST_F(AudioPlayback, PlayPauseStopTransitionsAndTime) {
    enum class Action { None, Play, Pause, UnPause, Stop };
    struct Step {
        const char* what;
        Action action;
        double thenAdvance;  // seconds, after the action
        bool playing;
        double time;
    };
    // The rows are one story told on one source: each starts from the state the row before left,
    // so they can't be reordered or removed singly. For example, the position 0.25 held by the
    // pause becomes 0.5 after unpausing for another 0.25 s.
    const Step steps[] = {
        {"a new source", Action::None, 0.25, false, 0},
        {"play", Action::Play, 0.25, true, 0.25},
        {"pause holds the position", Action::Pause, 0.25, false, 0.25},
        {"pause again changes nothing", Action::Pause, 0, false, 0.25},
        {"unpause resumes where it stopped", Action::UnPause, 0.25, true, 0.5},
        {"unpause while playing changes nothing", Action::UnPause, 0, true, 0.5},
        {"play while playing restarts", Action::Play, 0.125, true, 0.125},
        {"pause before a restart", Action::Pause, 0, false, 0.125},
        {"play while paused restarts", Action::Play, 0, true, 0},
        {"stop rewinds and holds", Action::Stop, 0.25, false, 0},
        {"unpause after stop does not play", Action::UnPause, 0, false, 0},
        {"pause after stop does nothing", Action::Pause, 0, false, 0},
        {"play to past the end", Action::Play, 2.5, false, 0},
        {"unpause after the end does not play", Action::UnPause, 0, false, 0},
    };
    AudioSource source(mixer);
    // Two seconds are long enough that only the row advancing 2.5 s reaches the end, where the
    // position returns to 0.
    source.SetClip(ConstantClip({0.1f}, 2.0));
    for (const Step& step : steps) {
        switch (step.action) {
            case Action::None: break;
            case Action::Play: source.Play(); break;
            case Action::Pause: source.Pause(); break;
            case Action::UnPause: source.UnPause(); break;
            case Action::Stop: source.Stop(); break;
        }
        device.Advance(step.thenAdvance);
        // The advances are whole numbers of frames, 0.25 s being 12000 and 0.125 s being 6000, so
        // the times can be compared without a tolerance.
        EXPECT_EQ(source.IsPlaying(), step.playing) << step.what;
        EXPECT_DOUBLE_EQ(source.Time(), step.time) << step.what;
    }
}

TEST_F(AudioPlayback, ClipEndsAfterItsLengthDividedByPitch) {
    struct Case {
        int channels;
        int clipRate;
        float pitch;
        double seconds;  // the clip's length
        double playsFor;
    };
    // The last column is the length divided by the pitch: 0.5 s at pitch 0.5 plays for 1 s. The
    // clip's own rate and channel count must not change it.
    const Case cases[] = {
        {1, 48000, 1.0f, 1.0, 1.0}, {1, 48000, 0.5f, 1.0, 2.0}, {2, 48000, 2.0f, 1.0, 0.5},
        {1, 24000, 1.0f, 1.5, 1.5}, {2, 44100, 1.0f, 1.0, 1.0}, {1, 44100, 0.5f, 0.5, 1.0},
    };
    constexpr double kGameFrame = 0.01;
    for (const Case& c : cases) {
        const std::string label = testing::PrintToString(c.clipRate) + " Hz, pitch " +
                                  testing::PrintToString(c.pitch);
        AudioSource source(mixer);
        source.SetClip(ConstantClip(std::vector<float>(static_cast<size_t>(c.channels), 0.1f),
                                    c.seconds, c.clipRate));
        source.SetPitch(c.pitch);
        EXPECT_DOUBLE_EQ(source.ClipLength(), c.seconds) << label;
        source.Play();
        // The clip should end on exactly this many advances. One second gives 100, of which the
        // loop makes 99 and the last follows the check that the source still plays.
        const int frames = static_cast<int>(std::lround(c.playsFor / kGameFrame));
        for (int i = 1; i < frames; ++i) {
            device.Advance(kGameFrame);
            // One second at pitch 0.5 takes 200 advances. After 100 of them a second has passed on
            // the clock, but the position is 0.5 s. The tolerance is one frame of the clip.
            if (i == frames / 2) {
                // The position is in seconds of the clip, not of the clock.
                EXPECT_NEAR(source.Time(), c.seconds / 2, 1.0 / c.clipRate) << label;
            }
        }
        EXPECT_TRUE(source.IsPlaying()) << label << ": ended one game frame early";
        device.Advance(kGameFrame);
        EXPECT_FALSE(source.IsPlaying()) << label << ": still playing one game frame late";
    }
}

TEST_F(AudioPlayback, AdvanceCarriesPartFramesSoTheEndIsExact) {
    AudioSource source(mixer);
    source.SetClip(ConstantClip({0.1f}, 1.0));
    source.Play();
    // 1/144 s is 333.33 frames: the fractions must add up to the clip's 48000 frames.
    for (int i = 0; i < 143; ++i) device.Advance(1.0 / 144);
    EXPECT_TRUE(source.IsPlaying());
    // After 143 advances about 333 frames are left. Dropping the fraction each time would give 144
    // * 333 = 47952 frames and leave the source playing after this one.
    device.Advance(1.0 / 144);
    EXPECT_FALSE(source.IsPlaying());

    // Mixing directly, the end falls on the clip's last frame.
    source.Play();
    // Play started the ended clip from its beginning, so this leaves exactly one of its 48000
    // frames.
    MixFrames(mixer, 47999);
    EXPECT_TRUE(source.IsPlaying());
    MixFrames(mixer, 1);
    EXPECT_FALSE(source.IsPlaying());
}

// Headless runs move the sources on without making samples; every position, wrap and end must come
// out as a sound card's mixing would leave them.
TEST(AudioSkipping, LeavesEverySourceWhereMixingWould) {
    struct Case {
        const char* what;
        double clipSeconds;
        float pitch;
        bool loop;
        size_t frames;
    };
    // Each output frame moves 44100 / 48000 * pitch clip frames. At pitch 2 that is 1.8375, and
    // 22050 clip frames last 12000 output frames, so 11999 stops one short. The loop comes round
    // about every 3692 output frames, roughly 13 times in 50000.
    const Case cases[] = {
        {"part of a clip", 1.0, 1.0f, false, 20000},
        {"past the end of a clip", 0.25, 1.0f, false, 20000},
        {"a slowed clip", 0.25, 0.5f, false, 20000},
        {"a quickened clip to one frame short of its end", 0.5, 2.0f, false, 11999},
        {"a loop wrapping several times", 0.1, 1.3f, true, 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Separate mixers, because Mix and Skip move the sources of the mixer they are called on.
        Mixer mixed, skipped;
        AudioSource heard{mixed}, unheard{skipped};
        for (AudioSource* source : {&heard, &unheard}) {
            source->SetClip(ConstantClip({0.25f}, c.clipSeconds, 44100));
            source->SetPitch(c.pitch);
            source->SetLoop(c.loop);
            source->Play();
        }
        std::vector<float> out(2 * 1000);
        for (size_t done = 0; done < c.frames; done += 1000) {
            // Both sides advance in the same pieces, the last being shorter where needed: 11999
            // frames are eleven pieces of 1000 and one of 999.
            const size_t n = std::min<size_t>(1000, c.frames - done);
            mixed.Mix(out.data(), n);
            skipped.Skip(n);
        }
        EXPECT_EQ(unheard.IsPlaying(), heard.IsPlaying());
        // Compared for equality, not nearness: skipping may not drift from mixing even by a
        // rounding error.
        EXPECT_EQ(unheard.Time(), heard.Time());
    }
}

TEST_F(AudioPlayback, ResamplesWithLinearInterpolation) {
    struct Case {
        const char* what;
        std::vector<float> clip;  // mono
        int clipRate;
        float pitch;
        bool loop;
        std::vector<float> expected;  // every output frame, left and right alike
    };
    const std::vector<float> wave = {0, 0.5f, 0, -0.5f};  // below the limiter's threshold
    const std::vector<float> ramp = {0.1f, 0.3f, 0.5f, 0.7f};
    // The step through the clip is clipRate / 48000 * pitch. At 1.5 the ramp is read at 0, 1.5 and
    // 3, then 4.5 wraps to 0.5 and gives 0.2. Position 3.5 lies between the last frame 0.7 and the
    // first 0.1, hence 0.4. Without a loop the last frame leans toward 0 instead.
    const Case cases[] = {
        {"half rate falls midway, then leans toward silence and stops", wave, 24000, 1, false,
         {0, 0.25f, 0.5f, 0.25f, 0, -0.25f, -0.5f, -0.25f, 0, 0}},
        {"pitch 0.5 sounds like half rate", wave, 48000, 0.5f, false,
         {0, 0.25f, 0.5f, 0.25f, 0, -0.25f, -0.5f, -0.25f, 0, 0}},
        {"pitch 2 takes every other frame", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 48000, 2, false,
         {0, 0.2f, 0.4f, 0, 0}},
        {"a loop leans from its last frame toward its first", ramp, 48000, 0.5f, true,
         {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.4f, 0.1f, 0.2f, 0.3f}},
        {"a loop keeps the fraction across the wrap", ramp, 48000, 1.5f, true,
         {0.1f, 0.4f, 0.7f, 0.2f, 0.5f, 0.4f, 0.3f, 0.6f, 0.1f, 0.4f}},
    };
    for (const Case& c : cases) {
        AudioSource source(mixer);
        source.SetClip(AudioClip::FromSamples("wave", c.clip, 1, c.clipRate));
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        source.Play();
        // The expected lists of the clips that don't loop run on into silence, so the source has
        // stopped by the time it is asked below.
        const std::vector<float> out = MixFrames(mixer, c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(out[2 * i], c.expected[i], 1e-6) << c.what << ", frame " << i;
            // The clips are mono, so both sides must be the same value exactly and not merely
            // close.
            EXPECT_EQ(out[2 * i + 1], out[2 * i]) << c.what << ", frame " << i;
        }
        EXPECT_EQ(source.IsPlaying(), c.loop) << c.what;
    }
}

TEST_F(AudioPlayback, LongLoopKeepsPlayingAndWrapsItsTime) {
    AudioSource source(mixer);
    source.SetClip(ConstantClip({0.1f, 0.1f}, 1.0));
    source.SetLoop(true);
    source.Play();
    // 1025 advances of 0.01 s are 10.25 s, that is ten rounds of the one-second clip and 0.25 s of
    // the next.
    for (int i = 0; i < 1025; ++i) device.Advance(0.01);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);
}

TEST_F(AudioPlayback, VolumeScalesAndSourcesSumToALimitedStereoMix) {
    struct Voice {
        std::vector<float> frame;  // one value for mono, two for stereo
        float volume;
    };
    struct Case {
        const char* what;
        std::vector<Voice> voices;
        float left, right;
    };
    // Volume is applied before the sum and the limiter after it: 0.8 and 0.7 add to 1.5, and the
    // result is SoftLimit(1.5), not the sum of two limited voices. A mono voice adds to both
    // sides, so 0.3 with {0.1, -0.2} gives 0.4 and 0.1.
    const Case cases[] = {
        {"nothing playing is silence", {}, 0, 0},
        {"stereo at full volume", {{{0.5f, -0.25f}, 1}}, 0.5f, -0.25f},
        {"volume scales both channels", {{{0.5f, -0.25f}, 0.5f}}, 0.25f, -0.125f},
        {"volume 0 is silent", {{{0.5f, -0.25f}, 0}}, 0, 0},
        {"mono goes to both channels", {{{0.4f}, 0.5f}}, 0.2f, 0.2f},
        {"two sources sum", {{{0.3f}, 1}, {{0.1f, -0.2f}, 1}}, 0.4f, 0.1f},
        {"a loud sum is limited softly", {{{0.8f, -0.8f}, 1}, {{0.7f, -0.7f}, 1}}, SoftLimit(1.5f), SoftLimit(-1.5f)},
    };
    for (const Case& c : cases) {
        // The sources are destroyed at the end of each case, which takes them out of the shared
        // mixer before the next.
        std::vector<std::unique_ptr<AudioSource>> sources;
        for (const Voice& voice : c.voices) {
            sources.push_back(std::make_unique<AudioSource>(mixer));
            sources.back()->SetClip(ConstantClip(voice.frame, 0.1));
            sources.back()->SetVolume(voice.volume);
            sources.back()->Play();
        }
        // Far shorter than the clips' 4800 frames, so no voice ends within the piece compared.
        const std::vector<float> out = MixFrames(mixer, 64);
        for (size_t i = 0; i < 64; ++i) {
            EXPECT_NEAR(out[2 * i], c.left, 1e-6) << c.what << ", frame " << i;
            EXPECT_NEAR(out[2 * i + 1], c.right, 1e-6) << c.what << ", frame " << i;
        }
    }
}

TEST(AudioLimiter, QuietSamplesPassAndLoudOnesBendBelowFullScale) {
    struct Case {
        float in;
        float low, high;  // the output lies in [low, high]
    };
    const float t = Mixer::kLimiterThreshold;
    // Values up to the threshold must come through unchanged. Above it the rows give ranges
    // instead of values, so they fix the curve's shape and not its formula. For negative inputs
    // low is still the smaller number, as in -0.999 to -0.98 for -1.5.
    const Case cases[] = {
        {0, 0, 0},
        {0.5f, 0.5f, 0.5f},
        {-0.6f, -0.6f, -0.6f},
        {t, t, t},
        // Just above the threshold the curve still rises with slope 1.
        {t + 0.01f, t + 0.0099f, t + 0.01f},
        {0.9f, 0.85f, 0.9f},
        {1.0f, 0.9f, 0.95f},
        {-1.5f, -0.999f, -0.98f},
        {4.0f, 0.9999f, 1.0f},
        {-40.0f, -1.0f, -0.9999f},
    };
    for (const Case& c : cases) {
        const float out = SoftLimit(c.in);
        EXPECT_GE(out, c.low) << c.in;
        EXPECT_LE(out, c.high) << c.in;
    }
    // A sample that is not a number becomes silence, so it doesn't reach the output.
    EXPECT_EQ(SoftLimit(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Louder in, louder out, and never past full scale: a chain of bombs cannot clip.
    float last = 0;
    // Strict comparisons work over this range because neighbouring outputs are still distinct
    // floats below 1.
    for (float in = 0.01f; in < 2.0f; in += 0.01f) {
        EXPECT_GT(SoftLimit(in), last) << in;
        EXPECT_LT(SoftLimit(in), 1.0f) << in;
        last = SoftLimit(in);
    }
    // Far above full scale the result may round to exactly 1, so equality is allowed here.
    for (float in : {3.0f, 10.0f, 1000.0f}) EXPECT_LE(SoftLimit(in), 1.0f) << in;
}

TEST_F(AudioPlayback, SixteenBitOutputIsTheLimitedMixRounded) {
    AudioSource loud(mixer), quiet(mixer);
    loud.SetClip(ConstantClip({0.9f, -0.9f}, 0.1));
    quiet.SetClip(ConstantClip({0.25f, -0.25f}, 0.1));
    // Both play at once and add to 1.15 on the left and -1.15 on the right, enough to bring the
    // limiter in.
    for (AudioSource* source : {&loud, &quiet}) source->Play();
    std::vector<int16_t> out(2 * 3000, 123);  // more than a piece of mixing at a time
    mixer.MixS16(out.data(), 3000);
    // Scaling by 32767 and not 32768 keeps full scale within int16_t on the positive side and
    // makes the right channel the exact negative of the left.
    const auto expected = static_cast<int16_t>(std::lround(SoftLimit(1.15f) * 32767));
    for (size_t i = 0; i < 3000; ++i) {
        ASSERT_EQ(out[2 * i], expected) << i;
        ASSERT_EQ(out[2 * i + 1], -expected) << i;
    }
}

// The platform's app pause silences the game at once and every source picks up where it was.
TEST_F(AudioPlayback, AppPauseHoldsEverySourceInPlaceUntilResumed) {
    ManualClock clock(0, 0);
    Engine engine(clock);
    // Connects the engine to the mixer, through which the app pause below reaches the sources.
    engine.SetMixer(&mixer);
    AudioSource music(mixer), effect(mixer);
    music.SetClip(ConstantClip({0.2f}, 10.0));
    music.SetLoop(true);
    effect.SetClip(ConstantClip({0.1f, 0.1f}, 1.0));
    for (AudioSource* source : {&music, &effect}) source->Play();
    device.Advance(0.25);

    engine.PostAppPause(true);
    // Read straight after the call with no engine step between, since the sound must stop at once.
    EXPECT_TRUE(mixer.paused());
    device.Advance(2.0);  // longer than the effect
    const std::vector<float> silent = MixFrames(mixer, 16);
    // The 32 values are 16 stereo frames. Mix has to write zeros while paused, or the buffer would
    // keep its old contents.
    EXPECT_EQ(silent, std::vector<float>(32, 0.0f));
    for (AudioSource* source : {&music, &effect}) {
        // An app pause is not a source's own pause: the sources still count as playing, and only
        // their positions stand still.
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_DOUBLE_EQ(source->Time(), 0.25);
    }

    engine.PostAppPause(false);
    EXPECT_FALSE(mixer.paused());
    // The very first frame after resuming carries both sources again, 0.2 from the music and 0.1
    // from the effect.
    EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.3f, 1e-6);
    device.Advance(0.5);
    // The frame mixed above also moved the sources, by 1/48000 s, so the time is 0.25 + 0.5 and a
    // little more. The tolerance covers that.
    EXPECT_NEAR(music.Time(), 0.75, 1e-3);
    EXPECT_NEAR(effect.Time(), 0.75, 1e-3);
}

TEST_F(AudioPlayback, VolumeAndPitchAreClampedToWhatCanBePlayed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float set, volume, pitch;
    };
    // One input is given to both setters. Volume is held to 0 to 1 and pitch between its own
    // limits, so 2 becomes volume 1 but stays pitch 2. NaN must end at the lower limit; it
    // compares false with everything, so a clamp has to be written with that in mind.
    const Case cases[] = {
        {-0.4f, 0, AudioSource::kMinPitch}, {0, 0, AudioSource::kMinPitch}, {0.5f, 0.5f, 0.5f},
        {2, 1, 2}, {100, 1, AudioSource::kMaxPitch}, {nan, 0, AudioSource::kMinPitch},
    };
    AudioSource source(mixer);
    for (const Case& c : cases) {
        source.SetVolume(c.set);
        source.SetPitch(c.set);
        EXPECT_EQ(source.Volume(), c.volume) << "set " << c.set;
        EXPECT_EQ(source.Pitch(), c.pitch) << "set " << c.set;
    }
}

TEST_F(AudioPlayback, NewClipStopsAndRewindsAndNoClipNeverPlays) {
    AudioSource source(mixer);
    source.SetClip(ConstantClip({0.1f}, 1.0));
    source.Play();
    device.Advance(0.5);
    // Replacing the clip of a playing source must not carry the 0.5 s position over or start the
    // new clip by itself.
    source.SetClip(ConstantClip({0.1f}, 2.0));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
    EXPECT_EQ(source.ClipLength(), 2.0);

    // A clip with no frames is a valid object, unlike the null clip below, and Play has to refuse
    // both.
    source.SetClip(AudioClip::FromSamples("empty", {}, 1, kRate));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.ClipLength(), 0);
    EXPECT_EQ(source.Time(), 0);
}

TEST_F(AudioPlayback, DestroyingAPlayingSourceTakesItOutOfTheMix) {
    auto doomed = std::make_unique<AudioSource>(mixer);
    AudioSource kept(mixer);
    doomed->SetClip(ConstantClip({0.5f}, 1.0));
    kept.SetClip(ConstantClip({0.25f}, 1.0));
    doomed->Play();
    kept.Play();
    device.Advance(0.1);
    // Destroyed while playing. Were it still in the mix, the first sample would be 0.75 instead of
    // 0.25.
    doomed.reset();
    EXPECT_EQ(mixer.SourceCount(), 1u);
    const std::vector<float> out = MixFrames(mixer, 16);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_TRUE(kept.IsPlaying());
}

TEST(AudioMixer, SourcesOutlivingTheMixerStaySafe) {
    auto mixer = std::make_unique<Mixer>();
    AudioSource source(*mixer);
    source.SetClip(ConstantClip({0.1f}, 1.0));
    source.Play();
    // Turns round the usual order, in which the source would be destroyed first. The calls after
    // it must work without reaching for the mixer.
    mixer.reset();
    source.SetVolume(0.5f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioClipMaking, LengthIsFramesOverRateAndImpossibleLayoutsGiveNull) {
    struct Case {
        size_t samples;
        int channels, rate;
        double length;  // negative: no clip
        const char* problem;
    };
    // Samples are counted over all channels: 88200 stereo samples are 44100 frames, or one second
    // at 44100 Hz. No samples at all still make a clip of length 0, while a zero rate or half a
    // stereo frame makes none.
    const Case cases[] = {
        {48000, 1, 48000, 1.0, nullptr},
        {88200, 2, 44100, 1.0, nullptr},
        {22050, 1, 44100, 0.5, nullptr},
        {0, 2, 48000, 0.0, nullptr},
        {6, 3, 48000, -1, "3 channels; only mono and stereo clips are played"},
        {4, 1, 0, -1, "a sample rate of 0 Hz"},
        {3, 2, 48000, -1, "3 samples are not a whole number of stereo frames"},
    };
    for (const Case& c : cases) {
        // Cleared for every row, so a message left by an earlier one can't satisfy the check.
        Log::ClearCaptured();
        const AudioClipPtr clip =
            AudioClip::FromSamples("tone", std::vector<float>(c.samples), c.channels, c.rate);
        if (c.problem) {
            EXPECT_EQ(clip, nullptr) << c.problem;
            EXPECT_TRUE(Log::Contains(std::string("Audio clip tone is not made: ") + c.problem));
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->Length(), c.length);
            EXPECT_EQ(clip->Frames(), c.samples / static_cast<size_t>(c.channels));
        }
    }
}

// ---- WAV files ----

using Bytes = std::vector<unsigned char>;

// Writes the low byte first, as RIFF files store numbers, whatever the byte order of the machine.
// Bits above the sixteenth are dropped.
void PutU16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// The low half goes first, so the four bytes come out in little-endian order too.
void PutU32(Bytes& b, uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

// The size field counts the payload alone, not the tag, the field itself or the padding. A
// declaredSize overrides it, which is how the tests make a chunk that promises more than it holds.
Bytes Chunk(const char* tag, const Bytes& payload, std::optional<uint32_t> declaredSize = {}) {
    // Exactly four characters are copied, so a shorter tag needs its blank, as in "fmt ".
    Bytes b(tag, tag + 4);
    PutU32(b, declaredSize.value_or(static_cast<uint32_t>(payload.size())));
    b.insert(b.end(), payload.begin(), payload.end());
    // RIFF chunks start on even offsets. A 3-byte payload is followed by a zero byte that its size
    // doesn't count.
    if (payload.size() % 2) b.push_back(0);
    return b;
}

Bytes FmtPayload(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes b;
    PutU16(b, tag);
    PutU16(b, channels);
    PutU32(b, rate);
    // Bytes per second, and below it bytes per frame: 22050 Hz in 16-bit stereo gives 88200 and 4.
    // Together the fields take 16 bytes.
    PutU32(b, rate * channels * bits / 8);
    PutU16(b, static_cast<uint16_t>(channels * bits / 8));
    PutU16(b, bits);
    return b;
}

// The extensible header names the real format in its sub-format identifier.
Bytes ExtensibleFmtPayload(uint16_t realTag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes b = FmtPayload(0xFFFE, channels, rate, bits);
    // The 22 bytes are the valid bits (2), the speaker positions (4) and a 16-byte identifier,
    // whose first two bytes are the real format tag and the other 14 the fixed rest.
    PutU16(b, 22);            // extension size
    PutU16(b, bits);          // valid bits
    PutU32(b, channels == 2 ? 3 : 4);  // speaker positions
    PutU16(b, realTag);
    const unsigned char rest[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    b.insert(b.end(), rest, rest + 14);
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes body(form, form + 4);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b = {'R', 'I', 'F', 'F'};
    // The size covers the form name and the chunks but not the eight bytes of "RIFF" and the size
    // itself.
    PutU32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes Pcm16(const std::vector<int16_t>& samples) {
    Bytes b;
    // The cast keeps the two's complement bits, so -1 is written as FF FF.
    for (int16_t s : samples) PutU16(b, static_cast<uint16_t>(s));
    return b;
}

Bytes Float32(const std::vector<float>& samples) {
    Bytes b;
    for (float s : samples) {
        uint32_t bits;
        // Copies the float's bits as they are; reading them through a cast pointer would be
        // undefined behaviour.
        std::memcpy(&bits, &s, sizeof bits);
        PutU32(b, bits);
    }
    return b;
}

// A folder of WAV files written by the test, removed afterwards.
class WavFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("catnip-audio-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        // Some of these tests end by expecting an empty log, which lines from earlier tests would
        // spoil.
        Log::ClearCaptured();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (folder_ / name).string();
        // The stream is a temporary, so the file is flushed and closed before the path is
        // returned. An existing file of that name is replaced, and binary mode keeps byte 10 from
        // being translated on systems that do so.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(WavFiles, LoadsWhatWasWritten) {
    struct Case {
        const char* file;
        Bytes fmt;
        Bytes data;
        int channels, rate;
        std::vector<float> samples;
    };
    // Integer samples are divided by 32768, so -32768 becomes exactly -1 and 32767 stays just
    // below 1. That division is exact in float, which lets the samples be compared without a
    // tolerance.
    const Case cases[] = {
        {"pcm16_stereo.wav", FmtPayload(1, 2, 22050, 16), Pcm16({0, 16384, -32768, 32767, -1, 1}),
         2, 22050, {0, 0.5f, -1, 32767 / 32768.0f, -1 / 32768.0f, 1 / 32768.0f}},
        {"float_mono.wav", FmtPayload(3, 1, 48000, 32), Float32({0.5f, -0.25f, 1, -1, 0.125f}),
         1, 48000, {0.5f, -0.25f, 1, -1, 0.125f}},
        {"extensible_float.wav", ExtensibleFmtPayload(3, 2, 44100, 32),
         Float32({0.75f, -0.75f}), 2, 44100, {0.75f, -0.75f}},
        {"extensible_pcm16.wav", ExtensibleFmtPayload(1, 1, 8000, 16), Pcm16({-16384}), 1, 8000,
         {-0.5f}},
    };
    for (const Case& c : cases) {
        // An odd-sized chunk of no interest before the samples, as tagging tools write.
        const Bytes list = Chunk("LIST", {'a', 'b', 'c'});
        const AudioClipPtr clip =
            LoadWav(Write(c.file, Riff({Chunk("fmt ", c.fmt), list, Chunk("data", c.data)})));
        ASSERT_NE(clip, nullptr) << c.file;
        // The clip is named after its file without folder or extension, for example
        // "pcm16_stereo".
        EXPECT_EQ(clip->Name(), std::filesystem::path(c.file).stem().string());
        EXPECT_EQ(clip->Channels(), c.channels) << c.file;
        EXPECT_EQ(clip->SampleRate(), c.rate) << c.file;
        EXPECT_EQ(clip->Samples(), c.samples) << c.file;
        const size_t frames = c.samples.size() / static_cast<size_t>(c.channels);
        EXPECT_DOUBLE_EQ(clip->Length(), static_cast<double>(frames) / c.rate) << c.file;
    }
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(WavFiles, MalformedFilesLogWhatIsWrongAndGiveNull) {
    // Frames are 4 bytes here, and the good file is 52 bytes: 12 of RIFF header, 24 of fmt chunk
    // and 16 of data chunk. The cuts below at 10 and 30 bytes therefore fall in the first and the
    // second part.
    const Bytes fmt = Chunk("fmt ", FmtPayload(1, 2, 48000, 16));
    const Bytes data = Chunk("data", Pcm16({1, 2, 3, 4}));
    const Bytes good = Riff({fmt, data});
    struct Case {
        const char* file;
        Bytes bytes;
        const char* problem;
    };
    // Each file has the one fault that its message names. In the last row three 16-bit samples
    // make 6 bytes, one and a half stereo frames.
    const Case cases[] = {
        {"empty.wav", {}, "the header is truncated (0 bytes)"},
        {"cut_in_riff_header.wav", Bytes(good.begin(), good.begin() + 10),
         "the header is truncated (10 bytes)"},
        {"cut_in_fmt.wav", Bytes(good.begin(), good.begin() + 30), "the fmt chunk is truncated"},
        {"not_riff.wav", Riff({fmt, data}, "AVI "), "it is not a RIFF WAVE file"},
        {"pcm8.wav", Riff({Chunk("fmt ", FmtPayload(1, 1, 8000, 8)), data}),
         "unsupported sample format (format tag 1, 8 bits); only 16-bit PCM, 32-bit float "
         "and 4-bit IMA ADPCM are read"},
        {"pcm24.wav", Riff({Chunk("fmt ", FmtPayload(1, 2, 48000, 24)), data}),
         "unsupported sample format (format tag 1, 24 bits); only 16-bit PCM, 32-bit float "
         "and 4-bit IMA ADPCM are read"},
        {"adpcm.wav", Riff({Chunk("fmt ", FmtPayload(2, 1, 22050, 4)), data}),
         "unsupported sample format (format tag 2, 4 bits); only 16-bit PCM, 32-bit float "
         "and 4-bit IMA ADPCM are read"},
        {"surround.wav", Riff({Chunk("fmt ", FmtPayload(1, 3, 48000, 16)), data}),
         "it has 3 channels; only mono and stereo are read"},
        {"rate0.wav", Riff({Chunk("fmt ", FmtPayload(1, 2, 0, 16)), data}),
         "the sample rate of 0 Hz is out of range"},
        {"short_fmt.wav", Riff({Chunk("fmt ", Bytes(8, 1)), data}),
         "the fmt chunk is too short (8 bytes)"},
        {"no_fmt.wav", Riff({data}), "it has no fmt chunk"},
        {"no_data.wav", Riff({fmt}), "it has no data chunk"},
        {"cut_in_data.wav", Riff({fmt, Chunk("data", Pcm16({1, 2, 3, 4}), 100)}),
         "the data chunk declares 100 bytes but only 8 follow"},
        {"part_frame.wav", Riff({fmt, Chunk("data", Pcm16({1, 2, 3}))}),
         "the data chunk holds 6 bytes, not a whole number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.file, c.bytes);
        EXPECT_EQ(LoadWav(path), nullptr) << c.file;
        // The path is part of the message, so a line logged for another row can't match and the
        // log needs no clearing between them.
        EXPECT_TRUE(Log::Contains("Cannot load the sound " + path + ": " + c.problem))
            << c.file << " logged: " << (Log::Captured().empty() ? "" : Log::Captured().back());
    }

    const std::string missing = (folder_ / "missing.wav").string();
    EXPECT_EQ(LoadWav(missing), nullptr);
    EXPECT_TRUE(Log::Contains("Cannot load the sound " + missing + ": the file does not exist"));
    // A folder exists but can't be read as a sound, so it gets a message different from that of a
    // missing file.
    EXPECT_EQ(LoadWav(folder_.string()), nullptr);
    EXPECT_TRUE(Log::Contains("Cannot load the sound " + folder_.string() +
                              ": it is not a regular file"));
}

// IMA ADPCM as the game's music is stored: fmt with the samples per block, a fact chunk with
// the exact frames, and blocks of a header per channel then groups of 4-bit codes.
Bytes ImaFmtPayload(uint16_t channels, uint32_t rate, uint16_t blockAlign,
                    uint16_t samplesPerBlock) {
    Bytes b;
    // The format tag of IMA ADPCM, the 17 that the log prints in decimal for an unsupported bit
    // depth.
    PutU16(b, 0x11);
    PutU16(b, channels);
    PutU32(b, rate);
    // The average byte rate: 20-byte blocks of 33 samples at 8000 Hz give 4848 after integer
    // division.
    PutU32(b, rate * blockAlign / samplesPerBlock);
    PutU16(b, blockAlign);
    PutU16(b, 4);
    // The extension is 2 bytes long and holds just the samples per block. Cutting the payload to
    // its first 16 bytes removes both fields.
    PutU16(b, 2);
    PutU16(b, samplesPerBlock);
    return b;
}

Bytes U32Payload(uint32_t v) {
    Bytes b;
    PutU32(b, v);
    return b;
}

// One block per channel layout, with codes chosen to cover every magnitude and sign, and the
// samples another decoder (SoX) made of them.
const Bytes kImaMonoBlock = {0x2e, 0xfb, 0x14, 0x00, 0x07, 0x7f, 0x31, 0x9a, 0xc4, 0x08,
                             0x8f, 0x23, 0x70, 0xee, 0x15, 0x62, 0xb9, 0x0c, 0x4d, 0xa8};
// 33 samples from a 20-byte block: the header supplies the first, and the remaining 16 bytes hold
// two 4-bit codes each.
const std::vector<int16_t> kImaMonoSamples = {
    -1234, -1141, -1128, -1309, -918,  -750,  -393,  -624,  -750,   -405, -822,
    -878,  -827,  -1521, -1620, -987,  -576,  -502,  518,   -1376,  -4733, 299,
    2307,  5350,  12545, 9604,  3364,  -3930, -2950, -12756, -1009, -2588, -9766};
// Two headers of 4 bytes leave 16 bytes of codes, 8 for each channel. With the sample in the
// header that makes 17 frames, listed below as left and right pairs.
const Bytes kImaStereoBlock = {0xe8, 0x03, 0x0a, 0x00, 0x30, 0xf8, 0x3c, 0x00,
                               0x17, 0x72, 0x0f, 0xf0, 0x88, 0x19, 0x2a, 0x3b,
                               0x44, 0x5c, 0x6d, 0x7e, 0x9f, 0xa1, 0xb2, 0xc3};
const std::vector<int16_t> kImaStereoSamples = {
    1000, -2000, 1034, -2284, 1049, -2542, 1071, -3245, 1134, -2606, 998,  -3576,
    1017, -2695, 1034, -3816, 791,  -2797, 1104, -4784, 1483, -5636, 1024, -4862,
    1702, -6035, 707,  -4969, 2429, -6327, -622, -5094, 5614, -6536};

// The same division by 32768 that the loader uses, so decoded samples can be compared for
// equality.
std::vector<float> Scaled(const std::vector<int16_t>& samples) {
    std::vector<float> out;
    for (int16_t s : samples) out.push_back(s / 32768.0f);
    return out;
}

TEST_F(WavFiles, DecodesImaAdpcmBlocks) {
    const auto twice = [](const Bytes& block) {
        Bytes b = block;
        b.insert(b.end(), block.begin(), block.end());
        return b;
    };
    // Here n counts samples, not frames: five stereo frames need 10.
    const auto firstFrames = [](const std::vector<int16_t>& samples, size_t n) {
        return std::vector<int16_t>(samples.begin(), samples.begin() + static_cast<long>(n));
    };
    struct Case {
        const char* file;
        Bytes fmt;
        std::optional<uint32_t> factFrames;
        Bytes data;
        int channels;
        std::vector<int16_t> samples;
    };
    const std::vector<int16_t> monoTwice = [&] {
        std::vector<int16_t> s = kImaMonoSamples;
        s.insert(s.end(), kImaMonoSamples.begin(), kImaMonoSamples.end());
        return s;
    }();
    // Blocks of 20 bytes with 33 samples, which is (20 - 4) * 2 codes and the one in the header.
    const Bytes monoFmt = ImaFmtPayload(1, 8000, 20, 33);
    // Two mono blocks hold 66 frames, and a fact chunk of 40 keeps the first 33 and 7 of the
    // second. The short block has a 4-byte header and 4 bytes of codes, so 1 + 8 = 9 samples.
    const Case cases[] = {
        {"mono.wav", monoFmt, {}, kImaMonoBlock, 1, kImaMonoSamples},
        {"stereo.wav", ImaFmtPayload(2, 8000, 24, 17), {}, kImaStereoBlock, 2, kImaStereoSamples},
        // Each block starts afresh from its own header.
        {"two_blocks.wav", monoFmt, {}, twice(kImaMonoBlock), 1, monoTwice},
        // The fact chunk trims the padding of the last block.
        {"trimmed.wav", monoFmt, 40, twice(kImaMonoBlock), 1,
         firstFrames(monoTwice, 40)},
        {"trimmed_stereo.wav", ImaFmtPayload(2, 8000, 24, 17), 5, kImaStereoBlock, 2,
         firstFrames(kImaStereoSamples, 10)},
        // A last block cut after its first group of codes.
        {"short_last_block.wav", monoFmt, {},
         Bytes(kImaMonoBlock.begin(), kImaMonoBlock.begin() + 8), 1,
         firstFrames(kImaMonoSamples, 9)},
        // The samples-per-block field is optional: the block size tells it.
        {"no_samples_per_block.wav", Bytes(monoFmt.begin(), monoFmt.begin() + 16), {},
         kImaMonoBlock, 1, kImaMonoSamples},
    };
    for (const Case& c : cases) {
        std::vector<Bytes> chunks = {Chunk("fmt ", c.fmt)};
        // Without a count the chunk is left out altogether, and the frames then follow from the
        // size of the data.
        if (c.factFrames) chunks.push_back(Chunk("fact", U32Payload(*c.factFrames)));
        chunks.push_back(Chunk("data", c.data));
        const AudioClipPtr clip = LoadWav(Write(c.file, Riff(chunks)));
        ASSERT_NE(clip, nullptr) << c.file;
        EXPECT_EQ(clip->Channels(), c.channels) << c.file;
        EXPECT_EQ(clip->SampleRate(), 8000) << c.file;
        EXPECT_EQ(clip->DecodedSamples(), Scaled(c.samples)) << c.file;
    }
    EXPECT_TRUE(Log::Captured().empty());
}

// Music stays compressed and is decoded block by block as it plays, at any pitch and across the
// blocks' edges, to exactly what decoding it whole gives.
TEST_F(WavFiles, ImaAdpcmPlaysAsItDecodes) {
    // Three equal blocks of 33 frames make the 99 frames below, with edges at frames 33 and 66.
    Bytes blocks = kImaMonoBlock;
    for (int i = 0; i < 2; ++i) blocks.insert(blocks.end(), kImaMonoBlock.begin(), kImaMonoBlock.end());
    const AudioClipPtr clip = LoadWav(
        Write("music.wav", Riff({Chunk("fmt ", ImaFmtPayload(1, 8000, 20, 33)), Chunk("data", blocks)})));
    ASSERT_NE(clip, nullptr);
    const std::vector<float> decoded = clip->DecodedSamples();
    ASSERT_EQ(decoded.size(), 99u);
    for (float pitch : {1.0f, 0.5f, 0.75f, 2.0f}) {
        // The mixer runs at the clip's own rate, so one output frame moves exactly pitch frames
        // through the clip.
        Mixer mixer(8000);
        AudioSource source(mixer);
        source.SetClip(clip);
        source.SetPitch(pitch);
        source.Play();
        // Stops about a frame before the clip's end: 98 frames at pitch 1, 197 at 0.5, 131 at 0.75
        // and 48 at 2.
        const size_t frames = static_cast<size_t>(99 / pitch) - 1;
        std::vector<float> out(2 * frames);
        mixer.Mix(out.data(), frames);
        for (size_t i = 0; i < frames; ++i) {
            // At pitch 0.75, output frame 43 reads position 32.25: three quarters of frame 32, the
            // last of block 0, and a quarter of frame 33, the first of block 1. The decoder must
            // have both blocks' samples at hand there.
            const double at = i * static_cast<double>(pitch);
            const size_t index = static_cast<size_t>(at);
            const float t = static_cast<float>(at - static_cast<double>(index));
            const float next = index + 1 < decoded.size() ? decoded[index + 1] : 0.0f;  // the end leans to silence
            const float expected = decoded[index] + (next - decoded[index]) * t;
            // The mixer sends its sum through the limiter, so the expected value goes through it
            // as well.
            ASSERT_NEAR(out[2 * i], SoftLimit(expected), 1e-6) << "pitch " << pitch << ", frame " << i;
        }
    }
}

TEST_F(WavFiles, AFileClipIsReadAtFirstUseAndAMissingOneIsSilent) {
    const auto blip = [](std::vector<int16_t> samples) {
        return Riff({Chunk("fmt ", FmtPayload(1, 1, 8000, 16)), Chunk("data", Pcm16(samples))});
    };
    const std::string path = Write("blip.wav", blip({8192, 8192, 8192, 8192}));
    const AudioClipPtr clip = AudioClip::FromFile("blip", path);
    // Overwrites the four samples with two after the clip was made. The count of 2 below shows
    // when the file was read.
    Write("blip.wav", blip({8192, 8192}));
    EXPECT_EQ(clip->Frames(), 2u);  // read when first asked, not when made
    EXPECT_EQ(clip->Name(), "blip");

    const std::string gone = (folder_ / "gone.wav").string();
    const AudioClipPtr missing = AudioClip::FromFile("gone", gone);
    // Making a clip for a missing file must not complain yet, as the file hasn't been looked for.
    EXPECT_TRUE(Log::Captured().empty());
    Mixer mixer;
    AudioSource source(mixer);
    source.SetClip(missing);
    source.Play();
    // Played twice on purpose. With the length asked as well, the log must still hold a single
    // line, so the failed read isn't reported again at every use.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(missing->Length(), 0.0);
    EXPECT_EQ(Log::Count("Cannot load the sound " + gone + ": the file does not exist"), 1);
}

TEST_F(WavFiles, MalformedImaAdpcmLogsWhatIsWrong) {
    const Bytes fmt = Chunk("fmt ", ImaFmtPayload(1, 8000, 20, 33));
    const Bytes data = Chunk("data", kImaMonoBlock);
    Bytes badIndex = kImaMonoBlock;
    // The third byte of a block's header is the index into the step table, whose last entry is 88.
    badIndex[2] = 89;
    struct Case {
        const char* file;
        Bytes bytes;
        const char* problem;
    };
    // A block is a 4-byte header per channel and then at least one group of 4 bytes per channel.
    // Eight bytes in stereo are headers alone, and 22 in mono leave 18, which isn't a multiple of
    // 4. That row declares 37 samples, which fits 18 bytes of codes, so the size is its only
    // fault.
    const Case cases[] = {
        {"header_only_block.wav", Riff({Chunk("fmt ", ImaFmtPayload(2, 8000, 8, 1)), data}),
         "the IMA ADPCM block size of 8 bytes is not a header and whole 8-byte groups"},
        {"ragged_block.wav", Riff({Chunk("fmt ", ImaFmtPayload(1, 8000, 22, 37)), data}),
         "the IMA ADPCM block size of 22 bytes is not a header and whole 4-byte groups"},
        {"wrong_samples_per_block.wav", Riff({Chunk("fmt ", ImaFmtPayload(1, 8000, 20, 32)), data}),
         "the fmt chunk declares 32 samples per block but 20-byte blocks hold 33"},
        {"cut_block.wav",
         Riff({fmt, Chunk("data", Bytes(kImaMonoBlock.begin(), kImaMonoBlock.begin() + 10))}),
         "the data chunk ends inside block 0"},
        {"bad_step_index.wav", Riff({fmt, Chunk("data", badIndex)}),
         "block 0 starts with the step index 89, above 88"},
        {"fact_too_long.wav", Riff({fmt, Chunk("fact", U32Payload(34)), data}),
         "the fact chunk counts 34 frames but the data holds only 33"},
        {"ima3bit.wav", Riff({Chunk("fmt ", FmtPayload(0x11, 1, 8000, 3)), data}),
         "unsupported sample format (format tag 17, 3 bits); only 16-bit PCM, 32-bit float "
         "and 4-bit IMA ADPCM are read"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.file, c.bytes);
        EXPECT_EQ(LoadWav(path), nullptr) << c.file;
        EXPECT_TRUE(Log::Contains("Cannot load the sound " + path + ": " + c.problem))
            << c.file << " logged: " << (Log::Captured().empty() ? "" : Log::Captured().back());
    }
}

// ---- devices ----

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object, as a string
    // literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied before setenv runs, which may invalidate what getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set is removed again, because an empty value is not the same as
        // none.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioDevices, HeadlessIsSilentWithoutComplaint) {
    Mixer mixer;
    Log::ClearCaptured();
    // The first argument asks for a headless run. Silence is then what was wanted, so nothing may
    // be logged.
    EXPECT_TRUE(OpenAudioDevice(true, mixer)->IsSilent());
    EXPECT_TRUE(Log::Captured().empty());
}

TEST(AudioDevices, WithoutSoundOutputTheGameRunsSilentlyAfterOneLine) {
    // SDL picks its driver when audio is initialised, so in a process where that has happened the
    // variable set below would have no effect.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already open in this process";
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Mixer mixer;
    AudioSource source(mixer);
    source.SetClip(ConstantClip({0.1f}, 1.0));
    Log::ClearCaptured();
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(false, mixer);
    EXPECT_TRUE(device->IsSilent());
    ASSERT_EQ(Log::Captured().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reason in brackets open.
    EXPECT_EQ(Log::Captured()[0].rfind("No sound output (", 0), 0u) << Log::Captured()[0];
    source.Play();
    // The silent device still moves the sources on, so positions and ends come at their usual
    // times without any output.
    device->Advance(0.5);
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);
}

// SDL's dummy driver runs a real audio thread: sources are made, changed and destroyed while
// it mixes (AddressSanitizer reports any use of a destroyed source).
TEST(AudioDevices, SdlThreadMixesWhileSourcesComeAndGo) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // Declared before the device and the sources, so it is destroyed after them, and SDL's thread
    // never pulls from a mixer that is gone.
    Mixer mixer;
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(false, mixer);
    ASSERT_FALSE(device->IsSilent());
    // Its position tells how much SDL's thread has mixed. The waits are not timed sleeps: they
    // end as soon as the thread has pulled the buffers, and the deadline only catches a hang.
    AudioSource clock(mixer);
    // Sixty seconds of silence: longer than the 10 s deadline, so it can't end and fall back to 0
    // while the test reads it as a clock.
    clock.SetClip(ConstantClip({0}, 60.0));
    clock.Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto beforeDeadline = [&] { return std::chrono::steady_clock::now() < deadline; };
    while (clock.Time() == 0 && beforeDeadline()) std::this_thread::yield();
    ASSERT_GT(clock.Time(), 0) << "SDL's audio thread never pulled from the mixer";

    // Three device buffers from now, so the loop below is sure to overlap with several rounds of
    // mixing on the other thread.
    const double overlapUntil = clock.Time() + 3.0 * SdlAudioDevice::kBufferFrames / kRate;
    const AudioClipPtr clip = ConstantClip({0.1f, -0.1f}, 0.05);
    AudioSource music(mixer);
    music.SetClip(clip);
    music.SetLoop(true);
    music.Play();
    // Runs at least 2000 rounds, then goes on until the overlap is reached or the deadline passes.
    // On a fast machine 2000 rounds alone might finish before the thread mixes again.
    for (int round = 0; round < 2000 || (clock.Time() < overlapUntil && beforeDeadline());
         ++round) {
        // Goes out of scope still playing at the end of each round, so its removal from the mix
        // can meet the thread halfway through a buffer.
        AudioSource effect(mixer);
        effect.SetClip(clip);
        effect.SetPitch(0.5f + static_cast<float>(round % 10) * 0.05f);
        effect.Play();
        music.SetVolume(round % 2 ? 0.8f : 1.0f);
        // Rounds cycle through pausing, resuming and leaving the music alone, while its volume
        // alternates, so its state changes under the mixing thread too.
        if (round % 3 == 0) music.Pause();
        if (round % 3 == 1) music.UnPause();
    }
    // Fails if the deadline ended the loop before the thread had mixed the three buffers.
    EXPECT_GE(clock.Time(), overlapUntil);
    // The clock and the music remain, and the thousands of effects have left the mixer.
    EXPECT_EQ(mixer.SourceCount(), 2u);
}

}  // namespace
}  // namespace plat

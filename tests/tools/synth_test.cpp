/*
 * Checks a sound synthesiser from note text to loaded audio. Note strings and JSON descriptions
 * are parsed into sequences, rendered to float samples, encoded as 16-bit PCM or IMA ADPCM WAV
 * files, and read back through the platform's loader, with length, pitch, loudness and error
 * messages checked along the way. Tests that touch the disk share a fixture with a temporary
 * folder; the others work in memory on JSON built from small fragments. The last tests render the
 * game's own descriptions and run the command-line tool, so the build must define
 * CATNIP_CONTENT_DIR and CATNIP_SYNTH_TOOL.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "clip_renderer.h"
#include "description.h"
#include "mastering.h"
#include "note_sequence.h"
#include "platform/audio/wav_loader.h"
#include "platform/core/log.h"
#include "synth_error.h"
#include "wav_writer.h"

namespace synth {
namespace {

// A folder for the files a test writes, removed afterwards.
class SynthFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Tests within one process reuse the name, which works because TearDown removes
        // the folder before the next SetUp.
        folder_ = std::filesystem::temp_directory_path() /
                  ("catnip-synth-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        plat::Log::ClearCaptured();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Returns the full path, because the error messages under test begin with the path exactly as
    // it was given.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (folder_ / name).string();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file, so a caller can read it as soon as it has the path. Binary mode keeps newlines
        // as they are in the text.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Writes the clip as the game gets it and loads it the way the game does.
    plat::AudioClipPtr Reload(const std::string& name, const RenderedClip& clip,
                              WavEncoding encoding) const {
        const std::vector<unsigned char> bytes = EncodeWav(clip, encoding);
        const std::string path = (folder_ / (name + ".wav")).string();
        // As in Write, the stream closes at the semicolon. LoadWav on the next statement therefore
        // sees a complete file; a named stream still open here could leave bytes in its buffer.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return plat::LoadWav(path);
    }

    // Set in SetUp, so paths built from it hold for the running test and not beyond it.
    std::filesystem::path folder_;
};

// Goes from text to description without a file, so tests that need no folder can use plain TEST.
// Malformed JSON throws the JSON library's own parse error here, not a SynthError.
ClipDescription Parse(const std::string& json) {
    return ParseDescription("test", nlohmann::json::parse(json));
}

// Root mean square, the linear loudness measure used here: a full-scale sine gives about 0.707.
// Interleaved channels are averaged together. The input must not be empty, since 0 / 0 gives NaN,
// and comparisons with NaN fail.
double Rms(const std::vector<float>& samples) {
    double sum = 0;
    // Widening to double before multiplying keeps small squares from being lost in a long sum.
    for (float s : samples) sum += double{s} * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// ---- notes ----

TEST(SynthNotes, NamesGiveEqualTemperedFrequencies) {
    // Each semitone is a factor of 2^(1/12) from A4 = 440: C4 lies nine below, 440 * 2^(-9/12) =
    // 261.6256. The octave number belongs to the letter before the accidental is applied, so Cb4
    // is B3, and E#4 is the same pitch as F4.
    const std::pair<const char*, double> notes[] = {
        {"A4", 440},         {"A0", 27.5},        {"C4", 261.6256}, {"C#4", 277.1826},
        {"Db4", 277.1826},   {"B3", 246.9417},    {"Cb4", 246.9417}, {"E#4", 349.2282},
        {"C8", 4186.009},    {"G9", 12543.854},
    };
    for (const auto& [name, hz] : notes) {
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(NoteFrequency(name)) << name;
        EXPECT_NEAR(*NoteFrequency(name), hz, 0.001) << name;
    }
    // Letters must be upper case and the octave a single digit. The rest "r" is refused too: it
    // has a meaning in a sequence but no frequency.
    for (const char* bad : {"H9", "c5", "C", "C10", "A#", "A-1", "Bx4", "", "r"}) {
        EXPECT_FALSE(NoteFrequency(bad)) << bad;
    }
}

TEST(SynthNotes, SequencePlacesStepsOneAfterAnother) {
    // Two spaces and a newline both separate steps. The chord E5+G5 is one note with two
    // frequencies, and the rest takes up time without adding a note, hence three notes from four
    // steps.
    Sequence s = ParseSequence("C5:1  E5+G5:0.5@0.7 r:0.5\nA4:2");
    ASSERT_EQ(s.notes.size(), 3u);
    // 1 + 0.5 + 0.5 + 2 beats. These values are exact in binary, so the positions can be compared
    // with EXPECT_EQ.
    EXPECT_EQ(s.beats, 4);
    EXPECT_EQ(s.notes[1].beat, 1);
    EXPECT_EQ(s.notes[1].beats, 0.5);
    EXPECT_EQ(s.notes[1].frequencies, (std::vector<double>{*NoteFrequency("E5"),
                                                           *NoteFrequency("G5")}));
    EXPECT_EQ(s.notes[1].velocity, 0.7);
    EXPECT_EQ(s.notes[2].beat, 2);  // after the rest
    // A step without "@" plays at velocity 1.
    EXPECT_EQ(s.notes[2].velocity, 1);

    // Appending moves the new notes behind the current end, beat 4, and transposes them by
    // semitones: 12 doubles A4 from 440 to 880 Hz. The total grows from 4 to 5 beats.
    s.Append(ParseSequence("A4:1"), 12);
    ASSERT_EQ(s.notes.size(), 4u);
    EXPECT_EQ(s.notes[3].beat, 4);
    EXPECT_NEAR(s.notes[3].frequencies[0], 880, 1e-9);
    EXPECT_EQ(s.beats, 5);
}

TEST(SynthNotes, BrokenStepsAreNamed) {
    // Steps are counted from 1 and quoted whole, so a message leads straight to the spot in a long
    // pattern. In "C5++E5:1" the name between the two plus signs is empty, which is why the
    // message quotes \"\".
    const std::pair<const char*, const char*> cases[] = {
        {"C5:1 D5", "step 2 \"D5\": it needs \"<notes>:<beats>\""},
        {"C5:0", "step 1 \"C5:0\": the beats must be a number above 0"},
        {"C5:-1", "step 1 \"C5:-1\": the beats must be a number above 0"},
        {"C5:one", "step 1 \"C5:one\": the beats must be a number above 0"},
        {"C5:1@3", "step 1 \"C5:1@3\": the velocity must be a number from 0 to 2"},
        {"C5:1 H9:1",
         "step 2 \"H9:1\": \"H9\" is not a note name (a letter A to G, an optional # or b, and "
         "an octave 0 to 9) nor r for a rest"},
        {"C5++E5:1", "step 1 \"C5++E5:1\": \"\" is not a note name (a letter A to G, an optional "
                     "# or b, and an octave 0 to 9) nor r for a rest"},
        {":1", "step 1 \":1\": it names no note"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseSequence(text);
            // Records the failure without leaving the loop, so the remaining cases still run. An
            // exception of another type is not caught here and fails the test.
            ADD_FAILURE() << text << " was accepted";
        } catch (const SynthError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// ---- descriptions ----

TEST(SynthDescriptions, VoicesPlayPatternsMovedAndRepeated) {
    // "+N" or "-N" shifts by semitones and "*N" repeats, so "a-12*2" plays pattern a twice, an
    // octave down. Pattern a lasts 1.5 beats including its rest, and b lasts 0.5.
    const ClipDescription d = Parse(R"({"length": 4, "patterns": {"a": "A4:1 r:0.5", "b": "C5:0.5"},
        "voices": [{"instrument": {}, "play": ["a", "b*2", "a+12", "a-12*2"]}]})");
    const Sequence& s = d.voices[0].sequence;
    // 1.5 for "a", 2 * 0.5 for "b*2", 1.5 for "a+12" and 2 * 1.5 for "a-12*2" make 7 beats, which
    // fit into the 8 that 4 seconds hold at the default 120 beats a minute.
    EXPECT_EQ(s.beats, 7);
    std::vector<std::pair<double, double>> heard;  // beat, Hz
    for (const NoteEvent& note : s.notes) heard.emplace_back(note.beat, note.frequencies[0]);
    const double c5 = *NoteFrequency("C5");
    const std::vector<std::pair<double, double>> expected = {
        {0, 440}, {1.5, c5}, {2, c5}, {2.5, 880}, {4, 220}, {5.5, 220}};
    // The loop below indexes both lists by the same counter, so a different size has to end the
    // test here.
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].first, expected[i].first) << i;
        EXPECT_NEAR(heard[i].second, expected[i].second, 1e-9) << i;
    }
}

// A description of one voice whose instrument fields, voice fields and top fields can be
// swapped for broken ones.
std::string OneVoice(const std::string& instrument = R"("wave": "sine")",
                     const std::string& voice = R"("notes": "C5:1")",
                     const std::string& top = R"("kind": "effect", "length": 0.5)") {
    // Each argument is a list of JSON fields without its enclosing braces. With the defaults, 0.5
    // seconds at 120 beats a minute is one beat, which "C5:1" fills exactly; a longer note needs a
    // longer length in the top fields.
    return "{" + top + R"(, "voices": [{"instrument": {)" + instrument + "}, " + voice + "}]}";
}

TEST_F(SynthFiles, BrokenDescriptionsNameTheFileAndTheField) {
    struct Case {
        const char* file;
        std::string json;
        std::string message;  // after "<path>: "
    };
    // Each description has one fault, so its message does not depend on the order of the checks.
    // The text of bad_json is 33 characters long, so the parser runs out of input at column 34;
    // the wording after "not valid JSON:" is the JSON library's. In too_long, 0.5 seconds hold one
    // beat against two written. In music_part_bar, 3 seconds at 120 are 6 beats, or 1.5 bars.
    const Case cases[] = {
        {"bad_json", R"({"kind": "effect", "length": 0.3,)",
         "not valid JSON: parse error at line 1, column 34: syntax error while parsing object "
         "key - unexpected end of input; expected string literal"},
        {"not_object", "[1, 2]", "must be a JSON object"},
        {"unknown_wave", OneVoice(R"("wave": "sawtooth")"),
         "voices[0].instrument.wave: unknown wave \"sawtooth\" (use sine, triangle, square, saw "
         "or noise)"},
        {"negative_length", OneVoice(R"("wave": "sine")", R"("notes": "C5:1")",
                                     R"("kind": "effect", "length": -0.5)"),
         "length: must be from 0.001 to 600, not -0.5"},
        {"no_length", OneVoice(R"("wave": "sine")", R"("notes": "C5:1")", R"("kind": "effect")"),
         "length: is missing"},
        {"length_text", OneVoice(R"("wave": "sine")", R"("notes": "C5:1")", R"("length": "1s")"),
         "length: must be a number"},
        {"unknown_kind", OneVoice(R"("wave": "sine")", R"("notes": "C5:1")",
                                  R"("kind": "jingle", "length": 1)"),
         "kind: unknown kind \"jingle\" (use effect or music)"},
        {"bad_note", OneVoice(R"("wave": "sine")", R"("notes": "C5:0.5 H9:0.5")"),
         "voices[0].notes: step 2 \"H9:0.5\": \"H9\" is not a note name (a letter A to G, an "
         "optional # or b, and an octave 0 to 9) nor r for a rest"},
        {"typo", OneVoice(R"("wave": "sine", "envelope": {"atack": 0.1})"),
         "voices[0].instrument.envelope.atack: is not a known field"},
        {"too_quick_attack", OneVoice(R"("wave": "sine", "envelope": {"attack": 0})"),
         "voices[0].instrument.envelope.attack: must be from 0.001 to 10, not 0"},
        {"filter_without_cutoff", OneVoice(R"("filter": {"resonance": 0.5})"),
         "voices[0].instrument.filter.cutoff: is missing"},
        {"fm_on_square", OneVoice(R"("wave": "square", "fm": {"ratio": 2, "index": 1})"),
         "voices[0].instrument.fm: works on the sine wave only"},
        {"pan_too_far", OneVoice(R"("wave": "sine")", R"("notes": "C5:1", "pan": 2)"),
         "voices[0].pan: must be from -1 to 1, not 2"},
        {"notes_and_play", OneVoice(R"("wave": "sine")", R"("notes": "C5:1", "play": ["a"])"),
         "voices[0]: needs either \"notes\" or \"play\""},
        {"too_long", OneVoice(R"("wave": "sine")", R"("notes": "C5:2")"),
         "voices[0]: its notes last 2 beats, longer than the clip's 1"},
        {"fractional_channels",
         OneVoice(R"("wave": "sine")", R"("notes": "C5:1")",
                  R"("length": 1, "channels": 1.5)"),
         "channels: must be a whole number"},
        {"music_part_bar", OneVoice(R"("wave": "sine")", R"("notes": "C5:1")",
                                    R"("kind": "music", "length": 3, "tempo": 120)"),
         "length: music must last whole bars, and 3 s is 1.5 bars of 4 beats at 120 beats a "
         "minute"},
        {"no_voices", R"({"length": 1, "voices": []})", "voices: must be a list of voices"},
        {"unknown_instrument",
         R"({"length": 1, "voices": [{"instrument": "harp", "notes": "C5:1"}]})",
         "voices[0].instrument: no instrument is named \"harp\""},
        {"unknown_pattern",
         R"({"length": 1, "patterns": {"a": "C5:1"},
             "voices": [{"instrument": {}, "play": ["a", "b"]}]})",
         "voices[0].play[1]: no pattern is named \"b\""},
        {"bad_transpose",
         R"({"length": 1, "patterns": {"a": "C5:1"},
             "voices": [{"instrument": {}, "play": ["a+x"]}]})",
         "voices[0].play[0]: \"a+x\" is not a pattern name with an optional +N or -N "
         "(semitones) and *N (times)"},
        {"bad_pattern",
         R"({"length": 1, "patterns": {"a": "C5:1 Q2:1"},
             "voices": [{"instrument": {}, "play": ["a"]}]})",
         "patterns.a: step 2 \"Q2:1\": \"Q2\" is not a note name (a letter A to G, an optional # "
         "or b, and an octave 0 to 9) nor r for a rest"},
        {"bad_named_instrument",
         R"({"length": 1, "instruments": {"bell": {"wave": "gong"}},
             "voices": [{"instrument": "bell", "notes": "C5:1"}]})",
         "instruments.bell.wave: unknown wave \"gong\" (use sine, triangle, square, saw or noise)"},
    };
    // Compares the whole message including the path, so both a lost prefix and a changed wording
    // show up.
    const auto expectError = [](const std::string& path, const std::string& message) {
        try {
            LoadDescription(path);
            ADD_FAILURE() << path << " was accepted";
        } catch (const SynthError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + message);
        }
    };
    for (const Case& c : cases) {
        expectError(Write(std::string(c.file) + ".json", c.json), c.message);
    }
    // This file was not written, so the error comes from reading it and not from its content.
    expectError((folder_ / "missing.json").string(), "cannot be read");
}

// Runs the tool; its exit code and everything it printed.
std::pair<int, std::string> RunTool(const std::string& arguments) {
    // The pipe carries standard output alone, so "2>&1" joins the error messages to it. The
    // arguments reach the shell unquoted: a path with spaces would be split into several.
    const std::string command = std::string(CATNIP_SYNTH_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the process and returns a wait status, not an exit code, so the code has to
    // be extracted. Without a normal exit the result is -1, which none of the expected codes
    // match.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST_F(SynthFiles, ToolRendersDescriptionsAndStopsAtTheFirstBrokenOne) {
    const std::string good = Write("blip.json", OneVoice());
    const std::string broken = Write("broken.json", OneVoice(R"("wave": "sine")",
                                                              R"("notes": "C5:1 H9:1")"));
    const std::string out = (folder_ / "out").string();

    // The output file takes its name from the description: blip.json becomes blip.wav in the --out
    // folder.
    const auto [okCode, okOutput] = RunTool("--out " + out + " " + good);
    EXPECT_EQ(okCode, 0) << okOutput;
    EXPECT_NE(okOutput.find("blip.wav: 0.500 s"), std::string::npos) << okOutput;
    const plat::AudioClipPtr clip = plat::LoadWav(out + "/blip.wav");
    ASSERT_NE(clip, nullptr);
    // 0.5 seconds at the 44100 Hz of an effect.
    EXPECT_EQ(clip->Frames(), 22050u);

    // The broken file comes first, with a good one behind it; the run must still end with exit
    // code 1, name the broken file and its field, and write no WAV for it.
    const auto [code, output] = RunTool("--out " + out + " " + broken + " " + good);
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find(broken + ": voices[0].notes: step 2 \"H9:1\": \"H9\" is not a note"),
              std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(out + "/broken.wav"));

    // Wrong usage has its own exit code, 2, apart from the 1 of a broken description: first --out
    // lacks its folder, then --out is missing altogether.
    EXPECT_EQ(RunTool("--out").first, 2);
    EXPECT_EQ(RunTool(good).first, 2);
}

// ---- rendering ----

TEST_F(SynthFiles, ClipsHaveExactlyTheirLengthInFrames) {
    struct Case {
        const char* top;
        const char* notes;
        size_t frames;
        WavEncoding encoding;
    };
    // Effects run at 44100 Hz and music at 22050 Hz, and the product with the length is rounded to
    // the nearest frame: 0.001 * 44100 = 44.1 gives 44, and 1.85567 * 22050 = 40917.53 gives
    // 40918. Frames are counted per channel, so the stereo clips expect the same numbers as mono
    // ones of their length.
    const Case cases[] = {
        {R"("length": 0.001)", "A4:0.002", 44, WavEncoding::Pcm16},
        {R"("length": 0.0799)", "A4:0.1", 3524, WavEncoding::Pcm16},  // 3523.59 rounds up
        {R"("length": 0.123456)", "A4:0.2", 5444, WavEncoding::Pcm16},
        {R"("length": 1.5, "channels": 2)", "A4:1", 66150, WavEncoding::Pcm16},
        // Music at 22050 Hz: two bars of 4 beats at 100 bpm, one of 3 at 97 bpm (40.2 blocks).
        {R"("kind": "music", "length": 4.8, "tempo": 100)", "A4:4 E5:4", 105840,
         WavEncoding::ImaAdpcm},
        {R"("kind": "music", "length": 1.8556701030927836, "tempo": 97, "beatsPerBar": 3)",
         "A4:3", 40918, WavEncoding::ImaAdpcm},
        {R"("kind": "music", "length": 4.8, "tempo": 100, "channels": 2)", "A4:8", 105840,
         WavEncoding::ImaAdpcm},
    };
    for (const Case& c : cases) {
        const ClipDescription description = Parse(OneVoice(
            R"("wave": "triangle")", std::string(R"("notes": ")") + c.notes + "\"", c.top));
        EXPECT_EQ(description.Frames(), c.frames) << c.top;
        const RenderedClip rendered = RenderClip(description);
        // Samples are interleaved, so a stereo clip of 66150 frames holds 132300 of them.
        EXPECT_EQ(rendered.samples.size(), c.frames * static_cast<size_t>(description.channels))
            << c.top;
        EXPECT_EQ(EncodingOf(description.kind), c.encoding) << c.top;
        // Cases share one file name, each overwriting the last. The loader must report the frames
        // that were rendered, even where the final ADPCM block is partly filled.
        const plat::AudioClipPtr clip = Reload("clip", rendered, c.encoding);
        ASSERT_NE(clip, nullptr) << c.top;
        EXPECT_EQ(clip->Frames(), c.frames) << c.top;
        EXPECT_EQ(clip->Channels(), description.channels) << c.top;
        EXPECT_EQ(clip->SampleRate(), description.SampleRate()) << c.top;
    }
}

// Upward zero crossings a second in the middle of a clip.
double Frequency(const std::vector<float>& samples, int rate) {
    // Centres a window of one second, so the count of crossings is the frequency in Hz to within
    // about 1. The samples must be mono and last longer than a second: the loop reads one sample
    // past the window, and a shorter clip would make the start wrap around below zero.
    const size_t from = samples.size() / 2 - static_cast<size_t>(rate) / 2;
    int crossings = 0;
    for (size_t i = from; i < from + static_cast<size_t>(rate); ++i) {
        // Taking zero as the lower side counts a crossing that lands exactly on a zero sample
        // once, and counts none in silence.
        crossings += samples[i] <= 0 && samples[i + 1] > 0;
    }
    return crossings;
}

TEST(SynthRendering, NotesSoundAtTheirPitchAndTempo) {
    struct Case {
        const char* instrument;
        const char* notes;
        double hz;
    };
    // The clips last 2.5 seconds, so the window runs from 0.75 to 1.75 seconds. A note of 4 beats
    // at 120 beats a minute sounds for 2 seconds and covers it, while one of a single beat ends at
    // 0.5. E5 is 659.26 Hz, within the tolerance of 1.
    const Case cases[] = {
        {R"("wave": "sine")", "A4:4", 440},
        {R"("wave": "saw", "filter": {"cutoff": 600})", "A3:4", 220},
        {R"("wave": "square", "pulseWidth": 0.25)", "E5:4", 659},
        // The slide ends an octave up long before the middle.
        {R"("wave": "sine", "slide": {"from": 0, "to": 12, "time": 0.2})", "A4:4", 880},
        // Held for one beat of 120 bpm, the note has ended before the middle second: silence.
        {R"("wave": "sine", "envelope": {"release": 0.01})", "A4:1", 0},
    };
    for (const Case& c : cases) {
        const ClipDescription d = Parse(OneVoice(c.instrument, std::string("\"notes\": \"") +
                                                                   c.notes + "\"",
                                                 R"("length": 2.5)"));
        const RenderedClip clip = RenderClip(d);
        EXPECT_NEAR(Frequency(clip.samples, clip.rate), c.hz, 1) << c.instrument;
    }
}

TEST(SynthRendering, SameDescriptionSameSamplesAndTheSeedChangesTheNoise) {
    // The seed is pasted into the JSON as text. Noise is used because its samples come from the
    // random sequence that the seed starts.
    const auto render = [](const char* seed) {
        return RenderClip(Parse(OneVoice(R"("wave": "noise", "filter": {"cutoff": 3000})",
                                         R"("notes": "C4:1")",
                                         std::string(R"("length": 0.5, "seed": )") + seed)))
            .samples;
    };
    // Compares the floats exactly: rendering must repeat bit for bit, not merely sound alike.
    EXPECT_EQ(render("7"), render("7"));
    EXPECT_NE(render("7"), render("8"));
}

TEST(SynthRendering, MusicTailsAndEchoesWrapAroundToTheStart) {
    // The RMS of the first tenth of a second of a two-second clip.
    const auto startRms = [](const char* kind, const char* release, const char* voice) {
        const RenderedClip clip = RenderClip(Parse(OneVoice(
            std::string(R"("wave": "sine", "envelope": {"sustain": 1, "release": )") + release +
                "}",
            voice, std::string(R"("length": 2, "kind": ")") + kind + "\"")));
        // The clip is mono, so rate / 10 samples are a tenth of a second.
        return Rms(std::vector<float>(clip.samples.begin(), clip.samples.begin() + clip.rate / 10));
    };
    // A note on the last beat, ringing on for a second.
    EXPECT_GT(startRms("music", "1", R"("notes": "r:3 A4:1")"), 0.02);
    // The note sounds from 1.5 to 2 seconds and its release reaches beyond the end. Music folds
    // that tail onto the start so the loop continues it; an effect cuts it off, leaving its start
    // exactly silent.
    EXPECT_EQ(startRms("effect", "1", R"("notes": "r:3 A4:1")"), 0);
    // A short note in the middle, echoed a little over a second later.
    EXPECT_GT(startRms("music", "0.01",
                       R"("notes": "r:2 A4:0.1", "echo": {"time": 1.02, "mix": 0.5})"),
              0.01);
    // The control for the echo: the note starts at 1 second, so its echo falls at 2.02 and wraps
    // to 0.02. Without the echo nothing reaches the start, which shows that the level above came
    // from the wrap.
    EXPECT_LT(startRms("music", "0.01", R"("notes": "r:2 A4:0.1")"), 1e-6);
}

TEST(SynthRendering, PanPlacesAVoiceBetweenTheSides) {
    const RenderedClip clip = RenderClip(Parse(R"({"length": 2.5, "channels": 2, "voices": [
        {"instrument": {"wave": "sine"}, "notes": "A4:5", "pan": -1},
        {"instrument": {"wave": "sine"}, "notes": "E5:5", "pan": 0.5}]})"));
    std::vector<float> left, right;
    // Splits the interleaved frames, left sample first, so that Frequency gets one channel at a
    // time.
    for (size_t i = 0; i < clip.samples.size(); i += 2) {
        left.push_back(clip.samples[i]);
        right.push_back(clip.samples[i + 1]);
    }
    // In a mix of two tones the crossings follow the clearly stronger one, here A4 panned fully
    // left against E5 leaning right.
    EXPECT_NEAR(Frequency(left, clip.rate), 440, 1);   // E5 is heard on the left too...
    EXPECT_NEAR(Frequency(right, clip.rate), 659, 1);  // ...but A4 not at all on the right
    EXPECT_GT(Rms(left), Rms(right));
}

TEST(SynthMastering, ReachesTheLoudnessAndLimitsOnlyWhatWouldClip) {
    // A quiet hum under a loud short blip, ...
    const auto humAndBlip = [](const char* top, double blipGain) {
        // At 120 beats a minute the hum fills the 2 seconds, and the blip starts at 0.5 and is
        // held for 25 ms. It adds height to the peaks but little to the RMS, which is what forces
        // the limiter to act.
        return Parse(std::string("{") + top + R"(, "voices": [
            {"instrument": {"wave": "sine"}, "notes": "A3:4", "gain": 0.15},
            {"instrument": {"wave": "square", "envelope": {"decay": 0.03, "sustain": 0}},
             "notes": "r:1 E6:0.05", "gain": )" +
                     std::to_string(blipGain) + "}]}");
    };
    struct Case {
        const char* what;
        ClipDescription description;
        double loudnessDb;
        double peakDb;  // at least this high: the limiter took off only what passed the ceiling
    };
    // A sine peaks 3 dB above its RMS, so a steady tone must keep at least 2.9; a limiter that
    // touched it would push the peak lower. The blips must instead end within 0.3 dB under the
    // ceiling. A "loudness" of -9 moves both the level and the peak down by 9 dB.
    const Case cases[] = {
        {"a steady tone", Parse(OneVoice(R"("wave": "sine")", R"("notes": "A4:1")")),
         kEffectLoudnessDb, kEffectLoudnessDb + 2.9},
        // ... which must be limited to keep the hum at the loudness.
        {"a loud blip", humAndBlip(R"("length": 2)", 1), kEffectLoudnessDb, kPeakCeilingDb - 0.3},
        {"a loud blip in music", humAndBlip(R"("length": 2, "kind": "music")", 4),
         kMusicLoudnessDb, kPeakCeilingDb - 0.3},
        {"an effect asked to sit lower", Parse(OneVoice(R"("wave": "sine")", R"("notes": "A4:1")",
                                                        R"("kind": "effect", "length": 0.5, "loudness": -9)")),
         kEffectLoudnessDb - 9, kEffectLoudnessDb - 9 + 2.9},
    };
    for (const Case& c : cases) {
        const RenderedClip clip = RenderClip(c.description);
        EXPECT_NEAR(RmsDb(clip.samples), c.loudnessDb, 0.01) << c.what;
        EXPECT_LT(PeakDb(clip.samples), kPeakCeilingDb) << c.what;
        EXPECT_GT(PeakDb(clip.samples), c.peakDb) << c.what;
    }

    // A blip alone in a long silence cannot be that loud at all without clipping.
    const auto fails = [](const ClipDescription& description, const std::string& message) {
        // The description is parsed before this call, so only an error thrown by RenderClip is
        // accepted here.
        try {
            RenderClip(description);
            ADD_FAILURE() << message << ": no error";
        } catch (const SynthError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    // The note is held for 0.01 beat, 5 ms in a clip of 4 seconds. Spread over the whole length
    // its energy is tiny, and raising it to the required RMS would drive its peaks far past the
    // ceiling.
    fails(Parse(OneVoice(R"("wave": "sine")", R"("notes": "A4:0.01 r:7.99")", R"("length": 4)")),
          "its peaks stay above the ceiling at the loudness it must have; make it less spiky");
    // With gain 0 the RMS is zero, and no factor could lift it to the wanted loudness, so
    // rendering has to report it.
    fails(Parse(OneVoice(R"("wave": "sine")", R"("notes": "A4:1", "gain": 0)")),
          "the clip is silent");
}

// ---- IMA ADPCM through the game's loader ----

TEST_F(SynthFiles, ImaAdpcmRoundTripIsClose) {
    // Lengths around the 1017-frame block; each channel its own tones, so swapped or mixed
    // channels show.
    for (int channels : {1, 2}) {
        // A block holds one frame stored whole and 127 groups of eight, 1017 in all. So 1 is a
        // first frame alone, 9 adds one group, 1016 leaves the block one short, and 1018 starts a
        // second block with a single frame.
        for (size_t frames : {1u, 9u, 1016u, 1017u, 1018u, 30000u}) {
            RenderedClip clip{{}, channels, 22050};
            const auto tone = [&](double hz, size_t i) {
                return std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / clip.rate);
            };
            for (size_t i = 0; i < frames; ++i) {
                // The two tones together stay within 0.7, so the encoder has no clipped samples to
                // follow. The 3100 Hz part makes steep steps, which are hard for ADPCM.
                const double mix = 0.5 * tone(440, i) + 0.2 * tone(3100, i);
                clip.samples.push_back(static_cast<float>(mix));
                if (channels == 2) clip.samples.push_back(static_cast<float>(0.3 * tone(97, i)));
            }
            const std::string label = testing::PrintToString(channels) + " channels, " +
                                      testing::PrintToString(frames) + " frames";
            const plat::AudioClipPtr decoded = Reload("adpcm", clip, WavEncoding::ImaAdpcm);
            ASSERT_NE(decoded, nullptr) << label;
            // Padding in the last block must not come back as frames. The length must also match
            // before the loop below indexes the decoded samples.
            ASSERT_EQ(decoded->Frames(), frames) << label;
            ASSERT_EQ(decoded->Channels(), channels) << label;
            const std::vector<float> samples = decoded->DecodedSamples();
            std::vector<float> error;
            for (size_t i = 0; i < clip.samples.size(); ++i) error.push_back(samples[i] - clip.samples[i]);
            // Each block's first frame is kept exactly.
            EXPECT_NEAR(error[0], 0, 1.0 / 32768) << label;
            // -36 dB of full scale under tones at -8 dB: about what SoX's encoder reaches too.
            EXPECT_LT(Rms(error), 0.015) << label;
        }
    }
}

// ---- the game's clips ----

struct GameClip {
    const char* name;
    ClipKind kind;
    double about;  // seconds the clip is meant to last, roughly (music: at least)
};

// A row's name is the stem of its JSON file under audio/ and also the end of its test's name, so
// it must be unique and consist of letters, digits or underscores. A new clip is tested once it
// has a row here.
constexpr GameClip kGameClips[] = {
    {"noMatch", ClipKind::Effect, 0.25},
    {"match", ClipKind::Effect, 0.3},
    {"matchTier2", ClipKind::Effect, 0.5},
    {"explosion", ClipKind::Effect, 0.6},
    {"coin", ClipKind::Effect, 0.35},
    {"coinSpend", ClipKind::Effect, 0.5},
    {"win", ClipKind::Effect, 1.5},
    {"lose", ClipKind::Effect, 1.2},
    {"levelUnlocked", ClipKind::Effect, 0.6},
    {"catDonationMode", ClipKind::Effect, 1.5},
    {"jump", ClipKind::Effect, 0.4},
    {"lordZividirariChest", ClipKind::Effect, 1},
    {"UIClickNeutral", ClipKind::Effect, 0.06},
    {"comboClip0", ClipKind::Effect, 0.5},
    {"comboClip1", ClipKind::Effect, 0.55},
    {"comboClip2", ClipKind::Effect, 0.6},
    {"comboClip3", ClipKind::Effect, 0.7},
    {"comboClip4", ClipKind::Effect, 0.8},
    {"musicMainMenu", ClipKind::Music, 30},
    {"musicWorldMap", ClipKind::Music, 30},
    {"musicLevel", ClipKind::Music, 30},
    {"musicStore", ClipKind::Music, 30},
    {"musicIntroStory", ClipKind::Music, 30},
    {"kittenDanceSong", ClipKind::Music, 30},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GameClip. Without it a failure would print the struct as raw bytes.
void PrintTo(const GameClip& clip, std::ostream* out) { *out << clip.name; }

class GameClips : public SynthFiles, public testing::WithParamInterface<GameClip> {};

TEST_P(GameClips, RendersToItsLengthAndLoudnessWithoutClipping) {
    const GameClip& expected = GetParam();
    const ClipDescription description =
        LoadDescription(std::string(CATNIP_CONTENT_DIR) + "/audio/" + expected.name + ".json");
    // The sample rate and loudness expected below follow from the kind, so a mismatch ends the
    // test here.
    ASSERT_EQ(description.kind, expected.kind);
    const bool music = expected.kind == ClipKind::Music;
    if (music) {
        EXPECT_GE(description.length, expected.about);
    } else {
        // Effects may differ by 30 percent either way: 0.35 seconds for "coin" allows 0.245 to
        // 0.455.
        EXPECT_NEAR(description.length, expected.about, expected.about * 0.3);
    }
    // Measures the clip after encoding and loading, so the errors of ADPCM count as well. That is
    // why the limits below are looser than in the mastering test, 0.5 dB against 0.01.
    const plat::AudioClipPtr clip =
        Reload(expected.name, RenderClip(description), EncodingOf(description.kind));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), static_cast<size_t>(std::llround(description.length *
                                                               clip->SampleRate())));
    EXPECT_EQ(clip->SampleRate(), music ? 22050 : 44100);
    EXPECT_EQ(clip->Channels(), 1);

    const std::vector<float> s = clip->DecodedSamples();
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    EXPECT_LT(peak, 1.0f) << "it clips";
    EXPECT_LT(20 * std::log10(peak), kPeakCeilingDb + 0.1);
    // A description's own "loudness" is an offset in dB on the level of its kind. This check also
    // catches a silent clip, which would pass both peak limits.
    EXPECT_NEAR(RmsDb(s), (music ? kMusicLoudnessDb : kEffectLoudnessDb) + description.loudness, 0.5);

    if (music) {
        // Round the loop, the step from the last sample to the first is like any other step.
        double stepSquares = 0;
        for (size_t i = 1; i < s.size(); ++i) stepSquares += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        // The RMS of the steps between neighbouring samples, of which there is one fewer than
        // samples. Measuring against it makes the limit fit quiet and busy music alike; a larger
        // jump at the seam would be heard as a click.
        const double typicalStep = std::sqrt(stepSquares / static_cast<double>(s.size() - 1));
        EXPECT_LT(std::abs(s.front() - s.back()), 3 * typicalStep)
            << "first " << s.front() << ", last " << s.back();
    }
}

INSTANTIATE_TEST_SUITE_P(Synth, GameClips, testing::ValuesIn(kGameClips),
                         [](const testing::TestParamInfo<GameClip>& info) {
                             // Ends each test's name with the clip, as in
                             // Synth/GameClips.RendersToItsLengthAndLoudnessWithoutClipping/coin,
                             // so one clip can be picked with a filter instead of by its index.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace synth

namespace {

// A click on every button must not compete with what happens on the board.
TEST(GameSounds, TheButtonClickSitsClearlyBelowTheEffects) {
    // Measures the rendered samples directly, without encoding. Mastering brings effects to a
    // common level, so a difference between them comes from the "loudness" in their descriptions.
    const auto loudness = [](const std::string& name) {
        return synth::RmsDb(synth::RenderClip(
                                synth::LoadDescription(std::string(CATNIP_CONTENT_DIR) + "/audio/" + name + ".json"))
                                .samples);
    };
    const double click = loudness("UIClickNeutral");
    // A gap of 6 dB is about half the amplitude. The comparison is strict: a click exactly 6 dB
    // below an effect fails.
    for (const char* effect : {"match", "coin", "explosion"}) EXPECT_LT(click, loudness(effect) - 6) << effect;
}

}  // namespace

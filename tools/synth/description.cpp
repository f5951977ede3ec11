/*
 * Turns the JSON of one sound description into a ClipDescription whose fields have been checked,
 * and stops at the first problem with a SynthError. LoadDescription parses the file and hands the
 * root to ParseDescription, which wraps JSON objects in an ObjectReader and passes them on to the
 * Read functions. Named instruments and patterns go into maps before the voices are read, because
 * voices look them up there and take copies. Defaults come from the member initialisers of the
 * structs. Looking a field up is what marks it as known, so a reader's CheckNoOtherFields has to
 * come after its last lookup.
 */
#include "description.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <utility>

#include "platform/core/strfmt.h"
#include "synth_error.h"

namespace synth {
namespace {

using nlohmann::json;

// In seconds; an effect of this length has 600 * 44100 = 26,460,000 frames.
constexpr double kMaxLength = 600;
constexpr double kMaxSeconds = 10;  // for envelope, slide and filter times

// The whole description has the empty path.
SynthError FieldError(const std::string& path, const std::string& problem) {
    return SynthError(path.empty() ? problem : path + ": " + problem);
}

// One object of the description: hands out its fields, checks their types and ranges, names
// the field in every error, and at the end rejects any field it was not asked for (a typo).
class ObjectReader {
public:
    // The check names path_ because `path` has already been moved from.
    ObjectReader(const json& value, std::string path) : value_(value), path_(std::move(path)) {
        if (!value.is_object()) throw FieldError(path_, "must be a JSON object");
    }

    // "echo" inside "voices[1]" gives "voices[1].echo"; a field of the root is just its key.
    std::string PathOf(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }
    const std::string& Path() const { return path_; }

    // Marks the key as known even when it is absent. An explicit null counts as present, so
    // "gain": null fails the type check instead of taking the default.
    const json* Find(const char* key) {
        used_.insert(key);
        const auto it = value_.find(key);
        return it == value_.end() ? nullptr : &*it;
    }

    const json& Required(const char* key) {
        const json* value = Find(key);
        if (!value) throw FieldError(PathOf(key), "is missing");
        return *value;
    }

    // The fallback is returned unchecked and may lie outside the range: a filter without "peak"
    // keeps 0, although a written peak must be at least 20.
    double Number(const char* key, double fallback, double min, double max) {
        const json* value = Find(key);
        return value ? CheckedNumber(*value, PathOf(key), min, max) : fallback;
    }

    double RequiredNumber(const char* key, double min, double max) {
        return CheckedNumber(Required(key), PathOf(key), min, max);
    }

    int Integer(const char* key, int fallback, int min, int max) {
        const json* value = Find(key);
        if (!value) return fallback;
        // 2.0 is refused too, as the parser stores it as floating point. The range is checked
        // before the cast, so a huge value is reported rather than overflowing the int.
        if (!value->is_number_integer()) throw FieldError(PathOf(key), "must be a whole number");
        return static_cast<int>(CheckedNumber(*value, PathOf(key), min, max));
    }

    std::string Text(const char* key, const std::string& fallback) {
        const json* value = Find(key);
        if (!value) return fallback;
        if (!value->is_string()) throw FieldError(PathOf(key), "must be a text");
        return value->get<std::string>();
    }

    // The named field as an object, or nothing when it is absent.
    std::optional<ObjectReader> Object(const char* key) {
        // Finding the key marks it in this reader only. The returned reader starts with no known
        // fields, so whoever reads from it must also call its CheckNoOtherFields.
        const json* value = Find(key);
        if (!value) return std::nullopt;
        return ObjectReader(*value, PathOf(key));
    }

    void CheckNoOtherFields() const {
        for (const auto& [key, value] : value_.items()) {
            if (!used_.count(key)) throw FieldError(PathOf(key), "is not a known field");
        }
    }

private:
    static double CheckedNumber(const json& value, const std::string& path, double min,
                                double max) {
        if (!value.is_number()) throw FieldError(path, "must be a number");
        const double number = value.get<double>();
        // Both bounds are allowed. Written as a negation so that NaN, which fails every
        // comparison, is rejected as well.
        if (!(number >= min && number <= max)) {
            throw FieldError(path, plat::Format("must be from %g to %g, not %g", min, max, number));
        }
        return number;
    }

    // Refers to the caller's JSON, which must outlive the reader and its copies.
    const json& value_;
    std::string path_;
    std::set<std::string> used_;
};

// `names` lists the choices in the enum's order.
template <typename Enum, size_t N>
Enum Choice(ObjectReader& object, const char* key, const char* what,
            const char* const (&names)[N], Enum fallback) {
    // An absent field takes the fallback's own name, so the loop below finds it like a written
    // one. This holds only while `names` has an entry for each enum value, in the same order.
    const std::string text = object.Text(key, names[static_cast<size_t>(fallback)]);
    std::string all;
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i]) return static_cast<Enum>(i);
        // Builds the list for the error, such as "lowpass, bandpass or highpass".
        all += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
    }
    throw FieldError(object.PathOf(key),
                     plat::Format("unknown %s \"%s\" (use %s)", what, text.c_str(), all.c_str()));
}

// The reader is passed by value, so fields looked up here are marked in this copy alone and the
// final check must be made here, not by the caller.
Envelope ReadEnvelope(ObjectReader object) {
    Envelope e;
    // At least a millisecond of attack and release, so notes never start or stop with a click.
    e.attack = object.Number("attack", e.attack, 0.001, kMaxSeconds);
    // 0 is fine here: the renderer then goes from the attack straight to the sustain level without
    // dividing by the decay.
    e.decay = object.Number("decay", e.decay, 0, kMaxSeconds);
    e.sustain = object.Number("sustain", e.sustain, 0, 1);
    e.release = object.Number("release", e.release, 0.001, kMaxSeconds);
    object.CheckNoOtherFields();
    return e;
}

Filter ReadFilter(ObjectReader object) {
    static const char* const kTypes[] = {"lowpass", "bandpass", "highpass"};
    Filter f;
    // Giving a "filter" object is what switches the filter on.
    f.on = true;
    f.type = Choice(object, "type", "filter type", kTypes, FilterType::LowPass);
    // The renderer clamps the cutoff to 0.45 of the sample rate, so in music anything above 9922.5
    // Hz acts as 9922.5 Hz.
    f.cutoff = object.RequiredNumber("cutoff", 20, 20000);
    // The filter's damping is 2 - 2 * resonance, so the top value still leaves 0.1; at 1 nothing
    // would damp the ringing.
    f.resonance = object.Number("resonance", f.resonance, 0, 0.95);
    // A peak below the cutoff makes the sweep rise: from 200 Hz towards 1000 Hz it has reached
    // about 706 Hz after one decay time.
    f.peak = object.Number("peak", f.peak, 20, 20000);
    // Not 0, because the renderer divides by it.
    f.decay = object.Number("decay", f.decay, 0.001, kMaxSeconds);
    object.CheckNoOtherFields();
    return f;
}

Instrument ReadInstrument(ObjectReader object) {
    static const char* const kWaves[] = {"sine", "triangle", "square", "saw", "noise"};
    Instrument in;
    in.wave = Choice(object, "wave", "wave", kWaves, Wave::Sine);
    in.pulseWidth = object.Number("pulseWidth", in.pulseWidth, 0.05, 0.95);
    // The whole distance in cents: 10 puts the two oscillators 0.05 semitones below and above the
    // note.
    in.detune = object.Number("detune", in.detune, 0, 100);
    if (auto e = object.Object("envelope")) in.envelope = ReadEnvelope(*e);
    if (auto f = object.Object("filter")) in.filter = ReadFilter(*f);
    if (auto s = object.Object("slide")) {
        in.slide.from = s->Number("from", 0, -48, 48);
        in.slide.to = s->Number("to", 0, -48, 48);
        // With a time of 0 the renderer ignores "from" and applies "to" at once, so {"to": 12}
        // alone plays the notes an octave up.
        in.slide.time = s->Number("time", 0, 0, kMaxSeconds);
        s->CheckNoOtherFields();
    }
    if (auto v = object.Object("vibrato")) {
        in.vibrato.rate = v->RequiredNumber("rate", 0.1, 20);
        in.vibrato.depth = v->RequiredNumber("depth", 0, 2);
        in.vibrato.delay = v->Number("delay", 0, 0, kMaxSeconds);
        v->CheckNoOtherFields();
    }
    if (auto fm = object.Object("fm")) {
        // Needs the wave read above. An instrument without "wave" passes, since it defaults to
        // sine.
        if (in.wave != Wave::Sine) throw FieldError(fm->Path(), "works on the sine wave only");
        in.fm.ratio = fm->RequiredNumber("ratio", 0.1, 16);
        in.fm.index = fm->RequiredNumber("index", 0, 20);
        in.fm.decay = fm->Number("decay", 0, 0, kMaxSeconds);
        fm->CheckNoOtherFields();
    }
    object.CheckNoOtherFields();
    return in;
}

Sequence ReadSequence(const json& value, const std::string& path) {
    if (!value.is_string()) throw FieldError(path, "must be a text of notes such as \"C5:1 r:1\"");
    // ParseSequence sees only the text, so the path of the field is put in front of its errors
    // here.
    try {
        return ParseSequence(value.get<std::string>());
    } catch (const SynthError& e) {
        throw FieldError(path, e.what());
    }
}

// "name", "name+5", "name-2", "name*4" or "name+5*2": a pattern, moved up or down by some
// semitones, played once or some times over.
Sequence PlayPatterns(const json& value, const std::string& path,
                      const std::map<std::string, Sequence>& patterns) {
    if (!value.is_array()) throw FieldError(path, "must be a list of pattern names");
    Sequence sequence;
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string itemPath = plat::Format("%s[%zu]", path.c_str(), i);
        if (!value[i].is_string()) throw FieldError(itemPath, "must be a pattern name");
        const std::string item = value[i].get<std::string>();
        // None of +, - and * can be part of a name, so the split is unambiguous: "bass-2*4" gives
        // "bass", "-2" and "*4". A pattern must be named with these characters to be playable. Two
        // digits at most keep std::stoi from overflowing.
        static const std::regex kItem(R"(([A-Za-z0-9_#]+)([+-][0-9]{1,2})?(\*[0-9]{1,2})?)");
        std::smatch parts;
        if (!std::regex_match(item, parts, kItem)) {
            throw FieldError(itemPath, "\"" + item + "\" is not a pattern name with an optional "
                                       "+N or -N (semitones) and *N (times)");
        }
        const std::string name = parts[1];
        const int semitones = parts[2].matched ? std::stoi(parts[2]) : 0;
        // substr drops the "*". A count of 0 is accepted and adds nothing.
        const int count = parts[3].matched ? std::stoi(parts[3].str().substr(1)) : 1;
        const auto pattern = patterns.find(name);
        if (pattern == patterns.end()) {
            throw FieldError(itemPath, "no pattern is named \"" + name + "\"");
        }
        for (int n = 0; n < count; ++n) sequence.Append(pattern->second, semitones);
    }
    return sequence;
}

Echo ReadEcho(ObjectReader object) {
    Echo e;
    // The minimum keeps AddEcho's delay line at some 220 samples or more; its index wraps by the
    // line's length, which must not be 0.
    e.time = object.RequiredNumber("time", 0.01, 2);
    // Below 1, so that the repeats die away: at 0.9 the tenth further one is down to about 0.35.
    e.feedback = object.Number("feedback", e.feedback, 0, 0.9);
    e.mix = object.RequiredNumber("mix", 0, 1);
    object.CheckNoOtherFields();
    return e;
}

}  // namespace

size_t ClipDescription::Frames() const {
    // Rounded, not cut off, so a product just under a whole number does not lose a frame. Counts
    // frames, not samples: 1.5 s of music is 33075 for one channel or two.
    return static_cast<size_t>(std::llround(length * SampleRate()));
}

ClipDescription ParseDescription(const std::string& name, const json& root) {
    static const char* const kKinds[] = {"effect", "music"};
    ObjectReader top(root, "");
    ClipDescription clip;
    clip.name = name;
    clip.kind = Choice(top, "kind", "kind", kKinds, ClipKind::Effect);
    // Even the shortest clip has frames: 44 for an effect, 22 for music.
    clip.length = top.RequiredNumber("length", 0.001, kMaxLength);
    clip.tempo = top.Number("tempo", clip.tempo, 20, 1200);
    clip.beatsPerBar = top.Integer("beatsPerBar", clip.beatsPerBar, 1, 16);
    clip.channels = top.Integer("channels", clip.channels, 1, 2);
    // Read as an int, hence the upper limit; being at least 0, it survives the casts unchanged.
    clip.seed =
        static_cast<uint32_t>(top.Integer("seed", static_cast<int>(clip.seed), 0, INT32_MAX));
    clip.loudness = top.Number("loudness", clip.loudness, -30, 0);
    const double clipBeats = clip.length / clip.SecondsPerBeat();
    if (clip.kind == ClipKind::Music) {
        // A loop of whole bars keeps the beat steady across the join.
        const double bars = clipBeats / clip.beatsPerBar;
        // The tolerance lets a length be written in rounded decimals. Four bars of 4 beats at 90
        // last 10.666667 s, which is off by about 1e-7 bars and passes; 10.6667 is off by about
        // 1e-5 and fails.
        if (std::abs(bars - std::round(bars)) > 1e-6) {
            throw FieldError("length", plat::Format("music must last whole bars, and %g s is "
                                                    "%g bars of %d beats at %g beats a minute",
                                                    clip.length, bars, clip.beatsPerBar,
                                                    clip.tempo));
        }
    }

    std::map<std::string, Instrument> instruments;
    if (const json* object = top.Find("instruments")) {
        // Rejects a value that is not an object and builds the paths. The keys are free names, so
        // CheckNoOtherFields is not called on it.
        const ObjectReader named(*object, "instruments");
        for (const auto& [key, value] : object->items()) {
            // Read even if no voice uses it, so its mistakes are still reported.
            instruments[key] = ReadInstrument(ObjectReader(value, named.PathOf(key)));
        }
    }
    std::map<std::string, Sequence> patterns;
    if (const json* object = top.Find("patterns")) {
        const ObjectReader named(*object, "patterns");
        for (const auto& [key, value] : object->items()) {
            patterns[key] = ReadSequence(value, named.PathOf(key));
        }
    }
    const json& voices = top.Required("voices");
    if (!voices.is_array() || voices.empty()) {
        throw FieldError("voices", "must be a list of voices");
    }
    for (size_t i = 0; i < voices.size(); ++i) {
        ObjectReader object(voices[i], plat::Format("voices[%zu]", i));
        Voice voice;
        const json& instrument = object.Required("instrument");
        // Anything but a string is taken as an inline instrument, and ObjectReader rejects it if
        // it is not an object.
        const std::string instrumentPath = object.PathOf("instrument");
        if (instrument.is_string()) {
            const std::string name = instrument.get<std::string>();
            const auto found = instruments.find(name);
            if (found == instruments.end()) {
                throw FieldError(instrumentPath, "no instrument is named \"" + name + "\"");
            }
            voice.instrument = found->second;
        } else {
            voice.instrument = ReadInstrument(ObjectReader(instrument, instrumentPath));
        }
        voice.gain = object.Number("gain", voice.gain, 0, 4);
        voice.pan = object.Number("pan", voice.pan, -1, 1);
        if (auto echo = object.Object("echo")) voice.echo = ReadEcho(*echo);
        const json* notes = object.Find("notes");
        const json* play = object.Find("play");
        // True when both are given or both are missing. Looking both up first also marks both as
        // known.
        if ((notes != nullptr) == (play != nullptr)) {
            throw FieldError(object.Path(), "needs either \"notes\" or \"play\"");
        }
        voice.sequence = notes ? ReadSequence(*notes, object.PathOf("notes"))
                               : PlayPatterns(*play, object.PathOf("play"), patterns);
        // A shorter sequence is fine. At 120 beats a minute a 2 s clip holds 4 beats, so 4.5 is
        // refused; the small allowance absorbs rounding.
        if (voice.sequence.beats > clipBeats + 1e-6) {
            throw FieldError(object.Path(), plat::Format("its notes last %g beats, longer than "
                                                         "the clip's %g",
                                                         voice.sequence.beats, clipBeats));
        }
        object.CheckNoOtherFields();
        clip.voices.push_back(std::move(voice));
    }
    // Last, once every lookup above has marked its key.
    top.CheckNoOtherFields();
    return clip;
}

ClipDescription LoadDescription(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SynthError(path + ": cannot be read");
    json root;
    try {
        root = json::parse(in);
    } catch (const json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        const std::string what = e.what();
        // The first "] " ends the prefix, and the text goes on two characters later; without one
        // the message is kept whole.
        const size_t prefix = what.find("] ");
        throw SynthError(path + ": not valid JSON: " +
                         (prefix == std::string::npos ? what : what.substr(prefix + 2)));
    }
    try {
        return ParseDescription(std::filesystem::path(path).stem().string(), root);
    } catch (const SynthError& e) {
        // Completes the message, as in "click.json: voices[0].gain: must be from 0 to 4, not 9".
        throw SynthError(path + ": " + e.what());
    }
}

}  // namespace synth

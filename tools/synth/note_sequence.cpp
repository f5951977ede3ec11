/*
 * Turns the text note language into events timed in beats, with pitches in Hz. ParseSequence
 * splits the text at white space and keeps a running length that gives each event its start.
 * ParseNumber and NoteFrequency return nothing for bad text, which ParseSequence turns into a
 * SynthError naming the step. Append joins parsed sequences using the same running length.
 */
#include "note_sequence.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/strfmt.h"
#include "synth_error.h"

namespace synth {
namespace {

constexpr double kMaxVelocity = 2;

// A whole decimal number such as "0.5" or "3", nothing more.
std::optional<double> ParseNumber(const std::string& text) {
    // Shuts out signs, exponents, "inf" and hex, which strtod would accept.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Catches misplaced points: strtod stops at the second one in "1.2.3" and converts nothing for
    // a lone ".".
    if (*end != '\0') return std::nullopt;
    return value;
}

double Transposed(double frequency, int semitones) {
    return frequency * std::exp2(semitones / 12.0);
}

}  // namespace

std::optional<double> NoteFrequency(const std::string& name) {
    // Counted up from C, because octave numbers change at C and not at A.
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
    // "A4" gives 12 * 5 + 9 = 69, so 440 Hz; "Cb4" gives 59, the same pitch as "B3".
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

void Sequence::Append(const Sequence& other, int semitones) {
    for (NoteEvent note : other.notes) {
        // The length grows only after the loop, so every copied note shifts by the same amount.
        note.beat += beats;
        for (double& f : note.frequencies) f = Transposed(f, semitones);
        notes.push_back(std::move(note));
    }
    beats += other.beats;
}

Sequence ParseSequence(const std::string& text) {
    Sequence sequence;
    std::istringstream steps(text);
    std::string step;
    for (int index = 1; steps >> step; ++index) {
        const auto fail = [&](const std::string& problem) {
            return SynthError(plat::Format("step %d \"%s\": %s", index, step.c_str(),
                                           problem.c_str()));
        };
        const size_t colon = step.find(':');
        if (colon == std::string::npos) throw fail("it needs \"<notes>:<beats>\"");
        const size_t at = step.find('@', colon);
        const std::string notes = step.substr(0, colon);
        const std::optional<double> beats =
            ParseNumber(step.substr(colon + 1, at == std::string::npos ? at : at - colon - 1));
        if (!beats || *beats <= 0) throw fail("the beats must be a number above 0");
        NoteEvent event{sequence.beats, *beats, {}, 1};
        if (at != std::string::npos) {
            const std::optional<double> velocity = ParseNumber(step.substr(at + 1));
            // No lower check is needed, since ParseNumber refuses a minus sign.
            if (!velocity || *velocity > kMaxVelocity) {
                throw fail(plat::Format("the velocity must be a number from 0 to %g",
                                        kMaxVelocity));
            }
            event.velocity = *velocity;
        }
        // Time moves on before the rest check, so a rest adds length but no event.
        sequence.beats += *beats;
        if (notes == "r") continue;
        std::istringstream chord(notes);
        for (std::string name; std::getline(chord, name, '+');) {
            const std::optional<double> frequency = NoteFrequency(name);
            if (!frequency) {
                throw fail("\"" + name +
                           "\" is not a note name (a letter A to G, an optional # or b, and an "
                           "octave 0 to 9) nor r for a rest");
            }
            event.frequencies.push_back(*frequency);
        }
        // Reached by a step such as ":1", where the loop finds no name at all.
        if (event.frequencies.empty()) throw fail("it names no note");
        sequence.notes.push_back(std::move(event));
    }
    return sequence;
}

}  // namespace synth

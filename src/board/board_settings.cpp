#include "board/board_settings.h"

#include <climits>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/core/strfmt.h"

namespace game {
namespace {

using nlohmann::json;

// Thrown while the file is read; Load turns it into the result's error line.
struct LoadError {
    std::string text;
};

struct IntField {
    const char* name;
    int min;
    int max;
    int BoardSettings::*member;
};

// Times and speeds must be above zero; a magnitude of zero means no shake.
struct FloatField {
    const char* name;
    bool zeroAllowed;
    float BoardSettings::*member;
};

const IntField kIntFields[] = {
    {"pieceKinds", 1, 10, &BoardSettings::pieceKinds},
    {"pieceValue", 0, INT_MAX, &BoardSettings::pieceValue},
    {"coinPieceRate", 0, INT_MAX, &BoardSettings::coinPieceRate},
    {"coinPieceCount", 0, INT_MAX, &BoardSettings::coinPieceCount},
};

const FloatField kFloatFields[] = {
    {"gravityCoolDown", false, &BoardSettings::gravityCoolDown},
    {"shakeDuration", false, &BoardSettings::shakeDuration},
    {"shakeMagnitude", true, &BoardSettings::shakeMagnitude},
    {"dampingSpeed", false, &BoardSettings::dampingSpeed},
    {"killedPieceSpeed", false, &BoardSettings::killedPieceSpeed},
    {"killedPieceGravity", false, &BoardSettings::killedPieceGravity},
};

// "from 1 to 10"; for a range open above, "at least 1", or "at most 2147483647" beyond int.
std::string RangeText(const IntField& field, int64_t n) {
    if (field.max != INT_MAX) return plat::Format("from %d to %d", field.min, field.max);
    return n > INT_MAX ? plat::Format("at most %d", INT_MAX) : plat::Format("at least %d", field.min);
}

json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError{path + ": cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        // The parser's own words (with the line and column of a syntax error), without its
        // "[json.exception...] " tag; a number too large for a double is caught here too.
        const std::string what = e.what();
        const size_t tagEnd = what.find("] ");
        throw LoadError{path + ": " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2))};
    }
}

// The file's one object. Every fault it reports names the file and the field.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw LoadError{where_ + ": field \"" + field + "\": " + problem};
    }

    const json& Required(const std::string& name) const {
        const auto it = object_.find(name);
        if (it == object_.end()) Fail(name, "missing");
        return *it;
    }

    // A field that is not known is most likely a typo of one that is.
    void RejectUnknown(const std::vector<std::string>& known) const {
        for (const auto& item : object_.items()) {
            bool isKnown = false;
            for (const std::string& name : known) isKnown = isKnown || item.key() == name;
            if (!isKnown) Fail(item.key(), "not a known field");
        }
    }

    int Int(const IntField& field) const {
        const json& value = Required(field.name);
        if (!value.is_number_integer()) Fail(field.name, "must be a whole number");
        // Any unsigned value beyond int is beyond every range; the rest fit in int64.
        const bool huge = value.is_number_unsigned() && value.get<uint64_t>() > INT_MAX;
        const int64_t n = huge ? int64_t{INT_MAX} + 1 : value.get<int64_t>();
        if (n < field.min || n > field.max) Fail(field.name, "must be " + RangeText(field, n) + ", not " + value.dump());
        return static_cast<int>(n);
    }

    float Float(const FloatField& field) const {
        const json& value = Required(field.name);
        if (!value.is_number()) Fail(field.name, "must be a number");
        const double d = value.get<double>();
        if (!(std::fabs(d) <= FLT_MAX)) Fail(field.name, "is too large");
        const float f = static_cast<float>(d);  // checked as the game will hold it
        if (f < 0 || (f == 0 && !field.zeroAllowed)) {
            const char* bound = field.zeroAllowed ? "at least 0" : "above 0";
            Fail(field.name, std::string("must be ") + bound + ", not " + value.dump());
        }
        return f;
    }

private:
    const json& object_;
    std::string where_;
};

BoardSettings ReadSettings(const std::string& path) {
    const json document = ReadJsonFile(path);
    if (!document.is_object()) throw LoadError{path + ": must be a JSON object of the board's values"};
    const ObjectReader reader(document, path);
    std::vector<std::string> known;
    for (const IntField& field : kIntFields) known.push_back(field.name);
    for (const FloatField& field : kFloatFields) known.push_back(field.name);
    reader.RejectUnknown(known);

    BoardSettings settings;
    for (const IntField& field : kIntFields) settings.*field.member = reader.Int(field);
    for (const FloatField& field : kFloatFields) settings.*field.member = reader.Float(field);
    // A kind is drawn as (0..99) / (100 / kinds) + 1: each kind has the same chance only then.
    if (100 % settings.pieceKinds != 0) {
        const std::string problem = plat::Format("must divide 100 (1, 2, 4, 5 or 10), not %d", settings.pieceKinds);
        reader.Fail("pieceKinds", problem);
    }
    return settings;
}

}  // namespace

BoardSettings::LoadResult BoardSettings::Load(const std::string& path) {
    LoadResult result;
    try {
        result.settings = ReadSettings(path);
    } catch (const LoadError& e) {
        result.error = e.text;
    }
    return result;
}

}  // namespace game

/*
 * Turns a JSON file on disk into a parsed document and hands out its fields one at a time, each
 * checked before it becomes a C++ value. ReadContentFile comes first; a ContentReader is then laid
 * over one object of the document. Its Read methods go through Required, so a missing field is
 * reported before its type is looked at. Faults leave as a thrown ContentError, so a caller gets a
 * checked value or none.
 */
#include "records/content_reader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/strfmt.h"

namespace game {
namespace {

using nlohmann::json;

// "from 1 to 10"; for a range open above, "at least 1", or "at most 2147483647" beyond int.
std::string RangeText(const IntField& field, int64_t n) {
    // With a range of 0 to INT_MAX, -1 gives "at least 0" and 3000000000 gives "at most
    // 2147483647", so the message names the end that was crossed.
    if (field.max != INT_MAX) return plat::Format("from %d to %d", field.min, field.max);
    return n > INT_MAX ? plat::Format("at most %d", INT_MAX) : plat::Format("at least %d", field.min);
}

}  // namespace

json ReadContentFile(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw filesystem_error, which CatchContentError would let
    // through; a path that does not exist comes back as a status that exists() answers with false.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) throw ContentError{path + ": cannot be opened"};
    // A named pipe would be waited on forever.
    if (!std::filesystem::is_regular_file(status)) throw ContentError{path + ": is not a regular file"};
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // A failed file_size returns the largest uintmax_t, so ec is tested first to keep that from
    // being reported as a size. A file of exactly 1048576 bytes still passes.
    if (!ec && size > static_cast<uintmax_t>(kMaxContentFileBytes)) {
        throw ContentError{plat::Format("%s: is %ju bytes, more than the %lld a content file may hold", path.c_str(),
                                        size, kMaxContentFileBytes)};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError{path + ": cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // An empty file arrives here as an empty string, which the parser refuses as a syntax
        // error.
        return json::parse(text.str());
    } catch (const json::exception& e) {
        // The parser's own words (with the line and column of a syntax error), without its
        // "[json.exception...] " tag; a number too large for a double is caught here too.
        const std::string what = e.what();
        // The tag opens the message, so the first "] " is the one that closes it; a later one,
        // perhaps quoted from the file, stays in the text.
        const size_t tagEnd = what.find("] ");
        throw ContentError{path + ": " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2))};
    }
}

ContentReader::ContentReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

void ContentReader::Fail(const std::string& field, const std::string& problem) const {
    // Since this never returns, callers go on without an else: Required dereferences its iterator
    // right after the check.
    throw ContentError{where_ + ": field \"" + field + "\": " + problem};
}

const json& ContentReader::Required(const std::string& name) const {
    // A field given as null counts as present; it is the type check of the calling Read method
    // that turns it down.
    const auto it = object_.find(name);
    if (it == object_.end()) Fail(name, "missing");
    return *it;
}

void ContentReader::RejectUnknown(const std::vector<std::string>& known) const {
    for (const auto& item : object_.items()) {
        bool isKnown = false;
        for (const std::string& name : known) isKnown = isKnown || item.key() == name;
        if (!isKnown) Fail(item.key(), "not a known field");
    }
}

int ContentReader::ReadInt(const IntField& field) const {
    const json& value = Required(field.name);
    // True for signed and unsigned values alike, while 3.0 is parsed as a floating-point number
    // and refused.
    if (!value.is_number_integer()) Fail(field.name, "must be a whole number");
    // Any unsigned value beyond int is beyond every range; the rest fit in int64.
    const bool huge = value.is_number_unsigned() && value.get<uint64_t>() > INT_MAX;
    // 2^63 would turn negative as an int64 and be called too low. Replaced by 2147483648 it lies
    // above any int maximum, and the message still shows the authored number through dump().
    const int64_t n = huge ? int64_t{INT_MAX} + 1 : value.get<int64_t>();
    if (n < field.min || n > field.max) Fail(field.name, "must be " + RangeText(field, n) + ", not " + value.dump());
    return static_cast<int>(n);
}

float ContentReader::ReadFloat(const FloatField& field) const {
    const json& value = Required(field.name);
    if (!value.is_number()) Fail(field.name, "must be a number");
    const double d = value.get<double>();
    // Beyond float it is beyond every range (and may not be converted).
    const bool fits = std::fabs(d) <= FLT_MAX;
    // The range is checked on the rounded float because that is what gets returned. With a minimum
    // of 0.1f, about 0.1000000015, an authored 0.1 would fall short as a double but is equal as a
    // float. The 0.0f never gets out, as !fits fails the field first.
    const float f = fits ? static_cast<float>(d) : 0.0f;
    if (!fits || f < field.min || f > field.max) {
        Fail(field.name, plat::Format("must be from %g to %g, not %s", static_cast<double>(field.min),
                                      static_cast<double>(field.max), value.dump().c_str()));
    }
    return f;
}

std::string ContentReader::ReadText(const char* name) const {
    const json& value = Required(name);
    if (!value.is_string()) Fail(name, "must be a text");
    return value.get<std::string>();
}

bool ContentReader::ReadBool(const char* name) const {
    const json& value = Required(name);
    if (!value.is_boolean()) Fail(name, "must be true or false");
    return value.get<bool>();
}

std::string ContentReader::ReadNonEmptyText(const char* name) const {
    std::string text = ReadText(name);
    if (text.empty()) Fail(name, "must not be empty");
    return text;
}

std::string ContentReader::ReadPicture(const char* name,
                                       const std::function<bool(const std::string&)>& hasPicture) const {
    std::string picture = ReadNonEmptyText(name);
    // An empty name has failed by now, so hasPicture is not asked about one. It must hold a
    // callable: an empty std::function throws bad_function_call, which CatchContentError does not
    // catch.
    if (!hasPicture(picture)) Fail(name, "no picture \"" + picture + "\" in the art");
    return picture;
}

}  // namespace game

#pragma once
// Reading the game's JSON content files: the file itself, and the fields of one object of it,
// each checked against what the game can use. A fault ends the reading with one line naming the
// file, the entry and the field; the loader turns it into its result's error.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

// Thrown by everything below; CatchContentError hands back its line.
struct ContentError {
    std::string text;
};

// A whole-number field and the values it may take; a max of INT_MAX leaves it open above.
struct IntField {
    const char* name;
    int min;
    int max;
};

// A number held as a float and the values it may take, both ends included.
struct FloatField {
    const char* name;
    float min;
    float max;
};

// No content file of the game comes near this; a bigger one is refused before it is parsed, which
// would take seconds and gigabytes for a file of deeply nested brackets.
constexpr long long kMaxContentFileBytes = 1 << 20;

// The parsed file. Faults: "<path>: cannot be opened", "<path>: is not a regular file", "<path>: is
// N bytes, more than ...", or "<path>: " and the parser's own words (e.g. "parse error at line L,
// column C: ...").
nlohmann::json ReadContentFile(const std::string& path);

// One JSON object of a content file. Every fault it reports starts with `where`: the file, and
// the entry when the object is one (e.g. "levels.json: level 1-3").
class ContentReader {
public:
    // `object` must be a JSON object and outlive the reader.
    ContentReader(const nlohmann::json& object, std::string where);

    // Throws "<where>: field "<field>": <problem>".
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    // The field's value, or the fault "missing".
    const nlohmann::json& Required(const std::string& name) const;
    // A field that is not known is most likely a typo of one that is.
    void RejectUnknown(const std::vector<std::string>& known) const;

    int ReadInt(const IntField& field) const;
    // Checked as the game will hold it: a double too small for a float is zero.
    float ReadFloat(const FloatField& field) const;
    std::string ReadText(const char* name) const;
    // true or false; a number is no flag.
    bool ReadBool(const char* name) const;
    // A text that must say something: the fault "must not be empty" otherwise.
    std::string ReadNonEmptyText(const char* name) const;
    // The name of a picture of the art, which `hasPicture` must know.
    std::string ReadPicture(const char* name, const std::function<bool(const std::string&)>& hasPicture) const;

private:
    const nlohmann::json& object_;
    std::string where_;
};

// Runs a loader's reading: "" when it read to the end, else the line of the fault it threw.
template <typename Read>
std::string CatchContentError(Read&& read) {
    try {
        read();
        return "";
    } catch (const ContentError& e) {
        return e.text;
    }
}

}  // namespace game

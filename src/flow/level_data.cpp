/*
 * Reads the level file into a catalog of LevelData, or into one error line that names the first
 * fault found. Load calls ReadLevels, which parses the whole file and then takes its entries in
 * order; ReadLevel checks each one through an ObjectReader and passes the values to
 * LevelData::Make, which derives the rest. A fault in these checks throws LoadError, so nothing
 * after it is read and no partial catalog comes out.
 */
#include "flow/level_data.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/strfmt.h"

namespace game {
namespace {

using nlohmann::json;

// Thrown while the file is read; Load turns it into the result's error line.
struct LoadError {
    std::string text;
};

// A whole-number field and the range it must lie in, both ends included.
struct IntField {
    const char* name;
    int min;
    int max;
};

constexpr IntField kChapter{"chapter", 1, 10};
constexpr IntField kLevel{"level", 1, 8};
// INT_MAX as the upper end marks a range as open above, which RangeText tests for to pick its
// wording.
constexpr IntField kTurns{"turns", 1, INT_MAX};
constexpr IntField kStar3{"star3", 1, INT_MAX};
constexpr const char* kLayout = "layout";

// "from 1 to 10"; for a range open above, "at least 1", or "at most 2147483647" beyond int.
std::string RangeText(const IntField& field, int64_t n) {
    // With a closed range n plays no part: chapter 0 and chapter 11 get the same text. With an
    // open one it picks the end that was passed: turns 0 gets "at least 1".
    if (field.max != INT_MAX) return plat::Format("from %d to %d", field.min, field.max);
    return n > INT_MAX ? plat::Format("at most %d", INT_MAX) : plat::Format("at least %d", field.min);
}

// An empty file needs no test of its own: its empty text is a syntax error to the parser and so
// ends in a LoadError as well.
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
        // Only the first "] " ends the tag; the + 2 below skips these two characters, and a
        // message without a tag is kept whole.
        const size_t tagEnd = what.find("] ");
        throw LoadError{path + ": " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2))};
    }
}

// One JSON object of the file. Every fault it reports starts with `where`: the file, and the
// level when the object is one.
class ObjectReader {
public:
    // Keeps a reference to the object, not a copy, so the parsed document must stay alive as long
    // as the reader.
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
        // Names must match exactly, case included: "Turns" is refused where "turns" is known.
        for (const auto& item : object_.items()) {
            bool isKnown = false;
            for (const std::string& name : known) isKnown = isKnown || item.key() == name;
            if (!isKnown) Fail(item.key(), "not a known field");
        }
    }

    int Int(const IntField& field) const {
        const json& value = Required(field.name);
        // 3.0 is refused too, as the parser keeps it as floating point.
        if (!value.is_number_integer()) Fail(field.name, "must be a whole number");
        // Any unsigned value beyond int is beyond every range; the rest fit in int64.
        const bool huge = value.is_number_unsigned() && value.get<uint64_t>() > INT_MAX;
        // Using 2147483648 for any larger value keeps n within int64 and still above each field's
        // max; the message prints the file's own number through dump().
        const int64_t n = huge ? int64_t{INT_MAX} + 1 : value.get<int64_t>();
        if (n < field.min || n > field.max) Fail(field.name, "must be " + RangeText(field, n) + ", not " + value.dump());
        return static_cast<int>(n);
    }

    // 12 texts of 8 characters, '#' blocked and '.' open.
    std::vector<std::string> Layout(const char* name) const {
        const json& value = Required(name);
        if (!value.is_array()) Fail(name, plat::Format("must be a list of %d texts", ArrayLayout::kRows));
        if (value.size() != ArrayLayout::kRows) {
            Fail(name, plat::Format("has %zu rows, needs %d", value.size(), ArrayLayout::kRows));
        }
        std::vector<std::string> lines;
        for (size_t y = 0; y < value.size(); ++y) {
            // The type is tested before the text is taken: get_ref on anything but a string throws
            // the json library's own exception, which Load does not catch.
            if (!value[y].is_string()) Fail(name, plat::Format("row %zu must be a text", y));
            const std::string& line = value[y].get_ref<const std::string&>();
            if (line.size() != ArrayLayout::kColumns) {
                Fail(name, plat::Format("row %zu has %zu characters, needs %d", y, line.size(),
                                        ArrayLayout::kColumns));
            }
            // Stops at the first wrong character; rows and columns in the messages count from 0.
            for (size_t x = 0; x < line.size(); ++x) {
                if (line[x] != ArrayLayout::kBlocked && line[x] != ArrayLayout::kOpen) {
                    Fail(name, plat::Format("row %zu column %zu has '%c', needs '%c' or '%c'", y, x, line[x],
                                            ArrayLayout::kBlocked, ArrayLayout::kOpen));
                }
            }
            lines.push_back(line);
        }
        return lines;
    }

private:
    const json& object_;
    std::string where_;
};

// A level is named by its identifier once its chapter and number are read, by its index before.
LevelData ReadLevel(const json& entry, const std::string& path, size_t index) {
    const std::string atIndex = plat::Format("%s: level at index %zu", path.c_str(), index);
    if (!entry.is_object()) throw LoadError{atIndex + ": must be a JSON object"};
    const ObjectReader indexed(entry, atIndex);
    const int chapter = indexed.Int(kChapter);
    const int level = indexed.Int(kLevel);
    const ObjectReader named(entry, path + ": level " + LevelData::LevelId(chapter, level));
    // Done before the remaining fields are read, so that "turn" written for "turns" is reported as
    // an unknown field rather than as "turns" missing.
    named.RejectUnknown({kChapter.name, kLevel.name, kTurns.name, kStar3.name, kLayout});
    const int turns = named.Int(kTurns);
    const int star3 = named.Int(kStar3);
    return LevelData::Make(chapter, level, turns, star3, ArrayLayout::FromStrings(named.Layout(kLayout)));
}

std::vector<LevelData> ReadLevels(const std::string& path) {
    const json document = ReadJsonFile(path);
    if (!document.is_object()) throw LoadError{path + ": must be a JSON object with the field \"levels\""};
    const ObjectReader top(document, path);
    top.RejectUnknown({"levels"});
    const json& list = top.Required("levels");
    if (!list.is_array()) top.Fail("levels", "must be a list of levels");
    if (list.empty()) top.Fail("levels", "has no levels");
    std::vector<LevelData> levels;
    for (size_t i = 0; i < list.size(); ++i) {
        LevelData data = ReadLevel(list[i], path, i);
        // Each earlier entry was kept, or the load would have ended, so an index in levels is also
        // the index in the file. With 10 chapters of 8 levels, at most 80 entries can pass before
        // an identifier repeats.
        for (size_t earlier = 0; earlier < levels.size(); ++earlier) {
            if (levels[earlier].levelID == data.levelID) {
                throw LoadError{plat::Format(
                    "%s: level %s: fields \"chapter\" and \"level\": same as the level at index %zu", path.c_str(),
                    data.levelID.c_str(), earlier)};
            }
        }
        levels.push_back(std::move(data));
    }
    return levels;
}

}  // namespace

// Checks nothing: the ranges are tested by ReadLevel. Identifier, number and the two lower star
// values are derived here, so that they agree with chapter, level and star3.
LevelData LevelData::Make(int chapter, int level, int turns, int star3, ArrayLayout layout) {
    LevelData data;
    data.chapter = chapter;
    data.level = level;
    data.levelID = LevelId(chapter, level);
    data.levelNumber = LevelNumber(chapter, level);
    data.turns = turns;
    data.star3 = star3;
    data.star2 = Star2(star3);
    data.star1 = Star1(star3);
    data.boardLayout = std::move(layout);
    return data;
}

std::string LevelData::LevelId(int chapter, int level) {
    return std::to_string(chapter) + "-" + std::to_string(level);
}

// Puts the level's digits after the chapter's: 3 and 7 give 3 * 10 + 7 = 37, while 3 and 12 would
// raise the shift to 100 and give 312. Levels read from the file end at 8, so for them the shift
// stays 10.
int LevelData::LevelNumber(int chapter, int level) {
    int shift = 10;
    while (shift <= level) shift *= 10;
    return chapter * shift + level;
}

// The cast drops the fraction: 1234 gives 987.2 and so 987, and 1 gives 0.
int LevelData::Star2(int star3) {
    const float product = static_cast<float>(star3) * 0.8f;
    return static_cast<int>(product);
}

// Cut the same way as Star2: 1234 gives 740.4 and so 740.
int LevelData::Star1(int star3) {
    const float product = static_cast<float>(star3) * 0.6f;
    return static_cast<int>(product);
}

LevelCatalog::LoadResult LevelCatalog::Load(const std::string& path) {
    LoadResult result;
    try {
        // Assigned only once ReadLevels has returned the full list; after a fault the catalog is
        // left as it was constructed.
        result.catalog.levels_ = ReadLevels(path);
    } catch (const LoadError& e) {
        result.error = e.text;
    }
    return result;
}

// The pointer leads into levels_ and holds only while that vector is unchanged; an unknown
// identifier gives null.
const LevelData* LevelCatalog::Find(const std::string& levelID) const {
    for (const LevelData& data : levels_) {
        if (data.levelID == levelID) return &data;
    }
    return nullptr;
}

// Keeps the order of the file and does not sort by level; a chapter without levels gives an empty
// list. The pointers are bound to levels_ as in Find.
std::vector<const LevelData*> LevelCatalog::Chapter(int chapter) const {
    std::vector<const LevelData*> found;
    for (const LevelData& data : levels_) {
        if (data.chapter == chapter) found.push_back(&data);
    }
    return found;
}

}  // namespace game

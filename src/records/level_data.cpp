/*
 * Reads the list of levels, checks each entry and works out the values that are not authored:
 * identifier, level number and the lower star scores. ReadLevels walks the list, ReadLevel checks
 * one entry with its layout, and LevelData::Make derives the rest. The catalog keeps the order of
 * the file. Find and Chapter hand out pointers into its vector, which are good only until the
 * catalog is destroyed or assigned over.
 */
#include "records/level_data.h"

#include <nlohmann/json.hpp>

#include "records/content_reader.h"
#include "platform/core/strfmt.h"

namespace game {
namespace {

using nlohmann::json;

constexpr IntField kChapter{"chapter", 1, 10};
constexpr IntField kLevel{"level", 1, 8};
// Three digits fit the turn counter; a three-star score beyond reach of any level is a typo.
constexpr IntField kTurns{"turns", 1, LevelData::kMaxTurns};
// A float holds every whole number up to 16777216 exactly, so within this range Star2 and Star1
// start from the exact score.
constexpr IntField kStar3{"star3", 1, 10'000'000};
constexpr const char* kLayout = "layout";

// 12 texts of 8 characters, '#' blocked and '.' open.
std::vector<std::string> ReadLayout(const ContentReader& reader, const char* name) {
    const json& value = reader.Required(name);
    if (!value.is_array()) reader.Fail(name, plat::Format("must be a list of %d texts", ArrayLayout::kRows));
    if (value.size() != ArrayLayout::kRows) {
        reader.Fail(name, plat::Format("has %zu rows, needs %d", value.size(), ArrayLayout::kRows));
    }
    std::vector<std::string> lines;
    for (size_t y = 0; y < value.size(); ++y) {
        if (!value[y].is_string()) reader.Fail(name, plat::Format("row %zu must be a text", y));
        // The type test above has to come first: get_ref throws the library's own exception on
        // another type, and CatchContentError catches only ContentError.
        const std::string& line = value[y].get_ref<const std::string&>();
        if (line.size() != ArrayLayout::kColumns) {
            reader.Fail(name, plat::Format("row %zu has %zu characters, needs %d", y, line.size(),
                                           ArrayLayout::kColumns));
        }
        for (size_t x = 0; x < line.size(); ++x) {
            if (line[x] != ArrayLayout::kBlocked && line[x] != ArrayLayout::kOpen) {
                reader.Fail(name, plat::Format("row %zu column %zu has '%c', needs '%c' or '%c'", y, x, line[x],
                                               ArrayLayout::kBlocked, ArrayLayout::kOpen));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// A layout the board can be played on.
ArrayLayout ReadPlayableLayout(const ContentReader& reader, const char* name) {
    // The rows are already checked for count, width and characters, so what remains is whether the
    // board can be played. TooFewOpenCells answers with the text of the problem, or an empty
    // string when there is none.
    ArrayLayout layout = ArrayLayout::FromStrings(ReadLayout(reader, name));
    const std::string tooFew = layout.TooFewOpenCells();
    if (!tooFew.empty()) reader.Fail(name, tooFew);
    if (!layout.HasRoomForAMove()) {
        reader.Fail(name, "has no room for a move: no three open cells in a line with a fourth beside one of them");
    }
    return layout;
}

// A level is named by its identifier once its chapter and number are read, by its index before.
LevelData ReadLevel(const json& entry, const std::string& path, size_t index) {
    const std::string atIndex = plat::Format("%s: level at index %zu", path.c_str(), index);
    if (!entry.is_object()) throw ContentError{atIndex + ": must be a JSON object"};
    // This reader serves only until the identifier is known. A missing "chapter" is reported by
    // index, a missing "turns" in level 2-3 as "<path>: level 2-3".
    const ContentReader indexed(entry, atIndex);
    const int chapter = indexed.ReadInt(kChapter);
    const int level = indexed.ReadInt(kLevel);
    const ContentReader named(entry, path + ": level " + LevelData::LevelId(chapter, level));
    // Comes after chapter and level are read, so an unknown field is reported under the level's
    // identifier. A misspelt "chapter" has by then already failed as missing.
    named.RejectUnknown({kChapter.name, kLevel.name, kTurns.name, kStar3.name, kLayout});
    const int turns = named.ReadInt(kTurns);
    const int star3 = named.ReadInt(kStar3);
    return LevelData::Make(chapter, level, turns, star3, ReadPlayableLayout(named, kLayout));
}

std::vector<LevelData> ReadLevels(const std::string& path) {
    const json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object with the field \"levels\""};
    const ContentReader top(document, path);
    top.RejectUnknown({"levels"});
    const json& list = top.Required("levels");
    if (!list.is_array()) top.Fail("levels", "must be a list of levels");
    if (list.empty()) top.Fail("levels", "has no levels");
    std::vector<LevelData> levels;
    for (size_t i = 0; i < list.size(); ++i) {
        LevelData data = ReadLevel(list[i], path, i);
        // Identifiers must be unique, since Find returns the first match. Order and gaps are not
        // checked, so levels may stand in any order in the file.
        for (size_t earlier = 0; earlier < levels.size(); ++earlier) {
            if (levels[earlier].levelID == data.levelID) {
                // Thrown directly because two fields are at fault together and Fail names just
                // one.
                throw ContentError{plat::Format(
                    "%s: level %s: fields \"chapter\" and \"level\": same as the level at index %zu", path.c_str(),
                    data.levelID.c_str(), earlier)};
            }
        }
        levels.push_back(std::move(data));
    }
    return levels;
}

}  // namespace

// Checks no ranges itself; ReadLevel has done so for levels from the file, and any other caller
// must pass sensible values.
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

int LevelData::LevelNumber(int chapter, int level) {
    // The shift grows to leave room for all the level's digits: chapter 2, level 3 gives 2 x 10 +
    // 3 = 23, while level 10 of chapter 1 would give 1 x 100 + 10 = 110. With levels 1 to 8 it
    // stays 10, so chapter 10 runs from 101 to 108.
    int shift = 10;
    while (shift <= level) shift *= 10;
    return chapter * shift + level;
}

int LevelData::Star2(int star3) {
    // For a star3 of 1234 the product is about 987.2 and the result 987; a star3 of 1 gives 0.
    const float product = static_cast<float>(star3) * 0.8f;
    return static_cast<int>(product);
}

int LevelData::Star1(int star3) {
    // For a star3 of 1234 this is about 740.4, cut to 740. The factor is below Star2's, so for a
    // positive star3 the result is never above Star2's.
    const float product = static_cast<float>(star3) * 0.6f;
    return static_cast<int>(product);
}

std::string LevelData::LeaderboardKey(int levelNumber, const std::string& levelID) {
    // Level 8-8 has number 88 and keeps its own key. Chapter 9 has the numbers 91 to 98 and
    // chapter 10 the numbers 101 to 108, so each falls wholly on one side of 100. A change to
    // LevelNumber would move these limits.
    if (levelNumber < 89) return levelID;
    return levelNumber <= 100 ? "9" : "10";
}

LevelCatalog::LoadResult LevelCatalog::Load(const std::string& path) {
    LoadResult result;
    // The list is assigned only once ReadLevels has returned, so a fault in a late level does not
    // leave the earlier ones behind.
    result.error = CatchContentError([&] { result.catalog.levels_ = ReadLevels(path); });
    return result;
}

const LevelData* LevelCatalog::Find(const std::string& levelID) const {
    for (const LevelData& data : levels_) {
        // ReadLevels has refused repeated identifiers, so the first match is the only one; callers
        // must be ready for a null pointer when there is none.
        if (data.levelID == levelID) return &data;
    }
    return nullptr;
}

std::vector<const LevelData*> LevelCatalog::Chapter(int chapter) const {
    std::vector<const LevelData*> found;
    for (const LevelData& data : levels_) {
        // Compares the number and not the identifier's text, so chapter 1 does not pick up chapter
        // 10. A chapter without levels gives an empty list.
        if (data.chapter == chapter) found.push_back(&data);
    }
    return found;
}

}  // namespace game

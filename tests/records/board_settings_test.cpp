// The board's authored values: the game's own file holds them, every field must be given, and a
// wrong value is refused with one line naming the file and the field.
#include "records/board_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

TEST(BoardSettingsTest, TheGamesOwnFileHoldsTheBoardsValues) {
    // The second argument is the number of piece kinds that have pictures; a larger pieceKinds in
    // the file would be refused.
    const BoardSettings::LoadResult result = BoardSettings::Load(std::string(CATNIP_CONTENT_DIR) + "/board.json", 5);
    ASSERT_TRUE(result.ok()) << result.error;
    const BoardSettings& s = result.settings;
    EXPECT_EQ(s.pieceKinds, 5);
    // The float comparison allows a few units in the last place, so turning the file's decimal
    // text into a float does not matter.
    EXPECT_FLOAT_EQ(s.gravityCoolDown, 0.15f);
    EXPECT_FLOAT_EQ(s.shakeDuration, 0.3f);
    EXPECT_FLOAT_EQ(s.shakeMagnitude, 6.0f);
    EXPECT_FLOAT_EQ(s.dampingSpeed, 1.0f);
    EXPECT_EQ(s.pieceValue, 10);
    EXPECT_EQ(s.coinPieceRate, 50);
    EXPECT_EQ(s.coinPieceCount, 25);
    EXPECT_FLOAT_EQ(s.killedPieceSpeed, 16.0f);
    EXPECT_FLOAT_EQ(s.killedPieceGravity, 32.0f);
}

// Writes a board file and loads it back. LoadText takes any text, LoadWith takes the valid
// document with one field changed, and both go through the same path, which the expected messages
// begin with.
class BoardFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("catnip-board-" + std::to_string(::getpid()) + "-" + test);
        // Clears what a killed run with the same process id may have left, so that the directory
        // starts empty.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "board.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // As the game's art stands: pictures for five kinds of pieces.
    static constexpr int kKindsWithPictures = 5;

    // Each call replaces the whole file, so a test can load many texts in turn. The stream closes
    // at the end of its statement, before Load reads the file.
    BoardSettings::LoadResult LoadText(const std::string& text, int kindsWithPictures = kKindsWithPictures) {
        std::ofstream(path_, std::ios::binary) << text;
        return BoardSettings::Load(path_, kindsWithPictures);
    }
    // Starts from a fresh valid document every time, so a refusal can only come from the one field
    // given. A field that is already there is replaced, not doubled.
    BoardSettings::LoadResult LoadWith(const char* field, const json& value,
                                       int kindsWithPictures = kKindsWithPictures) {
        json document = Valid();
        document[field] = value;
        return LoadText(document.dump(), kindsWithPictures);
    }

    // Values unlike the game's own, so that each field is seen to land in its own member.
    static json Valid() {
        // The ten values also differ from one another, so two members swapped in the loader would
        // be noticed. dampingSpeed and killedPieceGravity are written as whole numbers, which a
        // field read as a float must take as well.
        return {{"pieceKinds", 4},        {"gravityCoolDown", 0.2},  {"shakeDuration", 0.5},
                {"shakeMagnitude", 3.5},  {"dampingSpeed", 2},        {"pieceValue", 7},
                {"coinPieceRate", 40},    {"coinPieceCount", 12},     {"killedPieceSpeed", 18.5},
                {"killedPieceGravity", 30}};
    }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(BoardFileTest, EveryFieldLandsInItsMember) {
    const BoardSettings::LoadResult result = LoadText(Valid().dump());
    ASSERT_TRUE(result.ok()) << result.error;
    const BoardSettings& s = result.settings;
    EXPECT_EQ(s.pieceKinds, 4);
    EXPECT_FLOAT_EQ(s.gravityCoolDown, 0.2f);
    EXPECT_FLOAT_EQ(s.shakeDuration, 0.5f);
    EXPECT_FLOAT_EQ(s.shakeMagnitude, 3.5f);
    EXPECT_FLOAT_EQ(s.dampingSpeed, 2.0f);
    EXPECT_EQ(s.pieceValue, 7);
    EXPECT_EQ(s.coinPieceRate, 40);
    EXPECT_EQ(s.coinPieceCount, 12);
    EXPECT_FLOAT_EQ(s.killedPieceSpeed, 18.5f);
    EXPECT_FLOAT_EQ(s.killedPieceGravity, 30.0f);
}

TEST_F(BoardFileTest, EdgeValuesThatTheBoardCanUseAreTaken) {
    struct Case {
        const char* field;
        json value;
    };
    // Both ends of each range belong to it. For pieceKinds the smallest usable value is 4,
    // although the range starts at 3, because 3 does not divide 100; the largest is 5 here because
    // only five kinds have pictures.
    const Case cases[] = {
        {"pieceKinds", 4},         {"pieceKinds", 5},          {"pieceValue", 0},          {"pieceValue", 1000},
        {"coinPieceRate", 0},      {"coinPieceRate", 1000},    {"coinPieceCount", 0},      {"coinPieceCount", 1000},
        {"gravityCoolDown", 0.01}, {"gravityCoolDown", 1},     {"shakeDuration", 0.01},    {"shakeDuration", 2},
        {"shakeMagnitude", 0},     {"shakeMagnitude", 32},     {"dampingSpeed", 0.1},      {"dampingSpeed", 100},
        {"killedPieceSpeed", 1},   {"killedPieceSpeed", 100},  {"killedPieceGravity", 1},  {"killedPieceGravity", 1000},
    };
    for (const Case& c : cases) {
        const BoardSettings::LoadResult result = LoadWith(c.field, c.value);
        EXPECT_TRUE(result.ok()) << c.field << " " << c.value.dump() << ": " << result.error;
    }
    // The same 10 is refused in the test of wrong values, where only five kinds have pictures: the
    // upper limit follows the art.
    EXPECT_TRUE(LoadWith("pieceKinds", 10, 10).ok()) << "ten kinds, given the art for them";
}

TEST_F(BoardFileTest, EveryFieldMustBeGiven) {
    const json valid = Valid();
    for (const auto& item : valid.items()) {
        // The field is erased from a copy, because erasing from the document being walked would
        // invalidate the iterator. The other nine fields stay valid, so the missing one is the
        // only fault.
        json document = valid;
        document.erase(item.key());
        const BoardSettings::LoadResult result = LoadText(document.dump());
        EXPECT_EQ(result.error, path_ + ": field \"" + item.key() + "\": missing");
    }
}

// The checks on pieceKinds come in a fixed order: the range, then dividing 100, then the pictures.
// 20 divides 100 but fails the range first, 7 is in range but does not divide 100, and 10 passes
// both and fails only for want of pictures.
TEST_F(BoardFileTest, AWrongValueIsNamedWithWhatItNeeds) {
    struct Case {
        const char* field;
        json value;
        const char* problem;
    };
    // Bounds that keep the board playable: below three kinds there is no move or no rest, and a
    // piece's value past 1000 would let a level's score outgrow the score's type.
    const Case cases[] = {
        {"pieceKinds", 2, "must be from 3 to 10, not 2"},
        {"pieceKinds", 1, "must be from 3 to 10, not 1"},
        {"pieceKinds", 3, "must divide 100 (4, 5 or 10), not 3"},
        {"pieceKinds", 7, "must divide 100 (4, 5 or 10), not 7"},
        {"pieceKinds", 10, "must be at most 5: the art has pictures for 5 kinds, not 10"},
        {"pieceKinds", 20, "must be from 3 to 10, not 20"},
        {"pieceKinds", 5.0, "must be a whole number"},
        {"pieceKinds", "5", "must be a whole number"},
        {"pieceValue", -1, "must be from 0 to 1000, not -1"},
        {"pieceValue", 1001, "must be from 0 to 1000, not 1001"},
        {"pieceValue", 2147483647, "must be from 0 to 1000, not 2147483647"},
        {"coinPieceRate", 4000000000u, "must be from 0 to 1000, not 4000000000"},
        {"coinPieceCount", 1001, "must be from 0 to 1000, not 1001"},
        {"coinPieceCount", 2.5, "must be a whole number"},
        {"gravityCoolDown", 0, "must be from 0.01 to 1, not 0"},
        {"gravityCoolDown", -0.15, "must be from 0.01 to 1, not -0.15"},
        {"gravityCoolDown", 1e-50, "must be from 0.01 to 1, not 1e-50"},
        {"gravityCoolDown", 1e6, "must be from 0.01 to 1, not 1000000.0"},
        {"gravityCoolDown", "0.15", "must be a number"},
        {"shakeDuration", 2.5, "must be from 0.01 to 2, not 2.5"},
        {"shakeDuration", false, "must be a number"},
        {"shakeDuration", json::array({0.3}), "must be a number"},
        {"shakeMagnitude", -6, "must be from 0 to 32, not -6"},
        {"shakeMagnitude", 33, "must be from 0 to 32, not 33"},
        {"dampingSpeed", 0.0, "must be from 0.1 to 100, not 0.0"},
        {"dampingSpeed", 0.01, "must be from 0.1 to 100, not 0.01"},
        {"killedPieceSpeed", nullptr, "must be a number"},
        {"killedPieceSpeed", 0.5, "must be from 1 to 100, not 0.5"},
        {"killedPieceGravity", 1e39, "must be from 1 to 1000, not 1e+39"},
    };
    // A refused number is quoted as the JSON holds it, before any narrowing: 4000000000 does not
    // fit a 32-bit int and 1e39 does not fit a float, yet both appear unchanged. 0 and 0.0 stay
    // distinct for the same reason, and 5.0 is no whole number because JSON keeps it as a
    // floating-point value.
    for (const Case& c : cases) {
        const BoardSettings::LoadResult result = LoadWith(c.field, c.value);
        EXPECT_FALSE(result.ok());
        // The value is printed on failure, since many cases share a field and the field alone
        // would not tell them apart.
        EXPECT_EQ(result.error, path_ + ": field \"" + c.field + "\": " + c.problem) << c.value.dump();
    }
}

TEST_F(BoardFileTest, TheFileItselfMustBeReadableAndOneObjectOfKnownFields) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The misspelt name is added beside the ten right ones, gravityCoolDown included, so the fault
    // is the unknown field and not a missing one.
    json misspelt = Valid();
    misspelt["gravityCooldown"] = 0.15;
    const Case cases[] = {
        {misspelt.dump(), "field \"gravityCooldown\": not a known field"},
        {"[]", "must be a JSON object of the board's values"},
        {"5", "must be a JSON object of the board's values"},
        {"{\n  \"pieceKinds\": 5,\n  \"gravityCoolDown\": 0.15\n  \"shakeDuration\": 0.3\n}",
         "parse error at line 4, column 17: syntax error while parsing object - unexpected string literal; "
         "expected '}'"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadText(c.text).error, path_ + ": " + c.error) << c.text;

    // Nothing writes this name and SetUp emptied the directory, so the file cannot exist.
    const std::string absent = (dir_ / "absent.json").string();
    EXPECT_EQ(BoardSettings::Load(absent, kKindsWithPictures).error, absent + ": cannot be opened");
}

}  // namespace
}  // namespace game

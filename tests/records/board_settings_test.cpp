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
    const BoardSettings::LoadResult result = BoardSettings::Load(std::string(CATNIP_CONTENT_DIR) + "/board.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const BoardSettings& s = result.settings;
    EXPECT_EQ(s.pieceKinds, 5);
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

class BoardFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("catnip-board-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "board.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    BoardSettings::LoadResult LoadText(const std::string& text) {
        std::ofstream(path_, std::ios::binary) << text;
        return BoardSettings::Load(path_);
    }
    BoardSettings::LoadResult LoadWith(const char* field, const json& value) {
        json document = Valid();
        document[field] = value;
        return LoadText(document.dump());
    }

    // Values unlike the game's own, so that each field is seen to land in its own member.
    static json Valid() {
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
    const Case cases[] = {
        {"pieceKinds", 1}, {"pieceKinds", 2}, {"pieceKinds", 5}, {"pieceKinds", 10},
        {"shakeMagnitude", 0}, {"pieceValue", 0}, {"coinPieceRate", 0}, {"coinPieceCount", 0},
        {"gravityCoolDown", 1e-6},
    };
    for (const Case& c : cases) {
        const BoardSettings::LoadResult result = LoadWith(c.field, c.value);
        EXPECT_TRUE(result.ok()) << c.field << " " << c.value.dump() << ": " << result.error;
    }
}

TEST_F(BoardFileTest, EveryFieldMustBeGiven) {
    const json valid = Valid();
    for (const auto& item : valid.items()) {
        json document = valid;
        document.erase(item.key());
        const BoardSettings::LoadResult result = LoadText(document.dump());
        EXPECT_EQ(result.error, path_ + ": field \"" + item.key() + "\": missing");
    }
}

TEST_F(BoardFileTest, AWrongValueIsNamedWithWhatItNeeds) {
    struct Case {
        const char* field;
        json value;
        const char* problem;
    };
    const Case cases[] = {
        {"pieceKinds", 3, "must divide 100 (1, 2, 4, 5 or 10), not 3"},
        {"pieceKinds", 7, "must divide 100 (1, 2, 4, 5 or 10), not 7"},
        {"pieceKinds", 0, "must be from 1 to 10, not 0"},
        {"pieceKinds", 20, "must be from 1 to 10, not 20"},
        {"pieceKinds", 5.0, "must be a whole number"},
        {"pieceKinds", "5", "must be a whole number"},
        {"pieceValue", -1, "must be at least 0, not -1"},
        {"coinPieceRate", 4000000000u, "must be at most 2147483647, not 4000000000"},
        {"coinPieceCount", 2.5, "must be a whole number"},
        {"gravityCoolDown", 0, "must be above 0, not 0"},
        {"gravityCoolDown", -0.15, "must be above 0, not -0.15"},
        {"gravityCoolDown", 1e-50, "must be above 0, not 1e-50"},
        {"gravityCoolDown", "0.15", "must be a number"},
        {"shakeDuration", false, "must be a number"},
        {"shakeDuration", json::array({0.3}), "must be a number"},
        {"shakeMagnitude", -6, "must be at least 0, not -6"},
        {"dampingSpeed", 0.0, "must be above 0, not 0.0"},
        {"killedPieceSpeed", nullptr, "must be a number"},
        {"killedPieceGravity", 1e39, "is too large"},
    };
    for (const Case& c : cases) {
        const BoardSettings::LoadResult result = LoadWith(c.field, c.value);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, path_ + ": field \"" + c.field + "\": " + c.problem) << c.value.dump();
    }
}

TEST_F(BoardFileTest, TheFileItselfMustBeReadableAndOneObjectOfKnownFields) {
    struct Case {
        std::string text;
        std::string error;
    };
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

    const std::string absent = (dir_ / "absent.json").string();
    EXPECT_EQ(BoardSettings::Load(absent).error, absent + ": cannot be opened");
}

}  // namespace
}  // namespace game

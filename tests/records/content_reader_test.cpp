// The shared reader of content files, where the level and board files do not reach it: texts,
// whole numbers at the edges of int in closed and open ranges, floats at the edges of their ranges and
// of float, and files that are no content.
// Its file parse, missing and unknown fields are seen through those two loaders' tests.
#include "records/content_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

const char* const kWhere = "store.json: item 3";

// The line of the fault reading `object` gave, or "" when it read; `read` keeps what it read.
template <typename Read>
std::string FaultOf(const json& object, Read read) {
    const ContentReader reader(object, kWhere);
    return CatchContentError([&] { read(reader); });
}

std::string FieldFault(const char* field, const char* problem) {
    return std::string(kWhere) + ": field \"" + field + "\": " + problem;
}

TEST(ContentReaderTest, ATextIsReadAsItIsAndAnythingElseIsRefused) {
    struct Case {
        json value;
        std::string error;  // empty when the text is taken
    };
    const Case cases[] = {
        {"Catnip tin", ""},
        {"", ""},
        {"caf\u00e9 \"quoted\"", ""},
        {5, FieldFault("title", "must be a text")},
        {nullptr, FieldFault("title", "must be a text")},
        {json::array({"Catnip tin"}), FieldFault("title", "must be a text")},
    };
    for (const Case& c : cases) {
        std::string text;
        const std::string error =
            FaultOf({{"title", c.value}}, [&](const ContentReader& r) { text = r.ReadText("title"); });
        EXPECT_EQ(error, c.error) << c.value.dump();
        if (c.error.empty()) {
            EXPECT_EQ(json(text), c.value);
        }
    }
    EXPECT_EQ(FaultOf(json::object(), [](const ContentReader& r) { r.ReadText("title"); }),
              FieldFault("title", "missing"));
}

TEST(ContentReaderTest, WholeNumbersAreTakenToTheEdgesOfTheirRange) {
    constexpr IntField kPrice{"price", 1, 500};
    constexpr IntField kCount{"count", 0, INT_MAX};
    constexpr IntField kOffset{"offset", INT_MIN, 10};
    struct Case {
        IntField field;
        json value;
        std::string error;  // empty when the value is taken
    };
    const Case cases[] = {
        {kPrice, 1, ""},
        {kPrice, 500, ""},
        {kPrice, 501, FieldFault("price", "must be from 1 to 500, not 501")},
        // Beyond int, a closed range still names both of its ends.
        {kPrice, 3000000000u, FieldFault("price", "must be from 1 to 500, not 3000000000")},
        {kPrice, -3000000000LL, FieldFault("price", "must be from 1 to 500, not -3000000000")},
        {kCount, INT_MAX, ""},
        {kCount, int64_t{INT_MAX} + 1, FieldFault("count", "must be at most 2147483647, not 2147483648")},
        {kCount, -3000000000LL, FieldFault("count", "must be at least 0, not -3000000000")},
        {kCount, INT64_MIN, FieldFault("count", "must be at least 0, not -9223372036854775808")},
        {kOffset, INT_MIN, ""},
        {kOffset, int64_t{INT_MIN} - 1, FieldFault("offset", "must be from -2147483648 to 10, not -2147483649")},
        {kCount, 1e3, FieldFault("count", "must be a whole number")},
    };
    for (const Case& c : cases) {
        int n = 0;
        const std::string error =
            FaultOf({{c.field.name, c.value}}, [&](const ContentReader& r) { n = r.ReadInt(c.field); });
        EXPECT_EQ(error, c.error) << c.field.name << " " << c.value.dump();
        if (c.error.empty()) {
            EXPECT_EQ(n, c.value.get<int>());
        }
    }
}

TEST(ContentReaderTest, FloatsAreCheckedAsTheGameWillHoldThem) {
    constexpr FloatField kSpeed{"speed", 0.5f, 100.0f};
    constexpr FloatField kDelay{"delay", 0.0f, FLT_MAX};
    struct Case {
        FloatField field;
        json value;
        std::string error;  // empty when the value is taken
    };
    const Case cases[] = {
        {kSpeed, 0.5, ""},
        {kSpeed, 100, ""},
        {kSpeed, 100.5, FieldFault("speed", "must be from 0.5 to 100, not 100.5")},
        {kSpeed, 0.49, FieldFault("speed", "must be from 0.5 to 100, not 0.49")},
        {kSpeed, -1e39, FieldFault("speed", "must be from 0.5 to 100, not -1e+39")},
        {kDelay, FLT_MAX, ""},
        {kDelay, 1e39, FieldFault("delay", "must be from 0 to 3.40282e+38, not 1e+39")},
        // Closer to zero than a float can hold: zero to the game.
        {kDelay, 1e-50, ""},
        {kDelay, -1e-50, ""},
        {kDelay, -FLT_TRUE_MIN, FieldFault("delay", "must be from 0 to 3.40282e+38, not -1.401298464324817e-45")},
        {kDelay, "0", FieldFault("delay", "must be a number")},
    };
    for (const Case& c : cases) {
        float f = -1;
        const std::string error =
            FaultOf({{c.field.name, c.value}}, [&](const ContentReader& r) { f = r.ReadFloat(c.field); });
        EXPECT_EQ(error, c.error) << c.field.name << " " << c.value.dump();
        if (c.error.empty()) {
            EXPECT_EQ(f, static_cast<float>(c.value.get<double>())) << c.value.dump();
        }
    }
}

// Nothing is parsed of a file that cannot be content: a named pipe would be waited on forever, and a
// huge file of nested brackets takes seconds and gigabytes to refuse.
TEST(ContentReaderTest, OnlyARegularFileOfASaneSizeIsParsed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catnip-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string pipe = (dir / "pipe.json").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = (dir / "huge.json").string();
    std::ofstream(huge, std::ios::binary) << std::string(kMaxContentFileBytes + 1, '[');
    const std::string largest = (dir / "largest.json").string();
    std::ofstream(largest, std::ios::binary) << "[" << std::string(kMaxContentFileBytes - 2, ' ') << "]";
    auto faultOf = [](const std::string& path) { return CatchContentError([&] { ReadContentFile(path); }); };

    EXPECT_EQ(faultOf(pipe), pipe + ": is not a regular file");
    EXPECT_EQ(faultOf(dir.string()), dir.string() + ": is not a regular file");
    EXPECT_EQ(faultOf(huge), huge + ": is 1048577 bytes, more than the 1048576 a content file may hold");
    EXPECT_EQ(faultOf(largest), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game

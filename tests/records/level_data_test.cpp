// The level records, their derived values, and the levels file: the game's own file loads and
// holds ten playable chapters, and every broken file is refused with one line naming the fault.
#include "records/level_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// Eight open cells, the full width of a board. Twelve of these rows make the fully open board of
// 96 cells that the file tests start from.
const std::string kOpenRow = "........";

// These rows on top, the rest blocked.
json Layout(std::vector<std::string> top) {
    // Only the rows a case is about need to be given: the padding brings any shorter list to the
    // twelve rows the loader demands. A longer list would be cut to twelve without a word, so this
    // cannot build a layout with too many rows.
    top.resize(12, "########");
    return top;
}

// Forty-eight open cells, none beside another.
json Checkerboard() {
    std::vector<std::string> rows;
    // Even rows are open at even columns and odd rows at odd ones, so a cell is open where x + y
    // is even and its four neighbours are blocked. With 48 open cells the layout is well above the
    // minimum of 16, which leaves the missing room for a move as its only fault.
    for (int y = 0; y < 12; ++y) rows.push_back(y % 2 ? "#.#.#.#." : ".#.#.#.#");
    return rows;
}

// The identifier joins the two with a dash, the number joins their digits: 10 and 8 give "10-8"
// and 108. Chapter 10 is among the cases because its numbers have three digits where the others
// have two.
TEST(LevelDataTest, IdentifierAndNumberJoinChapterAndLevel) {
    struct Case {
        int chapter, level;
        const char* id;
        int number;
    };
    const Case cases[] = {
        {1, 1, "1-1", 11}, {2, 3, "2-3", 23}, {3, 5, "3-5", 35}, {10, 1, "10-1", 101}, {10, 8, "10-8", 108},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelData::LevelId(c.chapter, c.level), c.id);
        EXPECT_EQ(LevelData::LevelNumber(c.chapter, c.level), c.number) << c.id;
    }
}

// Chapters 1 to 8 use the level's own identifier as key, while all levels of chapters 9 and 10
// share the chapter's: 9-4, number 94, goes to "9", and 10-8, number 108, to "10". Both secret
// chapters are needed here, as their numbers differ in length.
TEST(LevelDataTest, RegularLevelsHaveALeaderboardEachAndASecretChapterOne) {
    struct Case {
        int chapter, level;
        const char* key;
    };
    const Case cases[] = {{1, 1, "1-1"}, {8, 8, "8-8"}, {9, 1, "9"}, {9, 4, "9"}, {9, 8, "9"}, {10, 1, "10"}, {10, 8, "10"}};
    for (const Case& c : cases) {
        const std::string id = LevelData::LevelId(c.chapter, c.level);
        EXPECT_EQ(LevelData::LeaderboardKey(LevelData::LevelNumber(c.chapter, c.level), id), c.key) << id;
    }
}

// The two lower thresholds are 0.8 and 0.6 of the three-star score, cut rather than rounded: 3333
// gives 2666.4 and 1999.8, so 2666 and 1999. A score of 1 gives 0 for both.
TEST(LevelDataTest, StarThresholdsAreSinglePrecisionProductsTruncated) {
    struct Case {
        int star3, star2, star1;
    };
    // The last two rows pin the arithmetic to float. 5242881 times 0.8 is 4194304.8, but floats of
    // that size lie 0.5 apart, so the product is already 4194305 when it is truncated. Moving the
    // computation to double would change these thresholds by one.
    const Case cases[] = {
        {1000, 800, 600}, {1234, 987, 740}, {3333, 2666, 1999}, {1, 0, 0}, {5, 4, 3},
        // Where a double product would truncate one lower (2097154 and 4194304).
        {3495258, 2796206, 2097155}, {5242881, 4194305, 3145728},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelData::Star2(c.star3), c.star2) << c.star3;
        EXPECT_EQ(LevelData::Star1(c.star3), c.star1) << c.star3;
    }
}

// The list index is y and the position in the text is x, while IsBlocked takes x first. The marks
// stand off the diagonal and in opposite corners so that swapped or mirrored coordinates show up.
TEST(LevelDataTest, LayoutRowsRunTopToBottomAndColumnsLeftToRight) {
    std::vector<std::string> lines(12, kOpenRow);
    lines[1] = "#.......";
    lines[11] = ".......#";
    const ArrayLayout layout = ArrayLayout::FromStrings(lines);
    ASSERT_EQ(layout.rows.size(), 12u);
    EXPECT_TRUE(layout.rows[1].row[0]);
    EXPECT_TRUE(layout.IsBlocked(0, 1));
    EXPECT_TRUE(layout.IsBlocked(7, 11));
    // (1, 0) is (0, 1) with its coordinates swapped, and (0, 11) is (7, 11) mirrored from left to
    // right. Either would be blocked if the axes were mixed up or the columns ran the other way.
    EXPECT_FALSE(layout.IsBlocked(1, 0));
    EXPECT_FALSE(layout.IsBlocked(0, 11));
    // Outside the board nothing can be placed.
    EXPECT_TRUE(layout.IsBlocked(-1, 0));
    EXPECT_TRUE(layout.IsBlocked(8, 0));
    EXPECT_TRUE(layout.IsBlocked(0, 12));
    // A layout without rows has no cell inside it, so even (0, 0) counts as blocked and callers
    // need no check for an empty layout.
    EXPECT_TRUE(ArrayLayout{}.IsBlocked(0, 0));
}

// --- The game's own levels ---

TEST(LevelDataTest, ALayoutHasRoomForAMoveOnlyWithThreeInALineAndAFourthBeside) {
    struct Case {
        std::vector<std::string> top;  // the rest blocked
        bool room;
    };
    // A move swaps two neighbouring pieces, so three open cells in a line are not enough: the
    // piece that completes the line must come from a fourth cell. With (1, 0), (2, 0) and (3, 0)
    // open, a piece at (2, 1) can be swapped up into the middle. In the last case the piece at (0,
    // 2) is swapped right to finish the column x = 1.
    const Case cases[] = {
        {{"#...####"}, false},              // three in a row, nothing beside
        {{"#....###"}, true},               // the fourth in line, swapped in along the row
        {{"#...####", "##.#####"}, true},   // the fourth below the middle
        {{"#...####", "#####.##"}, false},  // diagonal to the end does not count
        {{"..######", "..######"}, false},  // a square of four
        {{".#######", ".#######", "########", ".#######"}, false},  // a column broken by a block
        {{"#.######", "#.######", "..######"}, true},  // a column, completed from the side
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = c.top;
        // The padding goes into a copy, so a failure prints just the rows that matter.
        lines.resize(12, "########");
        EXPECT_EQ(ArrayLayout::FromStrings(lines).HasRoomForAMove(), c.room) << testing::PrintToString(c.top);
    }
    // FromStrings takes three rows here without complaint: the demand for twelve is made when a
    // levels file is loaded. Three open cells in the first row and one in the second give 4.
    EXPECT_EQ(ArrayLayout::FromStrings({"#...####", "##.#####", "########"}).OpenCells(), 4);
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    // The file is loaded anew for each test. A fatal failure here keeps the test's body from
    // running, so the tests can rely on a loaded catalog.
    void SetUp() override {
        result_ = LevelCatalog::Load(std::string(CATNIP_CONTENT_DIR) + "/levels.json");
        ASSERT_TRUE(result_.ok()) << result_.error;
    }
    // Handed out by reference, not by value: the tests compare the addresses that Find and Chapter
    // return with those of the records in levels(), and a copy would have other addresses.
    const LevelCatalog& catalog() const { return result_.catalog; }

private:
    LevelCatalog::LoadResult result_;
};

TEST_F(ShippedLevelsTest, TenChaptersOfEightLevelsInOrderOfPlay) {
    ASSERT_EQ(catalog().levels().size(), 80u);
    for (int c = 1; c <= 10; ++c) {
        const std::vector<const LevelData*> chapter = catalog().Chapter(c);
        ASSERT_EQ(chapter.size(), 8u) << "chapter " << c;
        for (int l = 1; l <= 8; ++l) {
            // The list is in order of play with eight levels to a chapter, so level 3-5 stands at
            // 2 * 8 + 4 = 20.
            const LevelData& level = catalog().levels()[static_cast<size_t>((c - 1) * 8 + l - 1)];
            const std::string id = std::to_string(c) + "-" + std::to_string(l);
            EXPECT_EQ(level.levelID, id);
            EXPECT_EQ(level.levelNumber, std::stoi(std::to_string(c) + std::to_string(l)));
            // Addresses are compared, not contents: Chapter and Find must point to the catalog's
            // own records.
            EXPECT_EQ(chapter[static_cast<size_t>(l - 1)], &level);
            EXPECT_EQ(catalog().Find(id), &level);
        }
    }
    // What is not there is no error: an unknown chapter gives an empty list and an unknown
    // identifier a null pointer, which callers have to check.
    EXPECT_TRUE(catalog().Chapter(11).empty());
    EXPECT_EQ(catalog().Find("11-1"), nullptr);
    EXPECT_EQ(catalog().Find("1-9"), nullptr);
}

TEST_F(ShippedLevelsTest, EveryLevelIsPlayable) {
    for (const LevelData& level : catalog().levels()) {
        SCOPED_TRACE(level.levelID);
        EXPECT_GE(level.turns, 1);
        // The loader does not promise this. It takes a three-star score of 1, from which both
        // lower thresholds come out as 0, so the strict order is checked on the shipped scores.
        EXPECT_LT(level.star1, level.star2);
        EXPECT_LT(level.star2, level.star3);
        EXPECT_EQ(level.star3 % 100, 0) << "three-star scores are round numbers";
        const std::vector<RowData>& rows = level.boardLayout.rows;
        ASSERT_EQ(rows.size(), 12u);
        for (const RowData& row : rows) EXPECT_EQ(row.row.size(), 8u);
        // A column blocked over its whole height still passes the loader if the rest of the board
        // has enough open cells and room for a move, so shipped layouts are checked for it here.
        for (int x = 0; x < 8; ++x) {
            int open = 0;
            for (int y = 0; y < 12; ++y) open += level.boardLayout.IsBlocked(x, y) ? 0 : 1;
            EXPECT_GT(open, 0) << "column " << x << " is blocked from top to bottom";
        }
    }
}

// A cell that lies on no three open cells in a row or a column never takes part in a line: it
// only holds a piece that waits for a blast.
TEST_F(ShippedLevelsTest, EveryOpenCellCanBeOnALine) {
    for (const LevelData& level : catalog().levels()) {
        const ArrayLayout& layout = level.boardLayout;
        // Tells whether three cells from (x, y) on, in steps of (dx, dy), are all open. Cells
        // outside the board count as blocked, so a run that starts before the edge or passes it
        // fails without a range check.
        auto openRun = [&](int x, int y, int dx, int dy) {
            for (int i = 0; i < 3; ++i) {
                if (layout.IsBlocked(x + i * dx, y + i * dy)) return false;
            }
            return true;
        };
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (layout.IsBlocked(x, y)) continue;
                bool onALine = false;
                // A cell can be the first, second or third of a run, so three starting points are
                // tried along the row and three along the column. For x = 1 the runs start at 1, 0
                // and -1, and the last is refused as outside the board.
                for (int back = 0; back < 3; ++back) {
                    onALine = onALine || openRun(x - back, y, 1, 0) || openRun(x, y - back, 0, 1);
                }
                EXPECT_TRUE(onALine) << level.levelID << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(ShippedLevelsTest, TheFirstLevelIsAnOpenBoard) {
    // Fatal, because the next line uses the pointer.
    ASSERT_NE(catalog().Find("1-1"), nullptr);
    EXPECT_EQ(catalog().Find("1-1")->boardLayout.OpenCells(), 96);
}

// --- Files that are read, broken or not ---

class LevelFileTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files. Anything left in the folder by an earlier run is removed first.
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("catnip-levels-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "levels.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    LevelCatalog::LoadResult LoadText(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before Load opens the file. Binary mode keeps the line ends as given, on which the
        // parser's positions depend.
        std::ofstream(path_, std::ios::binary) << text;
        return LevelCatalog::Load(path_);
    }

    // A level that loads as it stands, so that a case which changes one field has one fault.
    static json Level(int chapter, int level) {
        return {{"chapter", chapter}, {"level", level}, {"turns", 20}, {"star3", 2000},
                {"layout", std::vector<std::string>(12, kOpenRow)}};
    }
    // Levels 1-1, 1-2 and 1-3; the cases break the third.
    static json ThreeLevels() { return {{"levels", {Level(1, 1), Level(1, 2), Level(1, 3)}}}; }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(LevelFileTest, AWellFormedFileGivesEveryLevelWithItsDerivedValues) {
    json document = ThreeLevels();
    // A level of chapter 10 goes between two of chapter 1. The file is still taken: chapters need
    // be neither complete nor in order, and the list keeps the order of the file.
    document["levels"][1] = {{"chapter", 10}, {"level", 1}, {"turns", 7}, {"star3", 1234},
                             {"layout", {"#.......", "........", "........", "........", "........", "........",
                                         "........", "........", "........", "........", "........", "......##"}}};
    const LevelCatalog::LoadResult result = LoadText(document.dump(2));
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.catalog.levels().size(), 3u);
    const LevelData* level = result.catalog.Find("10-1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level, &result.catalog.levels()[1]);
    EXPECT_EQ(level->chapter, 10);
    EXPECT_EQ(level->level, 1);
    EXPECT_EQ(level->levelNumber, 101);
    EXPECT_EQ(level->turns, 7);
    EXPECT_EQ(level->star3, 1234);
    EXPECT_EQ(level->star2, 987);
    EXPECT_EQ(level->star1, 740);
    EXPECT_TRUE(level->boardLayout.IsBlocked(0, 0));
    EXPECT_TRUE(level->boardLayout.IsBlocked(6, 11));
    EXPECT_TRUE(level->boardLayout.IsBlocked(7, 11));
    // The open neighbours of the marks: the first row has only its left end blocked, the last only
    // its two right cells.
    EXPECT_FALSE(level->boardLayout.IsBlocked(7, 0));
    EXPECT_FALSE(level->boardLayout.IsBlocked(5, 11));
    // Chapter gathers by chapter number, not by position: 1-1 and 1-3 are found although 10-1
    // stands between them.
    const std::vector<const LevelData*> chapterOne = result.catalog.Chapter(1);
    ASSERT_EQ(chapterOne.size(), 2u);
    EXPECT_EQ(chapterOne[0]->levelID, "1-1");
    EXPECT_EQ(chapterOne[1]->levelID, "1-3");
}

TEST_F(LevelFileTest, TheEdgesOfWhatCanBePlayedAreTaken) {
    struct Case {
        const char* field;
        json value;
    };
    // Both ends of each range are taken as well as what lies between. Two open rows of eight are
    // exactly the 16 open cells a layout needs at least.
    const Case cases[] = {
        {"turns", 1}, {"turns", 999}, {"star3", 1}, {"star3", 10000000}, {"layout", Layout({kOpenRow, kOpenRow})},
    };
    for (const Case& c : cases) {
        json document = ThreeLevels();
        document["levels"][2][c.field] = c.value;
        const LevelCatalog::LoadResult result = LoadText(document.dump(2));
        EXPECT_TRUE(result.ok()) << c.field << " " << c.value.dump() << ": " << result.error;
    }
}

TEST_F(LevelFileTest, AFileThatCannotBeReadIsNamed) {
    const LevelCatalog::LoadResult result = LevelCatalog::Load((dir_ / "absent.json").string());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, (dir_ / "absent.json").string() + ": cannot be opened");
    // A failed load leaves no levels behind.
    EXPECT_TRUE(result.catalog.levels().empty());
}

TEST_F(LevelFileTest, BrokenTextIsRefusedWithTheParsersPosition) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Columns count from 1 and name the last character of the token that was not expected: in the
    // second text the string "level" fills columns 19 to 25 of its line, hence 25. A number too
    // large for a double is refused without a position.
    const Case cases[] = {
        {"{\"levels\": [}",
         "parse error at line 1, column 13: syntax error while parsing value - unexpected '}'; expected '[', '{', "
         "or a literal"},
        {"{\n  \"levels\": [\n    {\"chapter\": 1 \"level\": 1}\n  ]\n}",
         "parse error at line 3, column 25: syntax error while parsing object - unexpected string literal; "
         "expected '}'"},
        {"", "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal"},
        {"{\"levels\": [{\"turns\": 1e999}]}", "number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        const LevelCatalog::LoadResult result = LoadText(c.text);
        EXPECT_EQ(result.error, path_ + ": " + c.error) << c.text;
        EXPECT_TRUE(result.catalog.levels().empty());
    }
}

TEST_F(LevelFileTest, EachFaultIsOneLineNamingTheLevelAndTheField) {
    struct Case {
        const char* what;
        std::function<void(json& document)> breakIt;
        std::string error;
    };
    // The return type must be spelt out as a reference. Left to deduction it would be a copy, and
    // the cases would change that instead of the document.
    auto third = [](json& document) -> json& { return document["levels"][2]; };
    // The returned function runs long after this call has ended, so it holds the row number and
    // the value by copy.
    auto row = [third](size_t y, json value) { return [=](json& d) { third(d)["layout"][y] = value; }; };
    // Assigning to a field that is absent adds it, which is how the misspelt field gets in beside
    // the sound ones. Setting "level" to 1 turns the third entry into a second 1-1.
    auto set = [third](const char* field, json value) { return [=](json& d) { third(d)[field] = value; }; };
    // Each case has to fail on the check it names. Three rows of five open cells make 15 and do
    // have room for a move, so only the count is at fault. The lines of two have 36 open cells and
    // fail on room alone. An all-blocked layout breaks both rules and is reported for its count,
    // which shows that the count is checked first.
    const Case cases[] = {
        // The file as a whole.
        {"not an object", [](json& d) { d = json::array(); }, "must be a JSON object with the field \"levels\""},
        {"no levels", [](json& d) { d.erase("levels"); }, "field \"levels\": missing"},
        {"levels not a list", [](json& d) { d["levels"] = json::object(); }, "field \"levels\": must be a list of levels"},
        {"empty list", [](json& d) { d["levels"] = json::array(); }, "field \"levels\": has no levels"},
        {"unknown top field", [](json& d) { d["version"] = 2; }, "field \"version\": not a known field"},
        // A level before its identifier is known: named by its index.
        {"entry not an object", [third](json& d) { third(d) = 5; }, "level at index 2: must be a JSON object"},
        {"no chapter", [third](json& d) { third(d).erase("chapter"); }, "level at index 2: field \"chapter\": missing"},
        {"chapter as text", set("chapter", "1"), "level at index 2: field \"chapter\": must be a whole number"},
        {"chapter as fraction", set("chapter", 1.0), "level at index 2: field \"chapter\": must be a whole number"},
        {"chapter 0", set("chapter", 0), "level at index 2: field \"chapter\": must be from 1 to 10, not 0"},
        {"chapter 11", set("chapter", 11), "level at index 2: field \"chapter\": must be from 1 to 10, not 11"},
        {"no level", [third](json& d) { third(d).erase("level"); }, "level at index 2: field \"level\": missing"},
        {"level 0", set("level", 0), "level at index 2: field \"level\": must be from 1 to 8, not 0"},
        {"level 9", set("level", 9), "level at index 2: field \"level\": must be from 1 to 8, not 9"},
        // Named by its identifier.
        {"no turns", [third](json& d) { third(d).erase("turns"); }, "level 1-3: field \"turns\": missing"},
        {"turns 0", set("turns", 0), "level 1-3: field \"turns\": must be from 1 to 999, not 0"},
        {"turns negative", set("turns", -4), "level 1-3: field \"turns\": must be from 1 to 999, not -4"},
        {"turns 1000", set("turns", 1000), "level 1-3: field \"turns\": must be from 1 to 999, not 1000"},
        {"turns beyond int", set("turns", 3000000000u),
         "level 1-3: field \"turns\": must be from 1 to 999, not 3000000000"},
        {"turns beyond int64", set("turns", 18446744073709551615u),
         "level 1-3: field \"turns\": must be from 1 to 999, not 18446744073709551615"},
        {"turns fraction", set("turns", 2.5), "level 1-3: field \"turns\": must be a whole number"},
        {"turns true", set("turns", true), "level 1-3: field \"turns\": must be a whole number"},
        {"no star3", [third](json& d) { third(d).erase("star3"); }, "level 1-3: field \"star3\": missing"},
        {"star3 0", set("star3", 0), "level 1-3: field \"star3\": must be from 1 to 10000000, not 0"},
        {"star3 beyond reach", set("star3", 10000001),
         "level 1-3: field \"star3\": must be from 1 to 10000000, not 10000001"},
        {"star3 null", set("star3", nullptr), "level 1-3: field \"star3\": must be a whole number"},
        {"misspelt field", set("tunrs", 20), "level 1-3: field \"tunrs\": not a known field"},
        {"duplicate", set("level", 1), "level 1-1: fields \"chapter\" and \"level\": same as the level at index 0"},
        // The layout.
        {"no layout", [third](json& d) { third(d).erase("layout"); }, "level 1-3: field \"layout\": missing"},
        {"layout as text", set("layout", kOpenRow), "level 1-3: field \"layout\": must be a list of 12 texts"},
        {"11 rows", [third](json& d) { third(d)["layout"].erase(11); },
         "level 1-3: field \"layout\": has 11 rows, needs 12"},
        {"13 rows", [third](json& d) { third(d)["layout"].push_back(kOpenRow); },
         "level 1-3: field \"layout\": has 13 rows, needs 12"},
        {"short row", row(4, "......."), "level 1-3: field \"layout\": row 4 has 7 characters, needs 8"},
        {"long row", row(11, "........."), "level 1-3: field \"layout\": row 11 has 9 characters, needs 8"},
        {"empty row", row(0, ""), "level 1-3: field \"layout\": row 0 has 0 characters, needs 8"},
        {"wrong mark", row(4, "...x...."), "level 1-3: field \"layout\": row 4 column 3 has 'x', needs '#' or '.'"},
        {"row as number", row(0, 8), "level 1-3: field \"layout\": row 0 must be a text"},
        // Layouts that cannot be played.
        {"all blocked", set("layout", std::vector<std::string>(12, "########")),
         "level 1-3: field \"layout\": has 0 open cells, needs at least 16"},
        {"15 open cells", set("layout", Layout({"########", "#.....##", "#.....##", "#.....##"})),
         "level 1-3: field \"layout\": has 15 open cells, needs at least 16"},
        {"a checkerboard", set("layout", Checkerboard()),
         "level 1-3: field \"layout\": has no room for a move: no three open cells in a line with a fourth beside "
         "one of them"},
        {"lines of two", set("layout", Layout({"..#..#..", "########", "..#..#..", "########", "..#..#..", "########",
                                               "..#..#..", "########", "..#..#..", "########", "..#..#..", "########"})),
         "level 1-3: field \"layout\": has no room for a move: no three open cells in a line with a fourth beside "
         "one of them"},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so no fault carries over into the next.
        json document = ThreeLevels();
        c.breakIt(document);
        // Writing the document out keeps 1.0 as "1.0", so the fraction case reaches the loader as
        // a float and not as the whole number 1.
        const LevelCatalog::LoadResult result = LoadText(document.dump(2));
        EXPECT_FALSE(result.ok()) << c.what;
        // The whole text is compared, so a second fault or a further line in the message would
        // fail the case.
        EXPECT_EQ(result.error, path_ + ": " + c.error) << c.what;
        // Levels 1-1 and 1-2 are sound in most cases, yet they are not kept either: a file is
        // taken whole or not at all.
        EXPECT_TRUE(result.catalog.levels().empty()) << c.what;
    }
}

}  // namespace
}  // namespace game

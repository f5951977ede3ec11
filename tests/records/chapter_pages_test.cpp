// The chapter pages as authored: the game's own file, and the faults the loader refuses, each
// named by file, chapter and field: above all any button that would lead outside the chapters.
#include "records/chapter_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game {
namespace {

using nlohmann::json;

TEST(ChapterPagesTest, TheGamesOwnFileGivesEveryPageAndOnlyTheRegularChaptersBelowTheLastLeadOn) {
    const auto result = ChapterPages::Load(std::string(CATNIP_CONTENT_DIR) + "/chapters.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // The requirement of the chapter before. Starting at 0 makes the first chapter ask for at
    // least one star.
    int stars = 0;
    for (int chapter = 1; chapter <= 10; ++chapter) {
        const ChapterPage* page = result.pages.Page(chapter);
        ASSERT_NE(page, nullptr) << chapter;
        EXPECT_EQ(page->chapter, chapter);
        EXPECT_EQ(page->levelPositions.size(), 8u);
        // Chapters 1 to 7 lead on and 2 to 8 lead back; 9 and 10 do neither, so the file must
        // leave starsRequired out for them.
        EXPECT_EQ(page->starsRequired.has_value(), chapter <= 7) << chapter;
        EXPECT_EQ(page->previousButton, chapter >= 2 && chapter <= 8) << chapter;
        // Each chapter asks for more stars than the one before, and fewer than its levels can give.
        if (page->starsRequired) {
            EXPECT_GT(*page->starsRequired, stars) << chapter;
            // Three stars for each of eight levels, summed over the chapters so far: chapter 2
            // must ask for fewer than 48.
            EXPECT_LT(*page->starsRequired, 3 * 8 * chapter) << chapter;
            stars = *page->starsRequired;
        }
    }
    // Pages are looked up by chapter number, counted from 1, so both 0 and 11 lie just outside and
    // give null.
    EXPECT_EQ(result.pages.Page(0), nullptr);
    EXPECT_EQ(result.pages.Page(11), nullptr);
}

// A good file of ten pages, changed by each case.
json GoodPages() {
    // Chapters 9 and 10 have a previous button here, unlike in the game's own file; the loader
    // takes either, as the unchanged case shows.
    json pages = json::array();
    for (int chapter = 1; chapter <= 10; ++chapter) {
        json page = {{"chapter", chapter}, {"previousButton", chapter > 1}};
        // From chapter 8 on the field is left out, not set to 0: a 0 is itself a fault. The values
        // run from 12 for chapter 1 to 84 for chapter 7.
        if (chapter < 8) page["starsRequired"] = 12 * chapter;
        json positions = json::array();
        // The buttons climb from [300, 1600] to [720, 550], all within the area the loader allows.
        for (int k = 0; k < 8; ++k) positions.push_back({300 + 60 * k, 1600 - 150 * k});
        page["levelPositions"] = positions;
        pages.push_back(page);
    }
    return {{"chapters", pages}};
}

TEST(ChapterPagesTest, ButtonsLeadingOutsideTheChaptersAndOtherFaultsAreRefused) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catnip-chapters-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "chapters.json").string();
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string error;  // "" for a good file
    };
    // The changes use indexes from 0, the messages chapter numbers from 1. A page is named by the
    // number it claims, so the fourth page claiming 5 is reported as chapter 5; 11 is no chapter
    // at all, so that page is named by its index 9.
    const Case cases[] = {
        {"unchanged", [](json&) {}, ""},
        {"a previous button on the first page", [](json& d) { d["chapters"][0]["previousButton"] = true; },
         "chapter 1: field \"previousButton\": chapter 1 has no chapter before it"},
        {"a next button on the last regular page", [](json& d) { d["chapters"][7]["starsRequired"] = 100; },
         "chapter 8: field \"starsRequired\": chapter 8 has no next chapter to unlock"},
        {"a next button on a secret page", [](json& d) { d["chapters"][9]["starsRequired"] = 100; },
         "chapter 10: field \"starsRequired\""},
        {"no stars needed", [](json& d) { d["chapters"][2]["starsRequired"] = 0; },
         "chapter 3: field \"starsRequired\": must be"},
        {"a chapter out of order", [](json& d) { d["chapters"][3]["chapter"] = 5; },
         "chapter 5: field \"chapter\": must be 4"},
        {"a chapter past the last", [](json& d) { d["chapters"][9]["chapter"] = 11; },
         "chapter at index 9: field \"chapter\": must be"},
        {"nine pages", [](json& d) { d["chapters"].erase(9); }, "field \"chapters\": must be a list of the 10"},
        {"seven positions", [](json& d) { d["chapters"][1]["levelPositions"].erase(0); },
         "chapter 2: field \"levelPositions\": must be a list of 8"},
        {"a button under the heads-up display", [](json& d) { d["chapters"][1]["levelPositions"][7] = {540, 200}; },
         "chapter 2: field \"levelPositions\": position 7 is [540, 200], outside"},
        {"a position that is no pair", [](json& d) { d["chapters"][1]["levelPositions"][0] = {540}; },
         "chapter 2: field \"levelPositions\": position 0 must be a pair"},
        {"a misspelt field", [](json& d) { d["chapters"][4]["previousButon"] = true; },
         "chapter 5: field \"previousButon\": not a known field"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so changes do not pile up.
        json document = GoodPages();
        c.change(document);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << document.dump();
        const auto result = ChapterPages::Load(path);
        if (c.error.empty()) {
            EXPECT_TRUE(result.ok()) << c.what << ": " << result.error;
            continue;
        }
        EXPECT_FALSE(result.ok()) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the path.
        EXPECT_EQ(result.error.rfind(path + ": ", 0), 0u) << c.what << ": " << result.error;
        // The expected text is only a part of the message, as several cases give just its
        // beginning.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
        // A refused file yields no pages at all, even when the fault lies in a later chapter and
        // the first page was good.
        EXPECT_EQ(result.pages.Page(1), nullptr) << c.what;
    }
    // The checks in the loop are not fatal, so this line is reached after a failed case too.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game

#pragma once
// The chapter pages of the world map as authored in content/chapters.json: for each of the ten
// chapters, where its level buttons stand along the page's path, whether the page has a button back
// to the chapter before, and, where it has a button on to the next chapter, the total of stars that
// unlocks it. The loader checks that no button leads outside the chapters 1 to 10 and that only a
// regular chapter below the last one leads on.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace game {

struct ChapterPage {
    static constexpr int kFirstChapter = 1;
    static constexpr int kLastRegularChapter = 8;
    static constexpr int kLastChapter = 10;
    static constexpr int kLevelsPerPage = 8;

    int chapter = 0;
    // Stars that unlock the next chapter: only on a page with a next-chapter button.
    std::optional<int> starsRequired;
    bool previousButton = false;
    // Where the centre of level button k + 1 stands, in canvas units from the page's top-left
    // corner, y downwards; the path between them is drawn in this order.
    std::vector<plat::Vec2> levelPositions;

    static bool IsChapter(int chapter) { return chapter >= kFirstChapter && chapter <= kLastChapter; }
};

class ChapterPages {
public:
    struct LoadResult;

    // Reads and checks the file. On a fault the result holds one line naming the file, the chapter
    // and the field, and no pages.
    static LoadResult Load(const std::string& path);

    // The page of chapter 1 to 10, or none.
    const ChapterPage* Page(int chapter) const;

private:
    std::vector<ChapterPage> pages_;  // chapter 1 first
};

struct ChapterPages::LoadResult {
    ChapterPages pages;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

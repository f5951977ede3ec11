/*
 * Reads the world map's pages from JSON and hands them out by chapter number. Load runs ReadPages,
 * which checks the list and gives each entry to ReadPage, which in turn uses ReadPosition for the
 * button places; the first fault ends the read and becomes the error text. Since the list must be
 * complete and in order, Page can index it directly instead of searching.
 */
#include "records/chapter_pages.h"

#include <nlohmann/json.hpp>

#include "platform/core/strfmt.h"
#include "records/content_reader.h"

namespace game {
namespace {

using nlohmann::json;

constexpr IntField kChapter{"chapter", ChapterPage::kFirstChapter, ChapterPage::kLastChapter};
// A chapter is unlocked once the player has at least this many stars; none is free.
constexpr IntField kStarsRequired{"starsRequired", 1, 3 * ChapterPage::kLevelsPerPage * ChapterPage::kLastChapter};
constexpr const char* kPreviousButton = "previousButton";
constexpr const char* kLevelPositions = "levelPositions";
// Level buttons stand below the map's heads-up display and above its bottom row of buttons.
constexpr float kCanvasWidth = 1080.0f;
// y grows downwards, so the topmost limit is the smaller number. Both limits are themselves
// allowed.
constexpr float kTopmost = 420.0f;
constexpr float kLowest = 1720.0f;

plat::Vec2 ReadPosition(const ContentReader& reader, const json& value, size_t k) {
    const std::string at = plat::Format("position %zu", k);
    // The order of the tests matters: indexing a constant JSON array past its end is undefined, so
    // type and size are settled before the elements are touched.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        reader.Fail(kLevelPositions, at + " must be a pair of numbers [x, y]");
    }
    const plat::Vec2 p{value[0].get<float>(), value[1].get<float>()};
    if (p.x < 0.0f || p.x > kCanvasWidth || p.y < kTopmost || p.y > kLowest) {
        reader.Fail(kLevelPositions, plat::Format("%s is [%g, %g], outside x 0 to %g and y %g to %g", at.c_str(),
                                                  p.x, p.y, kCanvasWidth, kTopmost, kLowest));
    }
    return p;
}

ChapterPage ReadPage(const json& entry, const std::string& path, size_t index) {
    const std::string atIndex = plat::Format("%s: chapter at index %zu", path.c_str(), index);
    if (!entry.is_object()) throw ContentError{atIndex + ": must be a JSON object"};
    ChapterPage page;
    // The chapter number is not known yet, so this first reader names the entry by its index; the
    // one below names the chapter in later faults.
    page.chapter = ContentReader(entry, atIndex).ReadInt(kChapter);
    const ContentReader reader(entry, plat::Format("%s: chapter %d", path.c_str(), page.chapter));
    reader.RejectUnknown({kChapter.name, kStarsRequired.name, kPreviousButton, kLevelPositions});
    // The entry at index 2 must be chapter 3, so a gap, a duplicate or a swapped pair fails here.
    // Page relies on this.
    if (page.chapter != static_cast<int>(index) + 1) {
        reader.Fail(kChapter.name, plat::Format("must be %zu: the chapters come in order from 1", index + 1));
    }

    // The field may be left out on any page, and starsRequired then stays empty. On chapter 8 or
    // above its mere presence is a fault, whatever its value.
    if (entry.contains(kStarsRequired.name)) {
        // The next chapter of the last regular one is bought, not unlocked, and past the last there is none.
        if (page.chapter >= ChapterPage::kLastRegularChapter) {
            reader.Fail(kStarsRequired.name, plat::Format("chapter %d has no next chapter to unlock; only chapters "
                                                          "1 to %d do", page.chapter,
                                                          ChapterPage::kLastRegularChapter - 1));
        }
        // The upper bound works out as 3 * 8 * 10 = 240.
        page.starsRequired = reader.ReadInt(kStarsRequired);
    }

    const json& previous = reader.Required(kPreviousButton);
    // Tested before the conversion, which would otherwise throw the JSON library's own type error,
    // naming neither chapter nor field.
    if (!previous.is_boolean()) reader.Fail(kPreviousButton, "must be true or false");
    page.previousButton = previous.get<bool>();
    if (page.previousButton && page.chapter == ChapterPage::kFirstChapter) {
        reader.Fail(kPreviousButton, "chapter 1 has no chapter before it");
    }

    const json& positions = reader.Required(kLevelPositions);
    if (!positions.is_array() || positions.size() != ChapterPage::kLevelsPerPage) {
        reader.Fail(kLevelPositions, plat::Format("must be a list of %d positions", ChapterPage::kLevelsPerPage));
    }
    for (size_t k = 0; k < positions.size(); ++k) page.levelPositions.push_back(ReadPosition(reader, positions[k], k));
    return page;
}

std::vector<ChapterPage> ReadPages(const std::string& path) {
    const json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object with the field \"chapters\""};
    const ContentReader top(document, path);
    top.RejectUnknown({"chapters"});
    const json& list = top.Required("chapters");
    if (!list.is_array() || list.size() != ChapterPage::kLastChapter) {
        top.Fail("chapters", plat::Format("must be a list of the %d chapters", ChapterPage::kLastChapter));
    }
    std::vector<ChapterPage> pages;
    for (size_t i = 0; i < list.size(); ++i) pages.push_back(ReadPage(list[i], path, i));
    return pages;
}

}  // namespace

ChapterPages::LoadResult ChapterPages::Load(const std::string& path) {
    LoadResult result;
    // The pages are assigned only once all have been read, so a fault leaves none behind.
    result.error = CatchContentError([&] { result.pages.pages_ = ReadPages(path); });
    return result;
}

const ChapterPage* ChapterPages::Page(int chapter) const {
    // IsChapter keeps 0 and negative numbers from reaching chapter - 1. The size test covers an
    // object with no pages, such as one from a failed load, where even chapter 1 gives null. The
    // pointer returned leads into pages_, so it must not outlive this object.
    if (!ChapterPage::IsChapter(chapter) || static_cast<size_t>(chapter) > pages_.size()) return nullptr;
    return &pages_[static_cast<size_t>(chapter - 1)];
}

}  // namespace game

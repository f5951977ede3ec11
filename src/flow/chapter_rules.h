#pragma once
// The rules of the chapters that depend on numbers alone: their titles, which story dialogue a
// chapter display starts, and the stars a page shows.
#include <optional>
#include <string>

namespace game {

// "THE GRASSLANDS" for chapter 1 and so on to "DAREV FORTRESS" for 10; "UNDEFINED TITLE" otherwise.
std::string ChapterTitle(int chapterNumber, bool german);

// The story dialogue due when a chapter is shown: 0 while none has been shown (`lastShown` none),
// then each next one once the furthest level completed (and, for some, the chapter shown) has
// reached it; none when the next is not due yet or all 14 have been shown.
std::optional<int> DueDialogue(std::optional<int> lastShown, int lastCompletedLevel, int chapterShown);

}  // namespace game

/*
 * Answers chapter questions by table lookup: a chapter number picks a title, and the last dialogue
 * shown picks the condition for the next. Nothing is read from or written to the store, so the
 * caller supplies the progress.
 */
#include "flow/chapter_rules.h"

namespace game {
namespace {

struct Title {
    const char* english;
    const char* german;
};

constexpr Title kTitles[] = {
    {"THE GRASSLANDS", "DIE GRÜNLANDE"},    {"THE WINTERLANDS", "DIE WINTERLANDE"},
    {"THE DESERTLANDS", "DIE WÜSTENLANDE"}, {"MOUNT RURER", "BERG RURER"},
    {"EMERALD CITY", "EMERALD CITY"},       {"ENCHANTED FOREST", "VERZAUBERTER WALD"},
    {"SECRET CAVE", "GEHEIME HÖHLE"},       {"ARONS CASTLE", "ARONS SCHLOSS"},
    {"SECRET HILLS", "GEHEIME HÜGEL"},      {"DAREV FORTRESS", "DAREV FESTUNG"},
};

// Dialogue n + 1 starts once the furthest level completed reaches `level` and, where `chapter` is
// not 0, that chapter is the one shown.
struct NextDialogue {
    int level;
    int chapter;
};

// The position is the number of the last dialogue shown, so inserting or moving an entry changes
// what a saved number leads to.
constexpr NextDialogue kAfter[] = {
    {11, 0}, {18, 0}, {28, 0}, {38, 0}, {48, 5}, {58, 6}, {68, 0},
    {78, 8}, {88, 0}, {88, 9}, {98, 0}, {98, 10}, {108, 0},
};

}  // namespace

std::string ChapterTitle(int chapterNumber, bool german) {
    constexpr int kChapters = static_cast<int>(sizeof(kTitles) / sizeof(kTitles[0]));
    if (chapterNumber < 1 || chapterNumber > kChapters) return "UNDEFINED TITLE";
    const Title& title = kTitles[chapterNumber - 1];
    return german ? title.german : title.english;
}

std::optional<int> DueDialogue(std::optional<int> lastShown, int lastCompletedLevel, int chapterShown) {
    if (!lastShown) return 0;
    constexpr int kRules = static_cast<int>(sizeof(kAfter) / sizeof(kAfter[0]));
    const int n = *lastShown;
    // The 13 rules lead up to dialogue 13; a last shown 13 has no rule left.
    if (n < 0 || n >= kRules) return std::nullopt;
    // After dialogue 4 the rule is {48, 5}: dialogue 5 waits for level 48 and for chapter 5 to be
    // shown.
    const NextDialogue& rule = kAfter[n];
    if (lastCompletedLevel < rule.level) return std::nullopt;
    if (rule.chapter != 0 && chapterShown != rule.chapter) return std::nullopt;
    return n + 1;
}

}  // namespace game

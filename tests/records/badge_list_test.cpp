// The badges and the story slides as authored: the game's own files, and each fault of a badge or a
// slide refused with one line naming the file, the entry and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "records/badge_list.h"
#include "records/story_slides.h"

namespace game {
namespace {

// The picture lookup handed to both loaders for the game's own files. The content names a picture
// without folder or extension: "paw" is looked up as art/paw.svg, and a directory of that name
// does not count.
bool ArtHas(const std::string& name) {
    return std::filesystem::is_regular_file(std::string(CATNIP_CONTENT_DIR) + "/art/" + name + ".svg");
}

TEST(BadgeListTest, TheGamesOwnBadgesAreSixteenWithTheirOwnNamesAndIcons) {
    const auto result = BadgeList::Load(std::string(CATNIP_CONTENT_DIR) + "/badges.json", ArtHas);
    ASSERT_TRUE(result.ok()) << result.error;
    // This has to be fatal: the set sizes below are compared with sixteen and mean nothing for a
    // list of another length.
    ASSERT_EQ(result.list.badgesArray.size(), 16u);
    // A set drops duplicates, so sixteen inserts leave sixteen entries only if all differ; two
    // badges sharing an icon would leave 15.
    std::set<std::string> names, deNames, icons;
    for (const Badge& badge : result.list.badgesArray) {
        names.insert(badge.badgeName);
        deNames.insert(badge.deBadgeName);
        icons.insert(badge.badgeIcon);
    }
    EXPECT_EQ(names.size(), 16u);
    EXPECT_EQ(deNames.size(), 16u);
    EXPECT_EQ(icons.size(), 16u);
}

TEST(StorySlidesTest, TheGamesOwnStoryHasItsSlidesAndAGuardShorterThanItsTimer) {
    const auto result = StorySlides::Load(std::string(CATNIP_CONTENT_DIR) + "/story.json", ArtHas);
    ASSERT_TRUE(result.ok()) << result.error;
    // A lower bound, so that slides can be added to the story without touching this test.
    EXPECT_GE(result.story.introSlides.size(), 4u);
    EXPECT_LT(result.story.interactivityDelay, result.story.automaticSlideSeconds);
}

// Gives each test one content file that it overwrites as often as it likes. The directory name
// holds only the process id, which is enough because tests in one process run in turn and TearDown
// deletes the directory after each.
class ContentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("catnip-badges-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "content.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // loader opens the file. Opening it also empties the file, so no text of the previous case
    // remains.
    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    // The picture lookup for the faulty files: it knows every name but "missing". It accepts the
    // empty name too, so an empty badgeIcon has to be refused by the loader's own check for empty
    // texts and not by the lookup.
    static bool Known(const std::string& name) { return name != "missing"; }

    std::filesystem::path dir_;
    std::string path_;
};

// Makes one badge with its six texts filled in and `fields` as its last members. The caller passes
// them without braces or a leading comma, and must include the badgeIcon for the badge to be good.
std::string BadgeEntry(const std::string& fields) {
    return R"({"badgeName": "Green Paws", "deBadgeName": "Grüne Pfoten", "description": "Done.",
               "deDescription": "Geschafft.", "lockedDescription": "Do it.", "deLockedDescription": "Mach es.", )" +
           fields + "}";
}

// Sixteen good badges with `entry` as badge 3.
std::string Badges(const std::string& entry) {
    std::string list;
    // The comma goes before each entry but the first. Entries count from 0, so the fourth is the
    // "badge 3" that the messages name.
    for (int i = 0; i < 16; ++i) list += (i ? "," : "") + (i == 3 ? entry : BadgeEntry(R"("badgeIcon": "paw")"));
    return R"({"badges": [)" + list + "]}";
}

TEST_F(ContentFileTest, EachFaultOfABadgeNamesTheFileTheBadgeAndTheField) {
    // The unchanged list must load first; otherwise the faults below could come from the other
    // fifteen badges.
    Write(Badges(BadgeEntry(R"("badgeIcon": "paw")")));
    EXPECT_EQ(BadgeList::Load(path_, Known).error, "");
    struct Case {
        std::string entry;
        std::string field;
        std::string problem;
    };
    // The loader reports one fault per file. The fourth entry lacks five fields and only
    // deBadgeName is named; in the fifth, the description of the wrong type is named before the
    // three texts missing after it.
    const Case cases[] = {
        {BadgeEntry(R"("badgeIcon": "missing")"), "badgeIcon", "no picture \"missing\" in the art"},
        {BadgeEntry(R"("badgeIcon": "")"), "badgeIcon", "must not be empty"},
        {BadgeEntry(R"("badgeIcon": "paw", "points": 5)"), "points", "not a known field"},
        {R"({"badgeName": "Green Paws", "badgeIcon": "paw"})", "deBadgeName", "missing"},
        {R"({"badgeName": "Green Paws", "deBadgeName": "Grüne Pfoten", "description": 7, "badgeIcon": "paw"})",
         "description", "must be a text"},
        {R"({"badgeName": "A", "deBadgeName": "B", "description": "C", "deDescription": "D",
             "lockedDescription": "E", "deLockedDescription": "", "badgeIcon": "paw"})",
         "deLockedDescription", "must not be empty"},
    };
    for (const Case& c : cases) {
        Write(Badges(c.entry));
        // The whole message is compared, so a second fault or a wrong badge number would fail here
        // too.
        EXPECT_EQ(BadgeList::Load(path_, Known).error, path_ + ": badge 3: field \"" + c.field + "\": " + c.problem)
            << c.entry;
    }
    // The game unlocks badges 0 to 15: a shorter list would leave unlocks with nothing to show.
    Write(R"({"badges": [)" + BadgeEntry(R"("badgeIcon": "paw")") + "]}");
    EXPECT_EQ(BadgeList::Load(path_, Known).error,
              path_ + ": field \"badges\": holds 1 badges; the game unlocks badges 0 to 15");
}

// Puts `timing` first as bare members and `slide` after a slide that is good, which is why the
// faults below speak of slide 1 and not slide 0.
std::string Story(const std::string& timing, const std::string& slide) {
    return "{" + timing + R"(, "introSlides": [{"image": "story1", "enText": "Once", "deText": "Es war"}, )" +
           slide + "]}";
}
const char* const kTiming = R"("interactivityDelay": 0.5, "automaticSlideSeconds": 6)";

TEST_F(ContentFileTest, EachFaultOfTheStoryNamesTheFileTheSlideAndTheField) {
    Write(Story(kTiming, R"({"image": "story2", "enText": "Then", "deText": "Dann"})"));
    EXPECT_EQ(StorySlides::Load(path_, Known).error, "");
    struct Case {
        std::string text;
        std::string fault;
    };
    // Faults in the timing carry no slide number, as they belong to the whole file. Equal times of
    // 6 and 6 are refused, so the timer must be strictly longer than the guard.
    const Case cases[] = {
        {Story(kTiming, R"({"image": "missing", "enText": "Then", "deText": "Dann"})"),
         ": slide 1: field \"image\": no picture \"missing\" in the art"},
        {Story(kTiming, R"({"image": "story2", "enText": "Then"})"), ": slide 1: field \"deText\": missing"},
        {Story(kTiming, R"({"image": "story2", "enText": "", "deText": "Dann"})"),
         ": slide 1: field \"enText\": must not be empty"},
        // A slide that moves on before its guard is over could never be tapped on.
        {Story(R"("interactivityDelay": 6, "automaticSlideSeconds": 6)",
               R"({"image": "story2", "enText": "Then", "deText": "Dann"})"),
         ": field \"automaticSlideSeconds\": must be longer than the interactivityDelay of 6"},
        {Story(R"("interactivityDelay": -1, "automaticSlideSeconds": 6)",
               R"({"image": "story2", "enText": "Then", "deText": "Dann"})"),
         ": field \"interactivityDelay\": must be from 0 to 60, not -1"},
        {R"({"interactivityDelay": 0.5, "automaticSlideSeconds": 6, "introSlides": []})",
         ": field \"introSlides\": must be a list of at least one slide"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        // The path is put in front here, since it differs from run to run.
        EXPECT_EQ(StorySlides::Load(path_, Known).error, path_ + c.fault) << c.text;
    }
}

}  // namespace
}  // namespace game

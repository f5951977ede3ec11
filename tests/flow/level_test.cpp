// The level buttons of the world map: 1-1 always unlocked, a locked level naming the level before
// it, the first tap on an unlockable level unlocking it for good, the stars an unlocked level
// shows, the level before the first of each chapter, and the level pop-up's play button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "flow/level.h"
#include "platform/ui/animator.h"
#include "records/level_data.h"
#include "world_map_fixture.h"

namespace game::testing {
namespace {

// Adds two short ways to read a level's plate: the pictures of its three stars in order, and
// whether its lock is shown. The lock stays shown on a level that could be unlocked but has not
// been tapped yet.
class LevelButtons : public WorldMapTest {
protected:
    using WorldMapTest::WorldMapTest;
    std::vector<std::string> StarPictures(const std::string& id) {
        std::vector<std::string> names;
        for (int i = 1; i <= 3; ++i) names.push_back(Picture(Level(id) + "/Stars/Star" + std::to_string(i)));
        return names;
    }
    bool LockShown(const std::string& id) { return Shown(Level(id) + "/Lock"); }
};

TEST_F(LevelButtons, OnAFreshStartOnlyTheFirstLevelIsUnlockedAndTheSecondNamesIt) {
    OpenMap();
    EXPECT_FALSE(LockShown("1-1"));
    EXPECT_TRUE(Shown(Level("1-1") + "/Stars"));
    EXPECT_TRUE(game_.LogContains("0"));  // the stars of 1-1, as it is drawn
    EXPECT_TRUE(LockShown("1-2"));
    EXPECT_FALSE(Shown(Level("1-2") + "/Stars"));
    EXPECT_EQ(Picture(Level("1-2") + "/Lock"), "iconLock");
    // Drawing the map must not write this key, and neither must the tap on the locked level below.
    // Its presence is what makes a level count as unlocked for good.
    EXPECT_FALSE(store().HasKey("1-2-Unlocked"));

    ASSERT_TRUE(game_.Tap(Level("1-2")));
    EXPECT_EQ(TopPopUp(), "InfoScreen");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "1-2 locked");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"), "Complete Level 1-1 to unlock this Level");
    EXPECT_EQ(Picture("MainUI/InfoScreen/Panel/Symbol"), "iconLock");
    EXPECT_FALSE(store().HasKey("1-2-Unlocked"));
}

class GermanLevelButtons : public LevelButtons {
protected:
    GermanLevelButtons() : LevelButtons(InGerman()) {}
};

TEST_F(GermanLevelButtons, ALockedLevelSaysSoInGerman) {
    OpenMap();
    // The third level is tapped so that the message has to name its direct neighbour 1-2 and not
    // simply the first level.
    ASSERT_TRUE(game_.Tap(Level("1-3")));
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "1-3 gesperrt");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"), "Beende Level 1-2 um dieses Level frei zu schalten");
}

TEST_F(LevelButtons, TheFirstTapOnAnUnlockableLevelUnlocksItForGoodAndOpensItsPopUp) {
    // 11 is the number of level 1-1, so exactly one more level, 1-2, can be unlocked.
    store().SetInt("LastCompletedLevel", 11);
    // The bare level id is the key of the high score, which the level's pop-up shows below as 4321
    // Points.
    store().SetInt("1-2", 4321);
    OpenMap();
    EXPECT_TRUE(LockShown("1-2"));
    EXPECT_EQ(Picture(Level("1-2") + "/Lock"), "levelUnlockable");
    EXPECT_TRUE(LockShown("1-3"));  // its level before is not completed
    EXPECT_EQ(Picture(Level("1-3") + "/Lock"), "iconLock");
    // The badge bounces for a moment and then lies still.
    auto* animator = Find(Level("1-2") + "/Lock")->GetComponent<plat::Animator>();
    // One frame lets the animation begin; the two seconds after it are enough for it to end.
    game_.Step();
    EXPECT_TRUE(animator->isPlaying());
    game_.StepSeconds(2.0);
    EXPECT_FALSE(animator->isPlaying());

    ASSERT_TRUE(game_.Tap(Level("1-2")));
    EXPECT_TRUE(AudioManager::Instance()->levelUnlocked.IsPlaying());
    // The tap does three things at once: it stores the unlock, swaps the lock for the stars and
    // opens the level's pop-up, so no second tap is needed to play.
    EXPECT_EQ(store().GetInt("1-2-Unlocked"), 1);
    EXPECT_FALSE(LockShown("1-2"));
    EXPECT_TRUE(Shown(Level("1-2") + "/Stars"));
    EXPECT_EQ(TopPopUp(), "LevelScreen");
    EXPECT_EQ(Text("MainUI/LevelScreen/Panel/Title"), "1-2");
    EXPECT_EQ(Text("MainUI/LevelScreen/Panel/Highscore"), "4321 Points");
    EXPECT_EQ(GameManager::Instance()->levelID, "1-2");
    // The number is the chapter times ten plus the level, here 1 * 10 + 2.
    EXPECT_EQ(GameManager::Instance()->levelNumber, 12);

    // From now on it is unlocked, also on a page drawn anew.
    game_.Tap("MainUI/LevelScreen/Panel/Close");
    Settle();
    // Takes the progress back below what 1-2 requires. If it still opens, that can only come from
    // the stored unlock.
    store().SetInt("LastCompletedLevel", 0);
    OpenMap();
    EXPECT_FALSE(LockShown("1-2"));
    ASSERT_TRUE(game_.Tap(Level("1-2")));
    EXPECT_EQ(TopPopUp(), "LevelScreen");
}

TEST_F(LevelButtons, AnUnlockedLevelShowsTheStarsItHasEarned) {
    store().SetInt("1-1-Stars", 2);
    store().SetInt("1-4-Unlocked", 1);
    store().SetInt("1-4-Stars", 3);
    // This level is unlocked but has no stars stored, which must read as none. 1-1 needs no unlock
    // entry at all to show its stars.
    store().SetInt("1-5-Unlocked", 1);
    OpenMap();
    EXPECT_EQ(StarPictures("1-1"), (std::vector<std::string>{"starLit", "starLit", "starUnlit"}));
    EXPECT_EQ(StarPictures("1-4"), (std::vector<std::string>{"starLit", "starLit", "starLit"}));
    EXPECT_EQ(StarPictures("1-5"), (std::vector<std::string>{"starUnlit", "starUnlit", "starUnlit"}));
    EXPECT_TRUE(game_.LogContains("2"));
    EXPECT_TRUE(game_.LogContains("3"));
    // The page's stars: 2 + 3 of three for each of its eight levels.
    EXPECT_EQ(Text("MainUI/HUD/ChapterPanel/Stars/Label"), "5 / 24");
}

TEST_F(LevelButtons, TheLevelBeforeTheFirstOfAChapterIsTheLastOfTheChapterBefore) {
    struct Case {
        int chapter, level;
        const char* previous;
        int previousNumber;
    };
    // The levels stand under a root of their own and no map is opened, as the calculation needs
    // nothing but the level's data.
    plat::ViewObject& root = game_.engine().CreateRoot("Levels");
    // Within a chapter the level before is one lower: 10-8 gives 10-7, number 107. At the first
    // level it is the eighth of the chapter before: 2-1 gives 1-8, number 18. 1-1 is left out,
    // having no level before it.
    for (Case c : {Case{1, 2, "1-1", 11}, Case{1, 8, "1-7", 17}, Case{2, 1, "1-8", 18}, Case{9, 1, "8-8", 88},
                   Case{10, 1, "9-8", 98}, Case{10, 8, "10-7", 107}}) {
        game::Level& level = root.AddChild("Level").AddComponent<game::Level>();
        // The data has to be set first, since the calculation starts from its chapter and level.
        level.SetLevel(LevelData::Make(c.chapter, c.level, 20, 1000, {}));
        level.CalculatePreviousLevelNumber();
        EXPECT_EQ(level.previousLevel(), c.previous) << c.chapter << "-" << c.level;
        EXPECT_EQ(level.previousLevelNumber(), c.previousNumber) << c.chapter << "-" << c.level;
        // The object was created under the plain name Level and now carries the level's id, the
        // name by which a single level can be found.
        EXPECT_EQ(level.viewObject().name(), LevelData::LevelId(c.chapter, c.level));
    }
}

TEST_F(LevelButtons, ThePopUpsPlayButtonStartsTheLevelForAHeartAndCountsTowardsTheChest) {
    store().SetInt("Hearts", 3);
    // Begins at 1, so the result of 2 shows that the start is added to the count and does not
    // replace it.
    store().SetInt("ChestLevelCount", 1);
    OpenMap();
    ASSERT_TRUE(game_.Tap(Level("1-1")));
    ASSERT_TRUE(game_.Tap("MainUI/LevelScreen/Panel/PlayButton"));
    game_.Step(2);
    EXPECT_EQ(game_.engine().activeSceneName(), "Game");
    EXPECT_EQ(store().GetInt("Hearts"), 2);
    EXPECT_EQ(store().GetInt("ChestLevelCount"), 2);
    EXPECT_EQ(GameManager::Instance()->levelID, "1-1");
}

TEST_F(LevelButtons, WithoutHeartsThePlayButtonOffersHeartsInstead) {
    store().SetInt("Hearts", 0);
    OpenMap();
    ASSERT_TRUE(game_.Tap(Level("1-1")));
    ASSERT_TRUE(game_.Tap("MainUI/LevelScreen/Panel/PlayButton"));
    game_.Step(2);
    EXPECT_EQ(game_.engine().activeSceneName(), "Worldmap");
    EXPECT_EQ(TopPopUp(), "OutOfHeartsScreen");
    // A start refused for lack of hearts must not count towards the chest, or tapping play without
    // hearts would earn one.
    EXPECT_EQ(store().GetInt("ChestLevelCount"), 0);
}

}  // namespace
}  // namespace game::testing

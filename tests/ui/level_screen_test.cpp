// The level pop-up of the world map: its stars, high score and next target for each count of
// stars earned, in English and in German; it leaves the game running, and shown again it stays
// where it is among the pop-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "pop_up_fixture.h"

namespace game::testing {
namespace {

// The tests open the level pop-up for one fixed level and high score and vary only the stars
// earned, then read its labels and pictures back by path. The score thresholds go in from three
// stars down to one: 3000, 2400, 1800. The pop-up is opened repeatedly without closing, so each
// opening has to overwrite the one before. Further tests cover its place beneath a pausing pop-up
// and its German texts.
class LevelPopUp : public PopUpTest {
protected:
    using PopUpTest::PopUpTest;

    void OpenLevel(int stars) { ui_->OpenLevelScreen("3-5", stars, 1234, 3000, 2400, 1800); }
    // Takes a path below the level pop-up, whereas Text needs the full path from MainUI.
    std::string Picture(const std::string& path) {
        plat::ViewObject* o = game_.Find("MainUI/LevelScreen/" + path);
        return o ? o->GetComponent<plat::Image>()->sprite().name : "<none>";
    }
    std::vector<std::string> Stars() {
        std::vector<std::string> names;
        for (int i = 1; i <= 3; ++i) names.push_back(Picture("Panel/Stars/Star" + std::to_string(i)));
        return names;
    }
};

TEST_F(LevelPopUp, TheNextTargetFollowsTheStarsEarned) {
    struct Case {
        int stars;
        std::vector<std::string> starPictures;
        const char* target;
        const char* group;
    };
    // The stars pick the target, not the high score: 1234 is below even the 1800 for one star, yet
    // one star earned aims at 2400. With three stars nothing is left to reach, so the last target
    // stays.
    const Case cases[] = {
        {0, {"starUnlit", "starUnlit", "starUnlit"}, "1800 Points", "stars1"},
        {1, {"starLit", "starUnlit", "starUnlit"}, "2400 Points", "stars2"},
        {2, {"starLit", "starLit", "starUnlit"}, "3000 Points", "stars3"},
        {3, {"starLit", "starLit", "starLit"}, "3000 Points", "stars3"},
    };
    for (const Case& c : cases) {
        OpenLevel(c.stars);
        EXPECT_EQ(Text("MainUI/LevelScreen/Panel/Title"), "3-5");
        EXPECT_EQ(Text("MainUI/LevelScreen/Panel/Highscore"), "1234 Points");
        EXPECT_EQ(Stars(), c.starPictures) << c.stars;
        EXPECT_EQ(Text("MainUI/LevelScreen/Panel/NextTarget/Points"), c.target) << c.stars;
        EXPECT_EQ(Picture("Panel/NextTarget/Stars"), c.group) << c.stars;
        EXPECT_EQ(ui_->GetMultiStarSprite(c.stars).name, c.group) << c.stars;
        // No podium place: no podium picture.
        EXPECT_FALSE(game_.Find("MainUI/LevelScreen/Panel/Podium")->activeSelf());
    }
    // A negative count is treated like no stars.
    EXPECT_EQ(ui_->GetMultiStarSprite(-1).name, "stars1");
}

TEST_F(LevelPopUp, ItLeavesTheGameRunningAndShownAgainStaysBelowWhatIsOnTop) {
    OpenLevel(0);
    EXPECT_EQ(timeScale(), 1.0f);
    ui_->OpenInfoScreen("Title", "Text", ui_->infoSymbol, false);
    // Opening it again must refresh its texts without raising it over the info pop-up or lifting
    // that pop-up's pause.
    OpenLevel(2);
    EXPECT_EQ(timeScale(), 0.0f);  // the info pop-up's pause holds
    plat::ViewObject* level = PopUp("LevelScreen");
    plat::ViewObject* info = PopUp("InfoScreen");
    // The higher sibling index is drawn on top.
    EXPECT_LT(level->siblingIndex(), info->siblingIndex());
    EXPECT_EQ(Text("MainUI/LevelScreen/Panel/NextTarget/Points"), "3000 Points");

    ui_->CloseAllPopUps();
    Settle();
    OpenLevel(1);
    ui_->ClosePopUp();
    EXPECT_EQ(timeScale(), 1.0f);
}

class GermanLevelPopUp : public LevelPopUp {
protected:
    // The language has to reach the base constructor, where the game is built.
    GermanLevelPopUp() : LevelPopUp(InGerman()) {}
};

TEST_F(GermanLevelPopUp, ScoresAreInPunkte) {
    OpenLevel(1);
    EXPECT_EQ(Text("MainUI/LevelScreen/Panel/Highscore"), "1234 Punkte");
    EXPECT_EQ(Text("MainUI/LevelScreen/Panel/NextTarget/Points"), "2400 Punkte");
}

}  // namespace
}  // namespace game::testing

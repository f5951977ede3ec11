// The chapters of the world map: what a chapter display shows and starts (the titles, the stars,
// the story dialogues, the treasure chest), the next-chapter button and its unlock pop-up on both
// paths, the previous and secret chapter buttons, the chapters outside 1 to 10 that are never
// shown nor saved, and what the map's start asks for (the review, the days-played badge).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "flow/chapter_buttons.h"
#include "flow/chapter_manager.h"
#include "flow/chapter_rules.h"
#include "flow/game_manager.h"
#include "platform/services/rewarded_video.h"
#include "progress/badges.h"
#include "records/game_content.h"
#include "story/dialogues.h"
#include "world_map_fixture.h"

namespace game::testing {
namespace {

// Keeps the dialogue numbers in the order they were asked for. The tests compare the whole list,
// so a dialogue too many fails them just as a missing one does.
class RecordingDialogues : public Dialogues {
public:
    void StartDialogue(int n) override { started.push_back(n); }
    std::vector<int> started;
};

// Notes the badges handed to UnlockBadge. The initial check does nothing here, so what stands in
// the list came through UnlockBadge alone.
class RecordingBadges : public Badges {
public:
    void UnlockBadge(int badgeId) override { unlocked.push_back(badgeId); }
    void CheckBadgesInitialState() override {}
    std::vector<int> unlocked;
};

// Puts the two recorders in place of the story dialogues and the badges for the length of one
// test. The inherited constructors let a derived fixture choose the language of the game.
class Chapters : public WorldMapTest {
protected:
    using WorldMapTest::WorldMapTest;

    void SetUp() override {
        WorldMapTest::SetUp();
        // What is registered is the address of a member of this fixture, so TearDown has to take
        // it back before the fixture is destroyed.
        Dialogues::Provide(&dialogues_);
        Badges::Provide(&badges_);
        // A second service is not made where the game already has one. In that case video_ stays
        // null, and its reset in TearDown does nothing.
        if (!plat::RewardedVideoService::Exists()) video_ = std::make_unique<plat::RewardedVideoService>();
    }
    // Takes the recorders back while they still exist. A test may have withdrawn the dialogues
    // itself already, so withdrawing the same recorder twice has to be harmless.
    void TearDown() override {
        Dialogues::Withdraw(&dialogues_);
        Badges::Withdraw(&badges_);
        video_.reset();
    }
    ChapterManager& manager() { return *ChapterManager::Instance(); }
    std::string ChapterTitleShown() { return Text("MainUI/HUD/ChapterPanel/Title"); }
    // A video is ready for the chest, or the service has none to give.
    void VideoReady(bool ready) {
        plat::RewardedVideoService& video = plat::RewardedVideoService::Get();
        video.SetAvailable(ready);
        video.Initialize("test", true);
        // The answer is dropped: the service is asked once before the wait, and the wait is a
        // tenth of a second longer than its default load time, so a load of that length has ended
        // when the helper returns.
        video.IsReady();
        game_.StepSeconds(plat::RewardedVideoService::kDefaultLoadSeconds + 0.1);
    }

    RecordingDialogues dialogues_;
    RecordingBadges badges_;
    std::unique_ptr<plat::RewardedVideoService> video_;  // when the game has none of its own
};

constexpr const char* kNext = "MainUI/Chapter/NextChapterButton";
constexpr const char* kPrevious = "MainUI/Chapter/PreviousChapterButton";
constexpr const char* kUnlock = "MainUI/UnlockChapterScreen/Panel/UnlockButton";

// Runs on a store nobody has written to. The 24 is three stars for each of the page's eight
// levels, and dialogue 0 is due because none has been shown yet.
TEST_F(Chapters, TheFirstVisitShowsChapterOneAndStartsTheFirstDialogue) {
    OpenMap();
    EXPECT_EQ(store().GetInt("Chapter"), 1);
    EXPECT_EQ(Text("MainUI/HUD/ChapterPanel/Number"), "Chapter 1");
    EXPECT_EQ(ChapterTitleShown(), "THE GRASSLANDS");
    EXPECT_EQ(Text("MainUI/HUD/ChapterPanel/Stars/Label"), "0 / 24");
    EXPECT_EQ(dialogues_.started, std::vector<int>{0});
    EXPECT_EQ(Find("ChapterManager/ReviewRequest"), nullptr);
    EXPECT_TRUE(badges_.unlocked.empty());
}

TEST_F(Chapters, WithoutADialogueManagerTheDueDialogueIsOnlyLogged) {
    // Has to come before the map opens, since on a fresh store dialogue 0 is due at that very
    // moment.
    Dialogues::Withdraw(&dialogues_);
    OpenMap();
    EXPECT_TRUE(game_.LogContains("DialogueManager is null!"));
}

TEST(ChapterRules, ChapterTitlesInBothLanguagesAndNoneOutsideTheTen) {
    EXPECT_EQ(ChapterTitle(1, false), "THE GRASSLANDS");
    EXPECT_EQ(ChapterTitle(1, true), "DIE GRÜNLANDE");
    EXPECT_EQ(ChapterTitle(5, true), "EMERALD CITY");
    EXPECT_EQ(ChapterTitle(10, false), "DAREV FORTRESS");
    EXPECT_EQ(ChapterTitle(10, true), "DAREV FESTUNG");
    // 0 and 11 lie directly beside the valid range of 1 to 10, so a bound that is off by one shows
    // up here.
    for (int outside : {0, 11, -1}) {
        EXPECT_EQ(ChapterTitle(outside, false), "UNDEFINED TITLE");
        EXPECT_EQ(ChapterTitle(outside, true), "UNDEFINED TITLE");
    }
}

// Checks the rule as a plain function, without a map. Its inputs are the last dialogue shown, if
// any, the number of the last completed level and the chapter on display; the result is the one
// dialogue to start, or none.
TEST(ChapterRules, EachDialogueStartsOnceTheProgressAndWhereSaidTheChapterShownReachIt) {
    struct Case {
        std::optional<int> lastShown;
        int lastCompleted;
        int chapter;
        std::optional<int> due;
    };
    // A level's number is its chapter times ten plus its place, so 48 is level 4-8 and 108 is
    // 10-8. After dialogue 4, the row with 48 and chapter 5 gives 5, while chapter 4 or level 47
    // gives none: both conditions must hold. Dialogue 7 is different: it is due at 68 even with
    // chapter 1 shown. At most the next dialogue is due, and after 13 there is none.
    const Case cases[] = {
        {std::nullopt, 0, 1, 0},   {std::nullopt, 88, 7, 0},  // none shown: the first, whatever else
        {0, 0, 1, std::nullopt},   {0, 11, 1, 1},             {1, 17, 2, std::nullopt}, {1, 18, 1, 2},
        {2, 28, 3, 3},             {3, 37, 4, std::nullopt},  {3, 38, 4, 4},
        {4, 48, 4, std::nullopt},  {4, 48, 5, 5},             {4, 47, 5, std::nullopt},  // also the chapter
        {5, 58, 5, std::nullopt},  {5, 58, 6, 6},             {6, 68, 1, 7},
        {7, 78, 7, std::nullopt},  {7, 78, 8, 8},             {8, 88, 8, 9},
        {9, 88, 8, std::nullopt},  {9, 88, 9, 10},            {10, 97, 9, std::nullopt}, {10, 98, 9, 11},
        {11, 98, 9, std::nullopt}, {11, 98, 10, 12},          {12, 107, 10, std::nullopt}, {12, 108, 10, 13},
        {13, 108, 10, std::nullopt}, {20, 108, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DueDialogue(c.lastShown, c.lastCompleted, c.chapter), c.due)
            << "last shown " << (c.lastShown ? std::to_string(*c.lastShown) : "none") << ", completed "
            << c.lastCompleted << ", chapter " << c.chapter;
    }
}

TEST_F(Chapters, TheFifthDialogueWaitsForTheFifthChapterToBeShown) {
    // Progress alone would allow dialogue 5, as level 4-8 is completed. What is still lacking is
    // chapter 5 on display, so opening the map on chapter 4 must start nothing.
    store().SetInt("LastShownDialogue", 4);
    store().SetInt("LastCompletedLevel", 48);
    store().SetInt("UnlockedChapter", 5);
    store().SetInt("Chapter", 4);
    OpenMap();
    EXPECT_TRUE(dialogues_.started.empty());
    // Chapter 5 is unlocked already, so this tap turns the page at once instead of opening the
    // unlock pop-up, and showing the page is what starts the dialogue.
    ASSERT_TRUE(game_.Tap(kNext));
    EXPECT_EQ(store().GetInt("Chapter"), 5);
    EXPECT_EQ(dialogues_.started, std::vector<int>{5});
}

TEST_F(Chapters, TheChestComesAfterTheDaysLevelStartsOnceAVideoIsReady) {
    // With dialogue 0 seen and no level completed, no story dialogue is due when the map opens.
    store().SetInt("LastShownDialogue", 0);
    // Three level starts are enough for the first chest of a day.
    store().SetInt("ChestLevelCount", 3);
    VideoReady(false);
    OpenMap();
    EXPECT_NE(TopPopUp(), "ZividirariChestScreen");
    // Without a video the starts are kept, not used up: the same three bring the chest below as
    // soon as a video is ready.
    EXPECT_EQ(store().GetInt("ChestLevelCount"), 3);
    EXPECT_EQ(store().GetInt("ChestsCollectedToday"), 0);

    VideoReady(true);
    OpenMap();
    EXPECT_EQ(TopPopUp(), "ZividirariChestScreen");
    EXPECT_TRUE(AudioManager::Instance()->lordZividirariChest.IsPlaying());
    // Showing the chest sets the count of starts back to 0 and counts the chest for the day, which
    // raises the number of starts the next one takes.
    EXPECT_EQ(store().GetInt("ChestLevelCount"), 0);
    EXPECT_EQ(store().GetInt("ChestsCollectedToday"), 1);
    ASSERT_TRUE(game_.Tap("MainUI/ZividirariChestScreen/Panel/Close"));
    Settle();

    // The second chest of the day takes five more starts.
    store().SetInt("ChestLevelCount", 4);
    // Four starts would have been enough for the first chest but are one short for the second. The
    // video made ready above still serves here.
    OpenMap();
    EXPECT_EQ(TopPopUp(), "");
    store().SetInt("ChestLevelCount", 5);
    OpenMap();
    EXPECT_EQ(TopPopUp(), "ZividirariChestScreen");
    EXPECT_EQ(store().GetInt("ChestsCollectedToday"), 2);
}

TEST_F(Chapters, TheNextChapterButtonIsUsableOnlyOnceThePagesLastLevelIsCompleted) {
    // 17 is level 1-7, one short of the page's last, 1-8. The arrow must then be both hidden and
    // unusable, so the two are checked apart.
    store().SetInt("LastCompletedLevel", 17);
    OpenMap();
    EXPECT_FALSE(Shown(std::string(kNext) + "/Picture"));
    EXPECT_FALSE(Find(kNext)->GetComponent<plat::Button>()->interactable());
    EXPECT_FALSE(Shown(kPrevious));  // the first page has none

    store().SetInt("LastCompletedLevel", 18);
    // The store was changed behind the map's back, so the map is opened anew to read it.
    OpenMap();
    EXPECT_TRUE(Shown(std::string(kNext) + "/Picture"));
    // Completing 1-8 makes the button usable but does not unlock chapter 2. The arrow is therefore
    // the locked one, and a tap asks for the unlock instead of turning the page.
    EXPECT_EQ(Picture(std::string(kNext) + "/Picture"), "chapterArrowLocked");
    ASSERT_TRUE(game_.Tap(kNext));
    EXPECT_EQ(TopPopUp(), "UnlockChapterScreen");
}

TEST_F(Chapters, TooFewStarsTheUnlockPopUpIsRedAndSaysHowManyItTakes) {
    store().SetInt("LastCompletedLevel", 18);
    // One star below the 12 that chapter 2 takes, the closest case that must still be refused.
    store().SetInt("Stars", 11);
    OpenMap();
    ASSERT_TRUE(game_.Tap(kNext));
    EXPECT_EQ(Text("MainUI/UnlockChapterScreen/Panel/Stars/Label"), "11 / 12");
    EXPECT_EQ(Picture(kUnlock), "buttonRed");
    ASSERT_TRUE(game_.Tap(kUnlock));
    EXPECT_EQ(TopPopUp(), "InfoScreen");
    // The message takes the place of the unlock pop-up and does not lie on top of it, so a single
    // pop-up is left open.
    EXPECT_EQ(ui_->activePopUps.size(), 1u);
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "Insufficient stars");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"), "Sorry, but you need 12 Stars to unlock the next chapter");
    EXPECT_EQ(store().GetInt("UnlockedChapter"), 1);
    EXPECT_EQ(store().GetInt("Stars"), 11);
}

TEST_F(Chapters, EnoughStarsTheUnlockPopUpIsGreenAndTheButtonThenLeadsOn) {
    store().SetInt("LastCompletedLevel", 18);
    // Exactly the number needed, so the comparison has to accept equality.
    store().SetInt("Stars", 12);
    OpenMap();
    ASSERT_TRUE(game_.Tap(kNext));
    EXPECT_EQ(Picture(kUnlock), "buttonGreen");
    ASSERT_TRUE(game_.Tap(kUnlock));
    EXPECT_TRUE(AudioManager::Instance()->win.IsPlaying());
    EXPECT_EQ(store().GetInt("UnlockedChapter"), 2);
    // The stars are a threshold and not a price: all 12 are still there after the unlock.
    EXPECT_EQ(store().GetInt("Stars"), 12);
    EXPECT_EQ(TopPopUp(), "InfoScreen");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "Congrats!");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"), "You have unlocked a new chapter.");
    // The arrow changes on the page already shown, without the map being opened again.
    EXPECT_EQ(Picture(std::string(kNext) + "/Picture"), "chapterArrowOpen");
    ASSERT_TRUE(game_.Tap("MainUI/InfoScreen/Panel/Button"));
    // The message has to be gone before the map's own buttons are used again.
    Settle();

    ASSERT_TRUE(game_.Tap(kNext));
    EXPECT_EQ(store().GetInt("Chapter"), 2);
    EXPECT_EQ(ChapterTitleShown(), "THE WINTERLANDS");
    ASSERT_TRUE(game_.Tap(kPrevious));
    EXPECT_EQ(store().GetInt("Chapter"), 1);
    EXPECT_EQ(ChapterTitleShown(), "THE GRASSLANDS");
}

TEST_F(Chapters, NoUnlockRaisesTheUnlockedChapterPastTheLastRegularOne) {
    store().SetInt("Chapter", 7);
    store().SetInt("UnlockedChapter", 8);
    OpenMap();
    auto* next = Find(kNext)->GetComponent<NextChapterButton>();
    // Called directly, without the button and its pop-up. Chapter 8 is the last that is unlocked
    // this way; 9 and 10 are secret chapters, which are bought, so the value must not go on to 9.
    next->UnlockChapter();
    EXPECT_EQ(store().GetInt("UnlockedChapter"), 8);
}

TEST_F(Chapters, AChapterOutsideOneToTenIsNeitherShownNorSaved) {
    store().SetInt("Chapter", 3);
    OpenMap();
    // Kept to compare addresses: a refused load must leave the very same page standing, not build
    // an equal one.
    plat::ViewObject* page = manager().shownChapter();
    for (int outside : {0, 11, -1, 100}) {
        manager().LoadChapterNumber(outside);
        EXPECT_TRUE(game_.LogContains("There is no chapter " + std::to_string(outside))) << outside;
        EXPECT_EQ(store().GetInt("Chapter"), 3) << outside;
        EXPECT_EQ(manager().shownChapter(), page) << outside;
    }
    EXPECT_EQ(ChapterTitleShown(), "THE DESERTLANDS");
}

// A bad number from the store is treated differently from a bad request on an open map. Here there
// is no page to stay on, so the map falls back to chapter 1 and writes that over the saved value.
TEST_F(Chapters, ASavedChapterOutsideOneToTenOpensTheMapOnTheFirst) {
    for (int saved : {0, 11, -4}) {
        store().SetInt("Chapter", saved);
        OpenMap();
        EXPECT_EQ(store().GetInt("Chapter"), 1) << saved;
        EXPECT_EQ(ChapterTitleShown(), "THE GRASSLANDS") << saved;
        EXPECT_TRUE(game_.LogContains("There is no chapter " + std::to_string(saved) + ": the map opens on chapter 1"));
    }
}

TEST_F(Chapters, ABoughtSecretChaptersButtonLeadsThereAndOnItsOwnPageBack) {
    OpenMap();
    EXPECT_FALSE(Shown("MainUI/HUD/SecretChapter9/Button"));
    // A purchase is stored under the item's name. The first item of this list belongs to chapter 9
    // and the second to chapter 10, so only the button of chapter 9 may appear.
    store().SetInt(Content().store.levels[0].itemName, 1);
    store().SetInt("UnlockedChapter", 3);
    OpenMap();
    EXPECT_TRUE(Shown("MainUI/HUD/SecretChapter9/Button"));
    EXPECT_FALSE(Shown("MainUI/HUD/SecretChapter10/Button"));
    EXPECT_EQ(Text("MainUI/HUD/SecretChapter9/Button/Label"), "Chapter 9");
    ASSERT_TRUE(game_.Tap("MainUI/HUD/SecretChapter9/Button"));
    EXPECT_EQ(store().GetInt("Chapter"), 9);
    EXPECT_EQ(ChapterTitleShown(), "SECRET HILLS");

    struct Case {
        int unlockedChapter;
        int leadsTo;
    };
    // On the secret chapter's own page the button leads back to the highest unlocked chapter,
    // whichever page the player came from.
    for (Case c : {Case{3, 3}, Case{8, 8}}) {
        store().SetInt("UnlockedChapter", c.unlockedChapter);
        // Loads page 9 again after the store has changed, so that the label is drawn from the new
        // value. In the second round it also returns from the chapter the last tap led to.
        manager().LoadChapterNumber(9);
        const std::string name = "Chapter " + std::to_string(c.leadsTo);
        EXPECT_EQ(Text("MainUI/HUD/SecretChapter9/Button/Label"), name);
        ASSERT_TRUE(game_.Tap("MainUI/HUD/SecretChapter9/Button"));
        EXPECT_EQ(store().GetInt("Chapter"), c.leadsTo);
    }
}

TEST_F(Chapters, ASecretChapterBoughtOnTheMapShowsItsButtonAtOnce) {
    store().SetInt("Coins", 1000);
    OpenMap();
    const std::vector<Item>& secrets = Content().store.levels;
    // Stops the test before the second item is used if the list is shorter.
    ASSERT_EQ(secrets.size(), 2u);
    // The map is not opened again after the purchase, so the button has to appear on the page
    // already shown.
    GameManager::Instance()->BuyChapter(secrets[1]);
    EXPECT_TRUE(store().HasKey(secrets[1].itemName));
    EXPECT_TRUE(Shown("MainUI/HUD/SecretChapter10/Button"));
    EXPECT_FALSE(Shown("MainUI/HUD/SecretChapter9/Button"));
    EXPECT_EQ(Text("MainUI/HUD/SecretChapter10/Button/Label"), "Chapter 10");
}

TEST_F(Chapters, TheLeaderboardButtonOpensTheLeaderboardsOnTheChapterShown) {
    store().SetInt("UnlockedChapter", 4);
    store().SetInt("Chapter", 4);
    OpenMap();
    ASSERT_TRUE(game_.Tap("MainUI/HUD/LeaderboardButton"));
    EXPECT_EQ(TopPopUp(), "LeaderboardScreen");
    EXPECT_EQ(game_.engine().timeScale(), 0.0f);
    // Among the leaderboards' chapter buttons the red picture marks the one selected, which is the
    // chapter the map was showing.
    EXPECT_EQ(Picture("MainUI/LeaderboardScreen/Panel/Chapter4"), "buttonRed");
    EXPECT_EQ(Text("MainUI/LeaderboardScreen/Panel/ChapterTitle"), Text("MainUI/HUD/ChapterPanel/Title"));
}

TEST_F(Chapters, TheMapsStartAsksForAReviewOnlyAtItsFourPointsOfProgress) {
    struct Case {
        int lastCompleted;
        bool review;
    };
    // The review hangs on an exact level, not on having passed it: 21 asks and 22 does not. As 22
    // comes right after 21, it also shows that an earlier request does not linger on a map opened
    // anew.
    for (Case c : {Case{12, true}, Case{21, true}, Case{22, false}, Case{32, true}, Case{44, true}, Case{45, false}}) {
        store().SetInt("LastCompletedLevel", c.lastCompleted);
        OpenMap();
        EXPECT_EQ(Find("ChapterManager/ReviewRequest") != nullptr, c.review) << c.lastCompleted;
    }
}

TEST_F(Chapters, TheDaysPlayedBadgeComesAfterMoreThanFourDays) {
    store().SetInt("PlayedDays", 4);
    OpenMap();
    EXPECT_TRUE(badges_.unlocked.empty());
    store().SetInt("PlayedDays", 5);
    OpenMap();
    // The recorder has run through both openings, so the single entry proves that four days gave
    // nothing and five gave badge 14 once.
    EXPECT_EQ(badges_.unlocked, std::vector<int>{14});
}

TEST_F(Chapters, TheHeadsUpDisplayShowsThePlayerAndDrivesTheHeartsAndCoins) {
    store().SetString("PlayerName", "Mittens");
    store().SetInt("Stars", 42);
    store().SetInt("Hearts", 2);
    store().SetInt("Coins", 75);
    store().SetInt("ProfileImage", 3);
    OpenMap();
    EXPECT_EQ(Text("MainUI/HUD/Bar/PlayerName"), "Mittens");
    EXPECT_EQ(Text("MainUI/HUD/Bar/Stars/Label"), "42");
    EXPECT_EQ(Picture("MainUI/HUD/Bar/ProfileIcon"), "profileIconRira");
    EXPECT_EQ(Text("MainUI/HUD/Bar/Coins/Label"), "75");
    EXPECT_EQ(Picture("MainUI/HUD/Bar/Hearts/Heart1"), "iconHeart");
    // With two hearts, Heart1 is full and Heart2 is empty, which fits hearts numbered from 0.
    EXPECT_EQ(Picture("MainUI/HUD/Bar/Hearts/Heart2"), "iconHeartEmpty");
    // The interface manager must hold this very label and not another with the same text, or its
    // changes to the coins would not show up here.
    EXPECT_EQ(ui_->coinsText.get(), Find("MainUI/HUD/Bar/Coins/Label")->GetComponent<plat::TextLabel>());

    ASSERT_TRUE(game_.Tap("MainUI/HUD/Bar/MainMenuButton"));
    game_.Step(2);
    EXPECT_EQ(game_.engine().activeSceneName(), "MainMenu");
}

// The buttons over the map are never laid over a level's plate, on any page: a tap meant for
// the level would open the store.
TEST_F(Chapters, NoPageHasALevelUnderTheStoreOrTheLeaderboardButton) {
    // The comparisons are strict, so rectangles that only touch do not overlap: with one from 0 to
    // 100 and the other starting at 100, the test 100 < 100 fails.
    auto overlap = [](const plat::Rect& a, const plat::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (int chapter = 1; chapter <= 10; ++chapter) {
        // Writing the chapter is enough to open any of the ten pages, the secret ones included,
        // without unlocking or buying them.
        store().SetInt("Chapter", chapter);
        OpenMap();
        for (int level = 1; level <= 8; ++level) {
            const std::string id = std::to_string(chapter) + "-" + std::to_string(level);
            // Ends the test if a plate is missing or hidden, before its rectangle is read.
            ASSERT_TRUE(Shown(Level(id))) << id;
            const plat::Rect plate = Find(Level(id))->rect().WorldRect();
            for (const char* button : {"MainUI/HUD/ShopButton", "MainUI/HUD/LeaderboardButton"}) {
                EXPECT_FALSE(overlap(plate, Find(button)->rect().WorldRect())) << id << " under " << button;
            }
        }
    }
}

// The language is handed over through the constructor, so the game already speaks German when the
// map is opened.
class GermanChapters : public Chapters {
protected:
    GermanChapters() : Chapters(InGerman()) {}
};

TEST_F(GermanChapters, TheChapterAndItsUnlockSpeakGerman) {
    store().SetInt("LastCompletedLevel", 18);
    // Fewer than the 12 stars needed, so the tap on the unlock button leads to the refusal whose
    // wording is checked.
    store().SetInt("Stars", 3);
    OpenMap();
    EXPECT_EQ(Text("MainUI/HUD/ChapterPanel/Number"), "Kapitel 1");
    EXPECT_EQ(ChapterTitleShown(), "DIE GRÜNLANDE");
    ASSERT_TRUE(game_.Tap(kNext));
    ASSERT_TRUE(game_.Tap(kUnlock));
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Title"), "Zu wenig Sterne");
    EXPECT_EQ(Text("MainUI/InfoScreen/Panel/Content"),
              "Tut mir Leid , aber du brauchst 12 Sterne um das nächste Kapitel frei zu schalten.");
}

}  // namespace
}  // namespace game::testing

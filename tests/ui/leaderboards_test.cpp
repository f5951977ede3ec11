// The leaderboards in the pop-ups, against a games account answered by hand: the leaderboard each
// level button opens, the podium pictures of the level pop-up and of the results with the global
// rank line, answers that come too late for what the pop-up shows, and the leaderboard pop-up's
// chapters and level buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "harness/fake_games_account.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "pop_up_fixture.h"
#include "records/level_data.h"
#include "ui/leaderboard_screen.h"

namespace game::testing {
namespace {

using View = harness::FakeGamesAccount::View;

// The tests open pop-ups through the UI manager while a fake account records which ranks were
// asked for and which leaderboards were shown. A test then delivers a rank when it chooses, with
// Answer for a request by its index or AnswerLast for the newest one, which is how late and
// repeated answers are staged. The results take their level from GameManager, so a level has to be
// selected before they open. The leaderboard pop-up takes its first chapter from the store
// instead.
constexpr const char* kLevelPodium = "MainUI/LevelScreen/Panel/Podium";
constexpr const char* kResultsPodium = "MainUI/GameOverScreen/Panel/Podium";
constexpr const char* kRecordLine = "MainUI/GameOverScreen/Panel/Record";

class Leaderboards : public PopUpTest {
protected:
    using PopUpTest::PopUpTest;

    // Makes the level the current one in GameManager, where OpenResults reads its ID.
    void Select(int chapter, int level) {
        GameManager::Instance()->SetLevelStats(LevelData::Make(chapter, level, 20, 1000, {}));
    }
    // Selects the level as well, so an OpenResults that follows belongs to the same level.
    void OpenLevel(int chapter, int level) {
        Select(chapter, level);
        ui_->OpenLevelScreen(LevelData::LevelId(chapter, level), 1, 500, 1000, 800, 600);
    }
    // The signed-in state is passed in, not read from account_. A test can therefore sign the
    // player out for the results alone, or has to set both.
    void OpenResults(int oldRank, bool loggedIn = true) {
        ui_->OpenGameOverScreen(GameManager::Instance()->levelID, 1, 0, 700, 2, "Record: 900", 1000, 800, 600,
                                oldRank, loggedIn);
    }
    // The podium's picture, "" while it is hidden.
    std::string Podium(const std::string& path) {
        // A podium counts as hidden when a parent is inactive too, and a missing object also gives
        // "".
        plat::ViewObject* o = game_.Find(path);
        return o && o->activeInHierarchy() ? o->GetComponent<plat::Image>()->sprite().name : "";
    }
    // Reads the picture even while the object is hidden, which Podium cannot do; the object has to
    // exist.
    std::string Look(const std::string& path) { return game_.Find(path)->GetComponent<plat::Image>()->sprite().name; }
    plat::Button& ButtonAt(const std::string& path) { return *game_.Find(path)->GetComponent<plat::Button>(); }
    // Taps once the pop-up has come in.
    void TapShown(const std::string& path) {
        // A pop-up takes no tap in the frame it appears and its buttons move while it grows, so
        // the motion has to finish first. The ASSERT leaves only this helper, and the calling test
        // goes on.
        Settle();
        ASSERT_TRUE(game_.Tap(path)) << path;
    }

    harness::FakeGamesAccount account_;
};

// ---------------------------------------------------------------- the leaderboard of a level

TEST_F(Leaderboards, ALevelsButtonsOpenItsLeaderboardTheSecretChaptersOneEach) {
    struct Case {
        int chapter, level;
        const char* key;
    };
    // A regular chapter has one leaderboard per level, up to 8-8. In chapters 9 and 10 the level
    // number drops out, so 9-4 gives "9" and 10-2 gives "10".
    const Case cases[] = {{3, 5, "3-5"}, {8, 8, "8-8"}, {9, 4, "9"}, {10, 2, "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The comparison below is on the whole list, so views from the case before must go first.
        account_.viewsShown.clear();
        OpenLevel(c.chapter, c.level);
        EXPECT_EQ(account_.ranksAsked.back(), c.key) << "the level pop-up's rank";
        TapShown("MainUI/LevelScreen/Panel/LeaderboardButton");
        OpenResults(0);
        EXPECT_EQ(account_.ranksAsked.back(), c.key) << "the results' rank";
        TapShown("MainUI/GameOverScreen/Panel/LeaderboardButton");
        EXPECT_EQ(account_.viewsShown, (std::vector<View>{{c.key, true}, {c.key, true}}));
        ui_->CloseAllPopUps();
        Settle();
    }
}

TEST_F(Leaderboards, SignedOutNoRankIsAskedForAndTheButtonAsksForTheLoginPrompt) {
    // With nobody signed in, neither pop-up may ask for a rank, yet the button still passes its
    // request on to the account.
    account_.loggedIn = false;
    OpenLevel(2, 3);
    OpenResults(0, false);
    EXPECT_TRUE(account_.ranksAsked.empty());
    TapShown("MainUI/LevelScreen/Panel/LeaderboardButton");
    // The account opens the login prompt for a signed-out player asked so.
    EXPECT_EQ(account_.viewsShown, (std::vector<View>{{"2-3", true}}));
}

// ---------------------------------------------------------------- the level pop-up's podium

TEST_F(Leaderboards, TheLevelPopUpShowsAPodiumPlaceOnly) {
    struct Case {
        const char* answer;
        std::vector<int> ranks;  // in the order they arrive
        const char* podium;
    };
    // Ranks 1 to 3 have a picture; 4 and the -1 of an empty board have none. In the last case both
    // ranks answer the same request, and the 7 must not take podium3 away.
    const Case cases[] = {
        {"first", {1}, "podium1"},   {"second", {2}, "podium2"},          {"fourth", {4}, ""},
        {"empty board", {-1}, ""},   {"not on the board: no answer", {}, ""},
        {"a podium place, then a worse rank leaves it", {3, 7}, "podium3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Shown again for the same level, the picture of the case before goes until the new rank comes.
        OpenLevel(1, 2);
        EXPECT_EQ(Podium(kLevelPodium), "");
        for (int rank : c.ranks) account_.AnswerLast(rank);
        EXPECT_EQ(Podium(kLevelPodium), c.podium);
    }
}

TEST_F(Leaderboards, ARankForALevelNoLongerShownOrAfterThePopUpClosedChangesNothing) {
    OpenLevel(3, 5);
    OpenLevel(2, 1);  // the same pop-up, now for another level
    // Both requests are still open here: index 0 is for 3-5 and index 1 for 2-1. Taking the first
    // answer would show podium1 on the wrong level.
    account_.Answer(0, 1);
    EXPECT_EQ(Podium(kLevelPodium), "") << "the first level's rank";
    account_.Answer(1, 2);
    EXPECT_EQ(Podium(kLevelPodium), "podium2");

    OpenLevel(2, 1);
    ui_->ClosePopUp();
    account_.AnswerLast(1);  // while it leaves
    Settle();
    account_.AnswerLast(1);  // once hidden
    // Podium would give "" merely because the pop-up is hidden, so the picture itself is read to
    // show that neither late answer set it.
    EXPECT_EQ(Look(kLevelPodium), "");
    // A fresh opening must show no leftover and still accept its own rank, so ignoring late
    // answers has not shut out later ones.
    OpenLevel(4, 4);
    EXPECT_EQ(Podium(kLevelPodium), "");
    account_.AnswerLast(3);
    EXPECT_EQ(Podium(kLevelPodium), "podium3");
}

// ---------------------------------------------------------------- the results' podium

TEST_F(Leaderboards, TheResultsShowThePodiumAndTheGlobalRankLineForANewOrBetterPlace) {
    struct Case {
        const char* play;
        int oldRank, rank;
        const char* podium;
        const char* record;
    };
    // The rank line needs a podium place better than the old rank, with 0 counting as no rank yet.
    // From 5 to 2 is a gain, from 2 to 2 is not, and an old rank of -1 keeps the record line even
    // though podium3 appears.
    const Case cases[] = {
        {"climbed from fifth", 5, 2, "podium2", "WOW! Global Highscore\nRANK 2!"},
        {"no rank at the start", 0, 1, "podium1", "WOW! Global Highscore\nRANK 1!"},
        {"kept second", 2, 2, "podium2", "Record: 900"},
        {"empty at the start", -1, 3, "podium3", "Record: 900"},
        {"fourth", 0, 4, "", "Record: 900"},
        {"the board is empty", 0, -1, "", "Record: 900"},
    };
    Select(5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        // The results are opened over themselves each time, so every opening has to restore the
        // record text that an earlier case replaced with the rank line. Likewise, rank 4 has to
        // hide the podium3 of the case before it.
        OpenResults(c.oldRank);
        EXPECT_EQ(account_.ranksAsked.back(), "5-5");
        account_.AnswerLast(c.rank);
        EXPECT_EQ(Podium(kResultsPodium), c.podium);
        EXPECT_EQ(Text(kRecordLine), c.record);
    }
}

// Unlike the level pop-up, the results do not clear the podium when opened again; an answer counts
// only if it belongs to the play now shown.
TEST_F(Leaderboards, TheResultsKeepTheirPodiumUntilARankOfTheirOwnPlayArrives) {
    Select(5, 5);
    OpenResults(0);
    account_.AnswerLast(2);
    OpenResults(0);  // the next play, before its rank
    EXPECT_EQ(Podium(kResultsPodium), "podium2");
    // If accepted, this rank of 1 would show both podium1 and the rank line, so the two checks
    // that follow would catch it.
    account_.Answer(0, 1);  // the earlier play's answer, once more
    EXPECT_EQ(Podium(kResultsPodium), "podium2");
    EXPECT_EQ(Text(kRecordLine), "Record: 900");
    OpenResults(0, false);  // signed out since: nothing asked, nothing changes
    EXPECT_EQ(account_.ranksAsked.size(), 2u);
    // This request was still unanswered when the signed-out play replaced its own, so its rank is
    // stale although no newer request exists.
    account_.Answer(1, 3);
    EXPECT_EQ(Podium(kResultsPodium), "podium2");
}

// The language goes in through the constructor because the base class builds the game there,
// before SetUp runs.
class GermanLeaderboards : public Leaderboards {
protected:
    GermanLeaderboards() : Leaderboards(InGerman()) {}
};

TEST_F(GermanLeaderboards, TheGlobalRankLineSpeaksGerman) {
    Select(1, 1);
    OpenResults(5);
    account_.AnswerLast(2);
    EXPECT_EQ(Text(kRecordLine), "Globaler Highscore\nPLATZ 2!");
}

// ---------------------------------------------------------------- the leaderboard pop-up

class LeaderboardPopUp : public Leaderboards {
protected:
    // The chapter has to be in the store before the pop-up opens, since that is when it is read.
    void OpenOn(int savedChapter) {
        game_.store().SetInt("Chapter", savedChapter);
        ui_->OpenLeaderBoardScreen();
    }
    static std::string Path(const std::string& below) { return "MainUI/LeaderboardScreen/Panel/" + below; }
    static std::string Chapter(int c) { return Path("Chapter" + std::to_string(c)); }
    static std::string Level(int j) { return Path("Background/Level" + std::to_string(j)); }
    // The chapter buttons' looks, "R" for the chosen one's red and "g" for green.
    std::string ChapterLooks() {
        std::string looks;
        // Any picture other than buttonRed counts as "g". With chapter 3 chosen the result is
        // "ggRggggg"; two chosen buttons would show as two R's.
        for (int c = 1; c <= 8; ++c) looks += Look(Chapter(c)) == "buttonRed" ? "R" : "g";
        return looks;
    }
    // The leaderboard each level button opens, and how many click actions it has.
    void ExpectLevelsOf(int chapter, const std::string& icon) {
        for (int j = 1; j <= 8; ++j) {
            SCOPED_TRACE(Level(j));
            EXPECT_EQ(Look(Level(j)), icon);
            plat::Button& button = ButtonAt(Level(j));
            // An exact count catches listeners piling up: choosing a chapter without removing the
            // old view action would leave three.
            EXPECT_EQ(button.listenerCount(), 2u) << "the view and the click sound";
            account_.viewsShown.clear();
            // Clicked directly, without a pointer, so neither the button's position nor a pop-up
            // still in motion matters. One click must show exactly one leaderboard.
            button.Click();
            EXPECT_EQ(account_.viewsShown, (std::vector<View>{{LevelData::LevelId(chapter, j), true}}));
        }
    }
};

TEST_F(LeaderboardPopUp, OpensOnTheChapterLastShownOnTheMapAndPausesTheGame) {
    OpenOn(3);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(Open(), (std::vector<std::string>{"LeaderboardScreen"}));
    EXPECT_EQ(ChapterLooks(), "ggRggggg");
    EXPECT_EQ(Look(Path("Background/Picture")), "background3");
    EXPECT_EQ(Text(Path("ChapterTitle")), "THE DESERTLANDS");
    ExpectLevelsOf(3, "levelIconRed");
}

TEST_F(LeaderboardPopUp, ChoosingAChapterRebindsEveryLevelButtonOnceWithItsLook) {
    struct Case {
        int chapter;
        const char* looks;
        const char* icon;
        const char* title;
    };
    // The icon colours repeat every four chapters: 1 and 5 blue, 2 and 6 green, 3 and 7 red, 4 and
    // 8 violet. Chapter 5 comes twice in a row because choosing the chosen chapter again must not
    // add a second view action.
    const Case cases[] = {
        {6, "gggggRgg", "levelIconGreen", "ENCHANTED FOREST"}, {4, "gggRgggg", "levelIconViolet", "MOUNT RURER"},
        {1, "Rggggggg", "levelIconBlue", "THE GRASSLANDS"},    {7, "ggggggRg", "levelIconRed", "SECRET CAVE"},
        {2, "gRgggggg", "levelIconGreen", "THE WINTERLANDS"},  {8, "gggggggR", "levelIconViolet", "ARONS CASTLE"},
        {5, "ggggRggg", "levelIconBlue", "EMERALD CITY"},      {5, "ggggRggg", "levelIconBlue", "EMERALD CITY"},
    };
    OpenOn(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        TapShown(Chapter(c.chapter));
        EXPECT_EQ(ChapterLooks(), c.looks);
        EXPECT_EQ(Look(Path("Background/Picture")), "background" + std::to_string(c.chapter));
        EXPECT_EQ(Text(Path("ChapterTitle")), c.title);
        ExpectLevelsOf(c.chapter, c.icon);
    }
}

// Chapter 7 was chosen by hand before closing, and the reused pop-up must drop that choice for the
// saved 4, in its looks and in its level buttons alike.
TEST_F(LeaderboardPopUp, ShownAgainItTakesTheSavedChapterAnew) {
    OpenOn(2);
    TapShown(Chapter(7));
    ui_->ClosePopUp();
    Settle();
    OpenOn(4);
    EXPECT_EQ(ChapterLooks(), "gggRgggg");
    ExpectLevelsOf(4, "levelIconViolet");
}

TEST_F(LeaderboardPopUp, ASavedChapterThatIsNoRegularOneChoosesTheFirst) {
    // Chapters 9 and 10 exist but have no level buttons here, while 0, 11 and -3 are no chapters
    // at all; all five fall back to chapter 1.
    for (int saved : {9, 10, 0, 11, -3}) {
        SCOPED_TRACE(saved);
        OpenOn(saved);
        EXPECT_EQ(ChapterLooks(), "Rggggggg");
        EXPECT_EQ(Look(Path("Background/Picture")), "background1");
        ExpectLevelsOf(1, "levelIconBlue");
        ui_->ClosePopUp();
        Settle();
    }
}

// The secret chapters' buttons open a leaderboard directly instead of choosing a chapter. The list
// is not cleared between the taps, so it shows their order too.
TEST_F(LeaderboardPopUp, TheSecretChaptersButtonsOpenTheirOwnLeaderboards) {
    OpenOn(1);
    TapShown(Path("SecretChapter9"));
    TapShown(Path("SecretChapter10"));
    EXPECT_EQ(account_.viewsShown, (std::vector<View>{{"9", true}, {"10", true}}));
}

}  // namespace
}  // namespace game::testing

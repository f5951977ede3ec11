// Changing the icon from the profile: free icons are open, the store's locked until bought; the
// confirmed icon is saved and shown on the profile and the map with a message; every opening starts
// from the saved icon.
#include <gtest/gtest.h>

#include <string>

#include "profile/profile_fixture.h"

namespace game::testing {
namespace {

// Taps icons in the choice pop-up and checks the preview, the locks, the saved number and the
// messages. A tap on an open icon changes the preview, and the confirm writes the number to the
// store. Since SetUp opens the pop-up before the test body runs, a test that changes the store has
// to reopen it to see the effect. Icons 0 to 2 are free and 3 to 6 belong to the store, so Roz, at
// 6, is the last.
constexpr int kRoz = 6;
const std::string kChoice = "MainUI/ChangePlayerIconScreen/Panel/";

class IconChoiceTest : public ProfileTest {
protected:
    explicit IconChoiceTest(harness::HarnessConfig config = {}) : ProfileTest(std::move(config)) {}

    void SetUp() override {
        ProfileTest::SetUp();
        OpenProfile();
        OpenIconChoice();
    }
    void TapIcon(int k) { TapAndSettle(kChoice + "Icon" + std::to_string(k)); }
    // The icon and its lock are looked up by path and used without a null check, so k has to be an
    // icon the pop-up has.
    bool LockShown(int k) { return game_.Find(kChoice + "Icon" + std::to_string(k) + "/Icon/Lock")->activeSelf(); }
    std::string Preview() { return Picture(kChoice + "PreviewPlate/Preview"); }
    // Closing uncovers the profile, whose edit button then opens the choice again with whatever
    // the store holds by now.
    void Reopen() {
        TapAndSettle(kChoice + "Close");
        OpenIconChoice();
    }
};

TEST_F(IconChoiceTest, RozIsLockedAndSaysSoUntilBoughtThenItsTapPicksIt) {
    EXPECT_EQ(ui_->profileImageIcons.at(kRoz).name, "profileIconRoz");
    EXPECT_TRUE(LockShown(kRoz));
    TapIcon(kRoz);
    EXPECT_EQ(Preview(), Icon(0));
    EXPECT_EQ(InfoTitle(), "LOCKED");
    EXPECT_EQ(InfoText(), "This Icon has not been unlocked yet. Visit the store and buy it your Durero-Devur");
    // Closed here so that the later check for no info pop-up speaks about the second tap, not this
    // one.
    TapAndSettle("MainUI/InfoScreen/Panel/Button");

    store().SetInt(keys::ProfileIcon("Roz"), 1);  // as the store's purchase writes it
    Reopen();
    EXPECT_FALSE(LockShown(kRoz));
    TapIcon(kRoz);
    EXPECT_FALSE(Shown("InfoScreen"));
    EXPECT_EQ(Preview(), Icon(kRoz));
}

TEST_F(IconChoiceTest, EachStoreIconOpensWithItsOwnPurchaseAndTheFreeOnesAreOpenFromTheStart) {
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(LockShown(k)) << k;
    const char* cats[] = {"Rira", "Vazozoz", "Duzore", "Roz"};
    // Purchases add up, as nothing is cleared between rounds. After the second round (bought is 1)
    // icons 3 and 4 are open, while k of 2 and 3, icons 5 and 6, are still locked.
    for (int bought = 0; bought < 4; ++bought) {
        SCOPED_TRACE(cats[bought]);
        store().SetInt(keys::ProfileIcon(cats[bought]), 1);
        Reopen();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(LockShown(3 + k), k > bought) << cats[k];
    }
}

TEST_F(IconChoiceTest, ConfirmingSavesTheIconShowsItOnTheProfileAndTheMapClosesAndTellsOfIt) {
    // SetUp opened the pop-ups away from the map. They are closed and opened again there, so that
    // the icon in the map's bar can be checked too.
    ui_->CloseAllPopUps();
    OnTheMap();
    OpenProfile();
    OpenIconChoice();
    TapIcon(2);
    EXPECT_EQ(Preview(), Icon(2));
    EXPECT_FALSE(store().HasKey(keys::kProfileImage)) << "only the confirm saves";
    TapAndSettle(kChoice + "ConfirmButton");
    EXPECT_EQ(store().GetInt(keys::kProfileImage), 2);
    EXPECT_EQ(Picture("MainUI/ProfileScreen/Panel/PlayerIconPlate/PlayerIcon"), Icon(2));
    EXPECT_EQ(Picture("MainUI/HUD/Bar/ProfileIcon"), Icon(2));
    EXPECT_FALSE(Shown("ChangePlayerIconScreen"));
    EXPECT_EQ(Open(), (std::vector<std::string>{"ProfileScreen", "InfoScreen"}));
    EXPECT_EQ(InfoTitle(), "Success");
    EXPECT_EQ(InfoText(), "You have changed your profile image successfully.");
}

TEST_F(IconChoiceTest, EveryOpeningStartsFromTheSavedIconNotFromAPickLeftUnconfirmed) {
    store().SetInt(keys::kProfileImage, 1);
    Reopen();
    EXPECT_EQ(Preview(), Icon(1));
    TapIcon(2);
    Reopen();
    EXPECT_EQ(Preview(), Icon(1));
    // The selection is checked beside the preview because the confirm works from it: a stale one
    // would save icon 2 under a preview of icon 1.
    EXPECT_EQ(IconChoice().selectedIcon.name, Icon(1));
    TapAndSettle(kChoice + "ConfirmButton");
    EXPECT_EQ(store().GetInt(keys::kProfileImage), 1);
}

TEST_F(IconChoiceTest, AnIconThatIsNotOneOfThePlayersIsNotSavedAndThePopUpStays) {
    store().SetInt(keys::kProfileImage, 1);
    // Puts a picture from outside the profile icons into the selection by hand and confirms
    // without the button, so the confirm itself has to turn it down.
    IconChoice().selectedIcon = "piece1";
    IconChoice().ConfirmChangeOfIcon();
    Settle();
    EXPECT_EQ(store().GetInt(keys::kProfileImage), 1);
    EXPECT_TRUE(Shown("ChangePlayerIconScreen"));
    EXPECT_FALSE(Shown("InfoScreen"));
}

TEST_F(IconChoiceTest, OffTheMapTheChangeIsSavedWithoutAWordAboutTheMap) {
    TapIcon(1);
    TapAndSettle(kChoice + "ConfirmButton");
    EXPECT_EQ(store().GetInt(keys::kProfileImage), 1);
    EXPECT_EQ(game_.LogCount("WorldMapUI is null!"), 0);
}

class GermanIconChoiceTest : public IconChoiceTest {
protected:
    GermanIconChoiceTest() : IconChoiceTest(InGerman()) {}
};

TEST_F(GermanIconChoiceTest, TheMessagesAreGerman) {
    TapIcon(kRoz);
    EXPECT_EQ(InfoTitle(), "GESPERRT");
    EXPECT_EQ(InfoText(),
              "Dieses Spieler-Icon ist noch nicht freigeschalten. Besuche den Shop und tausche deine Durero-Devur ein.");
    TapAndSettle("MainUI/InfoScreen/Panel/Button");
    TapIcon(1);
    TapAndSettle(kChoice + "ConfirmButton");
    EXPECT_EQ(InfoTitle(), "Erfolg");
    EXPECT_EQ(InfoText(), "Du hast dein Profilbild erfolgreich geändert");
}

}  // namespace
}  // namespace game::testing

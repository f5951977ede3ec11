// The language rule and its first choice, and the settings pop-up: volume, language and reset.
#include "ui/settings.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/services/system_language.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/toggle.h"
#include "progress/saved_keys.h"
#include "ui/language.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {
namespace {

// The match is exact and case-sensitive: "german" in lower case and the empty string both count as
// not German, so a language the game does not know gets the other texts.
TEST(LanguageRule, OnlyGermanItselfIsGerman) {
    struct Case {
        const char* language;
        bool german;
    };
    for (Case c : {Case{"German", true}, Case{"English", false}, Case{"French", false}, Case{"", false},
                   Case{"german", false}, Case{"Unknown", false}}) {
        // The cases share one test, so the language is added to the message to tell which of them
        // failed.
        EXPECT_EQ(IsGerman(c.language), c.german) << c.language;
    }
}

class SettingsTest : public PopUpTest {
protected:
    // The base set-up runs first because the lines after it already use ui_ and game_. Each test
    // of this fixture therefore begins with the settings open and one frame run.
    void SetUp() override {
        PopUpTest::SetUp();
        audio_ = AudioManager::Instance();
        ui_->OpenSettingScreen();
        settings_ = PopUp("SettingScreen")->GetComponent<Settings>();
        game_.Step();
    }
    // The order is banner, music, reset, language; the expected lists in the tests have to keep to
    // it.
    std::vector<std::string> Titles() {
        return {settings_->bannerTitle->text(), settings_->musicTitle->text(), settings_->resetTitle->text(),
                settings_->languageTitle->text()};
    }
    // Closes the pop-up, lets it settle and shows it again. settings_ is not looked up anew, so
    // the tests that call this count on the same component coming back.
    void Reopen() {
        ui_->ClosePopUp();
        Settle();
        ui_->OpenSettingScreen();
        game_.Step();
    }
    // Reads the store and not the GameManager, so a choice that was applied but not saved is
    // noticed.
    std::string SavedLanguage() { return game_.store().GetString(keys::kLanguage); }

    AudioManager* audio_ = nullptr;
    Settings* settings_ = nullptr;
};

TEST_F(SettingsTest, ShowingTheSettingsShowsThePlayersVolumeAndSavesNothing) {
    // 0.6 differs from the 0.5 a reset gives, so a slider that merely stood at its reset value
    // would fail below.
    audio_->SetMusicVolume(0.6f);
    audio_->coin.SetClip(plat::AudioClip::FromSamples("coin", std::vector<float>(8000, 0.1f), 1, 8000));
    audio_->PlaySoundEffect(audio_->coin);  // the music is lowered for the effect meanwhile
    const std::string language = SavedLanguage();
    Reopen();
    EXPECT_FLOAT_EQ(settings_->musicVolume->value(), 0.6f);
    // Filling in the slider on opening must not count as a change by the player, or a mere look at
    // the settings would save a volume.
    EXPECT_FALSE(game_.store().HasKey(keys::kMusicVolume));
    EXPECT_EQ(SavedLanguage(), language);
}

TEST_F(SettingsTest, TheSliderSetsAndSavesTheVolumeAndItsResetGoesBackToHalfWithNothingSaved) {
    settings_->musicVolume->SetValue(0.0f);  // dragged to the left end
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.0f);
    // Zero is the edge case: asking for the key as well as the value tells a saved 0 from a volume
    // that was not saved.
    EXPECT_TRUE(game_.store().HasKey(keys::kMusicVolume));
    EXPECT_FLOAT_EQ(game_.store().GetFloat(keys::kMusicVolume), 0.0f);

    ASSERT_TRUE(game_.Tap("MainUI/SettingScreen/Panel/ResetMusicVolume"));
    EXPECT_FLOAT_EQ(settings_->musicVolume->value(), 0.5f);
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.5f);
    // The reset removes the key and does not save 0.5 under it, so "no choice made" stays distinct
    // from "half chosen".
    EXPECT_FALSE(game_.store().HasKey(keys::kMusicVolume));
}

TEST_F(SettingsTest, ChoosingALanguageSavesItAndTurnsTheTitlesAtOnceAndTheTogglesActAsOne) {
    // English is on at the start, so the tap on German is a real change for both toggles.
    EXPECT_TRUE(settings_->enToggle->isOn());
    ASSERT_TRUE(game_.Tap("MainUI/SettingScreen/Panel/German"));
    EXPECT_EQ(SavedLanguage(), "German");
    EXPECT_EQ(GameManager::Instance()->language, "German");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Einstellungen", "Musiklautstärke", "Spielfortschritt zurücksetzen",
                                                   "Sprache wählen"}));
    EXPECT_FALSE(settings_->enToggle->isOn());
    EXPECT_EQ(Text("MainUI/SettingScreen/Panel/Close/Label"), "Schließen");  // the rest of the pop-up with them

    ASSERT_TRUE(game_.Tap("MainUI/SettingScreen/Panel/German"));  // the chosen one cannot be switched off
    EXPECT_TRUE(settings_->deToggle->isOn());
    EXPECT_EQ(SavedLanguage(), "German");

    ASSERT_TRUE(game_.Tap("MainUI/SettingScreen/Panel/English"));
    EXPECT_EQ(SavedLanguage(), "English");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Settings", "Music Volume", "Reset Player Progress",
                                                   "Choose language"}));
    EXPECT_EQ(Text("MainUI/SettingScreen/Panel/Reset/Label"), "Reset");
    // Opening again shows that the toggles are set from the choice made, and did not just keep the
    // state the taps left.
    Reopen();
    EXPECT_TRUE(settings_->enToggle->isOn());
    EXPECT_FALSE(settings_->deToggle->isOn());
}

TEST_F(SettingsTest, TheResetAsksFirstAndThenWipesTheProgressForTheMainMenu) {
    game_.store().SetInt(keys::kHearts, 3);
    game_.store().SetInt(keys::kCoins, 40);
    ASSERT_TRUE(game_.Tap("MainUI/SettingScreen/Panel/Reset"));
    EXPECT_EQ(Open(), (std::vector<std::string>{"SettingScreen", "ConfirmationScreen"}));
    EXPECT_EQ(Text("MainUI/ConfirmationScreen/Panel/Title"), "Reset");
    // The tap on Reset alone must wipe nothing; the hearts go after Yes.
    EXPECT_TRUE(game_.store().HasKey(keys::kHearts));
    game_.Step();
    ASSERT_TRUE(game_.Tap("MainUI/ConfirmationScreen/Panel/Yes"));
    game_.Step();
    EXPECT_FALSE(game_.store().HasKey(keys::kHearts));
    EXPECT_FALSE(game_.store().HasKey(keys::kCoins));
    // The chapter reads 1 after the wipe while hearts and coins have no key at all, so a reset is
    // not simply an empty store read key by key.
    EXPECT_EQ(game_.store().GetInt(keys::kChapter), 1);
    EXPECT_EQ(game_.engine().activeSceneName(), "MainMenu");
}

TEST_F(SettingsTest, NoToTheResetOnlyClosesTheQuestion) {
    game_.store().SetInt(keys::kHearts, 3);
    ASSERT_TRUE(game_.Tap("MainUI/SettingScreen/Panel/Reset"));
    game_.Step();
    ASSERT_TRUE(game_.Tap("MainUI/ConfirmationScreen/Panel/No"));
    EXPECT_EQ(Open(), std::vector<std::string>{"SettingScreen"});
    EXPECT_EQ(game_.store().GetInt(keys::kHearts), 3);
    // Time stays stopped after No because the settings are still open beneath the question.
    EXPECT_EQ(timeScale(), 0.0f);
}

// Built on PopUpTest and not on SettingsTest, whose set-up would already have opened the pop-up
// that the button has to open.
TEST_F(PopUpTest, TheMenusSettingsButtonOpensTheSettings) {
    ASSERT_TRUE(game_.Tap("MainUI/SettingsButton"));
    EXPECT_EQ(Open(), std::vector<std::string>{"SettingScreen"});
    EXPECT_EQ(timeScale(), 0.0f);
}

// The first start takes the device's language and keeps it.
class FirstStartTest : public ::testing::TestWithParam<const char*> {
protected:
    // The override has to be in place before the test body creates the harness, because the first
    // start reads the language then.
    void SetUp() override { plat::SetSystemLanguageOverride(GetParam()); }
    // The override outlives a test, so it is taken back here to keep it from reaching the tests
    // that follow.
    void TearDown() override { plat::SetSystemLanguageOverride(std::nullopt); }
};

// The saved language and the language of the texts are checked apart: with "French" the store and
// the GameManager hold "French", yet the English toggle is on and the banner reads "Settings".
TEST_P(FirstStartTest, TheDevicesLanguageIsSavedAndChoosesTheTexts) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    game.Step(2);
    const std::string device = GetParam();
    const bool german = device == "German";
    EXPECT_EQ(game.store().GetString(keys::kLanguage), device);
    EXPECT_EQ(GameManager::Instance()->language, device);
    UIManager::Instance()->OpenSettingScreen();
    Settings* settings = game.Find("MainUI/SettingScreen")->GetComponent<Settings>();
    EXPECT_EQ(settings->enToggle->isOn(), !german);
    EXPECT_EQ(settings->bannerTitle->text(), german ? "Einstellungen" : "Settings");
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstStartTest, ::testing::Values("French", "German", "English"));

}  // namespace
}  // namespace game::testing

/*
 * Moves the music volume and language between the pop-up's widgets, the running game and the
 * stored preferences. Opening reads the current values into the widgets; each change applies to
 * the game first and is then stored.
 */
#include "ui/settings.h"

#include "audio/audio_manager.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"
#include "ui/game_flow.h"
#include "ui/language.h"
#include "ui/translated_text.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

constexpr float kResetMusicVolume = 0.5f;

}  // namespace

void Settings::OnEnabled() {
    if (AudioManager* audio = AudioManager::Instance()) musicVolume->SetValueWithoutNotify(audio->MusicVolume());
    const bool german = GermanIsChosen();
    deToggle->SetIsOnWithoutNotify(german);
    enToggle->SetIsOnWithoutNotify(!german);
}

void Settings::ChangeMusicVolume() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicVolume(musicVolume->value());
    plat::Prefs().SetFloat(keys::kMusicVolume, musicVolume->value());
}

void Settings::ResetMusicVolume() {
    // SetValue can run the slider's handler, which stores 0.5, so the key is deleted after it and
    // not before.
    musicVolume->SetValue(kResetMusicVolume);
    plat::Prefs().DeleteKey(keys::kMusicVolume);
}

void Settings::ChangeLanguage() {
    // One toggle is enough to decide, since the group keeps exactly one on.
    const char* language = deToggle->isOn() ? kGerman : kEnglish;
    if (GameFlow* flow = GameFlow::Provider()) flow->SetCurrentLanguage(language);
    plat::Prefs().SetString(keys::kLanguage, language);
    // Comes last, because the refresh asks GermanIsChosen, which must see the new choice.
    RefreshUI();
}

void Settings::RefreshUI() {
    // The whole pop-up, not only its titles: a German button under English titles would read as a fault.
    TranslateFixedTexts(viewObject());
}

void SettingsButton::OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenSettingScreen();
}

}  // namespace game

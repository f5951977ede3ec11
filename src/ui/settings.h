#pragma once
// The settings pop-up: the music volume, the language and the progress reset. Showing it only
// shows the current values: filling the slider and the toggles calls none of their handlers, so
// nothing is saved that the player did not touch.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "ui/click_button.h"

namespace game {

class Settings : public plat::Component {
public:
    plat::Slider* musicVolume = nullptr;
    // In one group that cannot be switched off: exactly one language is chosen.
    plat::Toggle* deToggle = nullptr;
    plat::Toggle* enToggle = nullptr;
    plat::TextLabel* bannerTitle = nullptr;
    plat::TextLabel* musicTitle = nullptr;
    plat::TextLabel* resetTitle = nullptr;
    plat::TextLabel* languageTitle = nullptr;

    // The slider moved: the music plays at its value, which is saved.
    void ChangeMusicVolume();
    // Back to half volume, and no saved volume: the next start keeps the music's authored one.
    void ResetMusicVolume();
    // A language toggle went on: that language is the game's and is saved.
    void ChangeLanguage();
    // The four titles, and every other fixed text of the pop-up, in the current language.
    void RefreshUI();

protected:
    void OnEnabled() override;
};

// Opens the settings pop-up.
class SettingsButton : public ClickButton {
public:
    void OnClick() override;
};

}  // namespace game

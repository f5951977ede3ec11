/*
 * Puts a line of dialogue on screen and passes taps on to whoever provides DialogueTaps.
 */
#include "ui/dialogue_screen.h"

#include "audio/audio_manager.h"

namespace game {

void DialogueScreen::OnFirstRun() {
    nextButton = GetComponent<plat::Button>();
    // The provider is looked up at each tap, so without one a tap only clicks.
    nextButton->AddListener(*this, [] {
        if (DialogueTaps* taps = DialogueTaps::Provider()) taps->ButtonClicked();
    });
    nextButton->AddListener(*this, PlayUIClick);
}

void DialogueScreen::Show(const std::string& charName, const std::string& content, const plat::Sprite& sprite) {
    characterText->SetText(charName);
    contentText->SetText(content);
    image->SetSprite(sprite);
}

}  // namespace game

#include "story/open_dialogue_button.h"

#include "audio/audio_manager.h"
#include "story/dialogue_manager.h"

namespace game {

void OpenDialogueButton::OnFirstRun() {
    button = GetComponent<plat::Button>();
    button->AddListener(*this, [this] { OnClick(); });
    button->AddListener(*this, [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUIClick();
    });
}

void OpenDialogueButton::OnClick() {
    if (DialogueManager* manager = DialogueManager::Instance()) manager->StartRandomSentence();
}

}  // namespace game

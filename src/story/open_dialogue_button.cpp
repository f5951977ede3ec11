/*
 * Starts a random sentence when clicked, if a dialogue manager exists.
 */
#include "story/open_dialogue_button.h"

#include "story/dialogue_manager.h"

namespace game {

void OpenDialogueButton::OnClick() {
    if (DialogueManager* manager = DialogueManager::Instance()) manager->StartRandomSentence();
}

}  // namespace game

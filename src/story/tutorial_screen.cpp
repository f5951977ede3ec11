/*
 * Walks through the tutorial steps: the first run binds both buttons and shows step 0, and each
 * tap calls NextTutorial until no step is left.
 */
#include "story/tutorial_screen.h"

#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {

void TutorialScreen::OnFirstRun() {
    nextTutorial = GetComponent<plat::Button>();
    nextTutorial->AddListener(*this, [this] { NextTutorial(); });
    skipTutorial->AddListener(*this, [this] { CloseTutorial(); });
    NextTutorial();
}

void TutorialScreen::NextTutorial() {
    const size_t step = static_cast<size_t>(activeTutorial_);
    // With three steps, two taps show steps 1 and 2, and the third closes the pop-up.
    if (step >= enExplanations.size()) {
        CloseTutorial();
        return;
    }
    // Step 0 has no indicator before it.
    if (step > 0) indications[step - 1]->SetColor(kDoneIndicator);
    indications[step]->SetColor(kCurrentIndicator);
    tutorialText->SetText(InCurrentLanguage(enExplanations[step], deExplanations[step]));
    anim->SetTrigger(nextTutorialTrigger);
    ++activeTutorial_;
}

void TutorialScreen::CloseTutorial() {
    if (UIManager* ui = UIManager::Instance()) ui->ClosePopUp(&viewObject());
}

}  // namespace game

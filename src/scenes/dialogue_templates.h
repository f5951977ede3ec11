#pragma once
// The templates of the dialogue pop-up and the tutorial pop-up, and the dialogue manager built
// from the content.
#include "platform/scene/view_object.h"
#include "records/tutorial_steps.h"

namespace game {

plat::ViewTemplate DialogueScreenTemplate();
plat::ViewTemplate TutorialScreenTemplate(const TutorialSteps& steps);
void BuildDialogueManager(plat::ViewObject& root);

// Both under their names, with the longest line and step of the content.
void RegisterDialogueTemplates();

}  // namespace game

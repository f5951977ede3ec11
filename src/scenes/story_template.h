#pragma once
// The intro story's view: the slide's picture, its text on a panel below, and the whole view a
// button that moves the story on. TellIntroStory (story/story_controller.h) shows it.
#include "platform/scene/view_object.h"

namespace game {

plat::ViewTemplate IntroStoryTemplate();

// Under its name, with the longest text of the slides.
void RegisterStoryTemplate();

}  // namespace game

#pragma once
// The tutorial pop-up over the first level's board: a few steps, each with its text, its
// indicator marked and the pop-up's "next" animation. A tap on the pop-up shows the next step
// (after the last it closes), the skip button closes it at once. Its buttons play no click sound.
// It closes its own pop-up, whichever pop-up is on top.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace game {

class TutorialScreen : public plat::Component {
public:
    static constexpr plat::Color kDoneIndicator{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr plat::Color kCurrentIndicator{0.5f, 0.5f, 0.5f, 1.0f};

    plat::Button* skipTutorial = nullptr;
    std::string nextTutorialTrigger = "nextTutorial";
    // One entry per step each, as the tutorial's content holds them.
    std::vector<std::string> deExplanations;
    std::vector<std::string> enExplanations;
    std::vector<plat::Image*> indications;
    plat::TextLabel* tutorialText = nullptr;
    plat::Animator* anim = nullptr;

    // The next step, or the end after the last one.
    void NextTutorial();
    void CloseTutorial();
    // The step the next tap shows.
    int activeTutorial() const { return activeTutorial_; }

protected:
    // Binds the pop-up's own button and the skip button, and shows the first step.
    void OnFirstRun() override;

private:
    plat::Button* nextTutorial = nullptr;
    int activeTutorial_ = 0;
};

}  // namespace game

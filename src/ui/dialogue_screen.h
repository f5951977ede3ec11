#pragma once
// The dialogue pop-up: a speaker's name, a line and the speaker's picture. A tap anywhere on it
// tells the dialogue manager to go on; the manager decides what comes next and when it closes.
#include <string>

#include "platform/core/provided.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace game {

// What the pop-up tells the dialogue manager, which sits above the pop-ups (it opens this one)
// and provides this when it becomes the instance.
class DialogueTaps : public plat::Provided<DialogueTaps> {
public:
    static constexpr const char* kProviderName = "DialogueManager";

    // The player tapped the dialogue pop-up.
    virtual void ButtonClicked() = 0;

protected:
    ~DialogueTaps() = default;
};

class DialogueScreen : public plat::Component {
public:
    plat::TextLabel* characterText = nullptr;
    plat::TextLabel* contentText = nullptr;
    plat::Image* image = nullptr;

    void Show(const std::string& charName, const std::string& content, const plat::Sprite& sprite);

protected:
    // Takes the pop-up's own button and binds the tap and the click sound to it.
    void OnFirstRun() override;

private:
    plat::Button* nextButton = nullptr;
};

}  // namespace game

/*
 * Connects a subclass's OnClick to the button on the same object, which must exist.
 */
#include "ui/click_button.h"

#include "audio/audio_manager.h"

namespace game {

void ClickButton::OnFirstRun() {
    button = GetComponent<plat::Button>();
    button->AddListener(*this, [this] { OnClick(); });
    button->AddListener(*this, PlayUIClick);
}

}  // namespace game

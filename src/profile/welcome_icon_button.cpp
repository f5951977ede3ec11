/*
 * A tap copies the slot's picture to the preview and saves `id` at once, with no confirm step, so
 * the picture and the number must belong to the same icon.
 */
#include "profile/welcome_icon_button.h"

#include "audio/audio_manager.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"

namespace game {

void ProfileImageButtonWelcomeScreen::OnFirstRun() {
    button = GetComponent<plat::Button>();
    button->AddListener(*this, [this] { ChangeProfileImage(); });
    button->AddListener(*this, PlayUIClick);
}

void ProfileImageButtonWelcomeScreen::ChangeProfileImage() {
    playerStartProfile->SetSprite(viewObject().child(0)->GetComponent<plat::Image>()->sprite());
    plat::Prefs().SetInt(keys::kProfileImage, id);
}

}  // namespace game

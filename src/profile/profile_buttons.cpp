/*
 * Binds the profile button once, on its first run, looking the UI manager up at the tap rather
 * than at binding, and rereads the saved name whenever the label is enabled.
 */
#include "profile/profile_buttons.h"

#include "audio/audio_manager.h"
#include "platform/store/prefs.h"
#include "platform/ui/text_label.h"
#include "progress/saved_keys.h"
#include "ui/ui_manager.h"

namespace game {

void PlayerProfileButton::OnFirstRun() {
    button = GetComponent<plat::Button>();
    button->AddListener(*this, [] {
        if (UIManager* ui = UIManager::Instance()) ui->OpenProfileScreen();
    });
    button->AddListener(*this, PlayUIClick);
}

void ShowUsername::OnEnabled() { GetComponent<plat::TextLabel>()->SetText(plat::Prefs().GetString(keys::kPlayerName)); }

}  // namespace game

/*
 * Binds the button to login or logout by the login state at creation, with the label chosen in the
 * same step. Login closes the prompt through AuthenticateUser(true); logout leaves it open.
 */
#include "online/login_with_gps_button.h"

#include "audio/audio_manager.h"
#include "online/play_games_controller.h"

namespace game {

void LoginWithGPSButton::OnCreated() {
    button_ = viewObject().GetComponent<plat::Button>();
    button_->ClearListeners();
    button_->AddListener(*this, PlayUIClick);
    PlayGamesController* games = PlayGamesController::Instance();
    if (games && games->IsLoggedIn()) {
        // Looks the controller up at the click, as it may be gone by then.
        button_->AddListener(*this, [] {
            if (PlayGamesController* controller = PlayGamesController::Instance()) controller->SignOut();
        });
        buttonText->SetText("Logout");
    } else {
        button_->AddListener(*this, [] {
            if (PlayGamesController* controller = PlayGamesController::Instance()) controller->AuthenticateUser(true);
        });
        buttonText->SetText("Login");
    }
}

}  // namespace game

#include "online/google_play_services_area.h"

#include "audio/audio_manager.h"
#include "online/play_games_controller.h"
#include "ui/language.h"

namespace game {

void GooglePlayServicesArea::RefreshAreaUI() {
    button->ClearListeners();
    button->AddListener(*this, [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUIClick();
    });
    PlayGamesController* games = PlayGamesController::Instance();
    const bool signedIn = games && games->IsLoggedIn();
    GPSNameArea->SetActive(signedIn);
    GPSLoginText->SetActive(!signedIn);
    auto* look = button->viewObject().GetComponent<plat::Image>();
    if (signedIn) {
        GPSUsername->SetText(games->ReturnUsername(kShownNameLength));
        button->AddListener(*this, [this] {
            if (PlayGamesController* controller = PlayGamesController::Instance()) controller->LogOutUser(*this);
        });
        if (look) look->SetSprite(redButton);
        buttonText->SetText(InCurrentLanguage("Logout", "Abmelden"));
    } else {
        button->AddListener(*this, [this] {
            if (PlayGamesController* controller = PlayGamesController::Instance()) {
                StartRoutine(controller->LoginUser(*this));
            }
        });
        buttonText->SetText(InCurrentLanguage("Login", "Anmelden"));
        if (look) look->SetSprite(greenButton);
    }
}

}  // namespace game

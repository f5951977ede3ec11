/*
 * Rebuilds the whole sign-in panel from one reading of the login state, so that name, hint, button
 * colour, wording and action agree. The click runs the controller's login or logout, which calls
 * RefreshAreaUI again to redraw the panel.
 */
#include "online/google_play_services_area.h"

#include "audio/audio_manager.h"
#include "online/play_games_controller.h"
#include "platform/ui/kit.h"
#include "ui/language.h"

namespace game {

// Kept with the label, so that a change of language while the panel is shown keeps its meaning.
void GooglePlayServicesArea::ShowButtonText(const plat::kit::Wording& wording) {
    if (auto* fixed = buttonText->GetComponent<plat::kit::FixedText>()) fixed->SetWording(wording);
    buttonText->SetText(InCurrentLanguage(wording.english, wording.german));
}

void GooglePlayServicesArea::RefreshAreaUI() {
    // Each refresh binds anew, so the old listeners must go first; otherwise a second refresh
    // would play the click sound twice and could keep a login beside a logout.
    button->ClearListeners();
    button->AddListener(*this, PlayUIClick);
    PlayGamesController* games = PlayGamesController::Instance();
    const bool signedIn = games && games->IsLoggedIn();
    GPSNameArea->SetActive(signedIn);
    GPSLoginText->SetActive(!signedIn);
    // An absent image costs only the colour; the rest is still updated.
    auto* look = button->viewObject().GetComponent<plat::Image>();
    if (signedIn) {
        GPSUsername->SetText(games->ReturnUsername(kShownNameLength));
        button->AddListener(*this, [this] {
            if (PlayGamesController* controller = PlayGamesController::Instance()) controller->LogOutUser(*this);
        });
        if (look) look->SetSprite(redButton);
        ShowButtonText({"Logout", "Abmelden"});
    } else {
        button->AddListener(*this, [this] {
            if (PlayGamesController* controller = PlayGamesController::Instance()) {
                StartRoutine(controller->LoginUser(*this));
            }
        });
        ShowButtonText({"Login", "Anmelden"});
        if (look) look->SetSprite(greenButton);
    }
}

}  // namespace game

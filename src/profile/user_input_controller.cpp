#include "profile/user_input_controller.h"

#include "platform/store/prefs.h"
#include "platform/text/utf8.h"
#include "profile/profile_views.h"
#include "progress/saved_keys.h"
#include "ui/game_flow.h"
#include "ui/games_account.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {

NameCheck CheckPlayerName(const std::string& name, int minLength) {
    const size_t n = plat::utf8::CountCodePoints(name);
    if (minLength > 0 && n < static_cast<size_t>(minLength)) {
        const std::string least = std::to_string(minLength);
        return {false, InCurrentLanguage("Please enter a username with at least " + least + " characters",
                                         "Bitte gib einen Namen mit mindestens " + least + " Zeichen ein")};
    }
    if (n == 0) return {false, InCurrentLanguage("Please enter a username", "Bitte gib einen Namen ein")};
    return {true, ""};
}

void UserInputController::OnFirstRun() {
    errorText->SetColor({1, 0, 0, 1});
    button->SetInteractable(false);
    // Asked for only with the player's consent, so a player who never agreed reads no word of it.
    if (!takeGPSName || plat::Prefs().GetInt(keys::kGPSConsent) != 1) return;
    const GamesAccount* account = GamesAccount::Provider();
    if (!account || !account->IsLoggedIn()) return;
    const size_t limit = input->characterLimit();
    // Cleaned as typed text is, which the field's own change then checks and remembers.
    input->SetText(plat::utf8::Clean(account->ReturnUsername(static_cast<int>(limit)), limit));
    RememberUsername();
}

void UserInputController::CheckInput() {
    const NameCheck check = CheckPlayerName(input->text(), minLength);
    button->SetInteractable(check.accepted);
    errorText->SetText(check.hint);
}

void UserInputController::RememberUsername() { username_ = input->text(); }

void UserInputController::ConfirmSelection() {
    plat::Prefs().SetString(keys::kPlayerName, username_);
    if (GameFlow* flow = GameFlow::Provider()) flow->LoadWorldMap();
}

void UserInputController::ChangeUsername() {
    // The field keeps the name clean and within its limit; the length is checked here again, as the
    // confirm may be reached without the button.
    const std::string& name = input->text();
    if (!CheckPlayerName(name, minLength).accepted) return;
    plat::Prefs().SetString(keys::kPlayerName, name);
    if (UIManager* ui = UIManager::Instance()) ui->ClosePopUp();
    OpenProfileInfo("Success", "Erfolg", "You have changed your username.",
                    "Du hast deinen Spielernamen erfolgreich geändert.");
    RefreshProfileViews();
}

}  // namespace game

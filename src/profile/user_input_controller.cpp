#include "profile/user_input_controller.h"

#include "platform/store/prefs.h"
#include "platform/text/utf8.h"
#include "progress/saved_keys.h"
#include "ui/game_flow.h"
#include "ui/language.h"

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

}  // namespace game

/*
 * Binds the generic pop-ups' buttons to closing, restarting, quitting or a caller's action. An
 * opening may bind the info and confirmation screens before they first run; bound_ then keeps
 * OnFirstRun from replacing that binding with the default close. The manager or game flow is
 * looked up at the press, and without it the press only clicks.
 */
#include "ui/generic_pop_ups.h"

#include "audio/audio_manager.h"
#include "ui/game_flow.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

void CloseTopPopUp() {
    if (UIManager* ui = UIManager::Instance()) ui->ClosePopUp();
}

}  // namespace

void InfoScreen::OnFirstRun() {
    if (!bound_) BindButton(ButtonAction::Close);
}

void InfoScreen::BindButton(ButtonAction action) {
    bound_ = true;
    // Without clearing, a restart bound for an earlier message would run beside the new action.
    button->ClearListeners();
    if (action == ButtonAction::RestartLevel) {
        button->AddListener(*this, [] {
            if (GameFlow* flow = GameFlow::Provider()) flow->StartLevel();
        });
    } else {
        button->AddListener(*this, CloseTopPopUp);
    }
    button->AddListener(*this, PlayUIClick);
}

void ConfirmationScreen::OnFirstRun() {
    if (!bound_) BindAnswers(CloseTopPopUp);
}

// Nothing here closes the question on yes; that is left to onYes.
void ConfirmationScreen::BindAnswers(std::function<void()> onYes) {
    bound_ = true;
    yes->ClearListeners();
    yes->AddListener(*this, std::move(onYes));
    yes->AddListener(*this, PlayUIClick);
    no->ClearListeners();
    no->AddListener(*this, CloseTopPopUp);
    no->AddListener(*this, PlayUIClick);
}

void LeaveGameScreen::OnFirstRun() {
    yes->AddListener(*this, [] {
        if (GameFlow* flow = GameFlow::Provider()) flow->CloseApplication();
    });
    yes->AddListener(*this, PlayUIClick);
    no->AddListener(*this, CloseTopPopUp);
    no->AddListener(*this, PlayUIClick);
}

void ClosePopUpButton::OnClick() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (closeAllPopUps) {
        ui->CloseAllPopUps();
    } else {
        ui->ClosePopUp();
    }
}

}  // namespace game

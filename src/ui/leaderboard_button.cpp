#include "ui/leaderboard_button.h"

#include "audio/audio_manager.h"
#include "ui/game_flow.h"
#include "ui/games_account.h"
#include "ui/ui_manager.h"

namespace game {

void LeaderBoardButton::OnFirstRun() {
    button = GetComponent<plat::Button>();
    button->AddListener(*this, [this] { OnClick(); });
    button->AddListener(*this, [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUIClick();
    });
}

void LeaderBoardButton::OnClick() {
    if (generalLeaderboard) {
        if (UIManager* ui = UIManager::Instance()) ui->OpenLeaderBoardScreen();
        return;
    }
    GameFlow* flow = GameFlow::Provider();
    GamesAccount* account = GamesAccount::Provider();
    if (flow && account) account->ShowLeaderBoard(flow->SelectedLeaderboardKey(), true);
}

}  // namespace game

/*
 * Sends a press to the pop-up manager or to the games service, depending on generalLeaderboard.
 */
#include "ui/leaderboard_button.h"

#include "ui/game_flow.h"
#include "ui/games_account.h"
#include "ui/ui_manager.h"

namespace game {

void LeaderBoardButton::OnClick() {
    if (generalLeaderboard) {
        if (UIManager* ui = UIManager::Instance()) ui->OpenLeaderBoardScreen();
        return;
    }
    GameFlow* flow = GameFlow::Provider();
    GamesAccount* account = GamesAccount::Provider();
    // Both are needed: flow names the leaderboard and account shows it.
    if (flow && account) account->ShowLeaderBoard(flow->SelectedLeaderboardKey(), true);
}

}  // namespace game

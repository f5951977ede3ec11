#pragma once
// A leaderboard button: a general one opens the leaderboard pop-up; a level one opens the games
// service's view of the selected level's leaderboard, or, signed out, the login prompt.
#include "ui/click_button.h"

namespace game {

class LeaderBoardButton : public ClickButton {
public:
    bool generalLeaderboard = false;

    void OnClick() override;
};

}  // namespace game

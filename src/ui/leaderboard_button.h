#pragma once
// A leaderboard button: a general one opens the leaderboard pop-up; a level one opens the games
// service's view of the selected level's leaderboard, or, signed out, the login prompt.
#include "platform/scene/component.h"
#include "platform/ui/button.h"

namespace game {

class LeaderBoardButton : public plat::Component {
public:
    bool generalLeaderboard = false;

    void OnClick();

protected:
    void OnFirstRun() override;

private:
    plat::Button* button = nullptr;
};

}  // namespace game

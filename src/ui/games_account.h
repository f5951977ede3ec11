#pragma once
// What the pop-ups and the profile ask of the games-service account: whether the player is signed
// in, the service name, the player's rank on a leaderboard and the service's leaderboard view. The
// games controller sits above them and provides this while it lives.
#include <string>

#include "platform/core/provided.h"
#include "platform/scene/owned_call.h"

namespace game {

class GamesAccount : public plat::Provided<GamesAccount> {
public:
    static constexpr const char* kProviderName = "PlayGamesController";

    // The service reports the player as signed in now (a sign-in on its way counts as out).
    virtual bool IsLoggedIn() const = 0;
    // The signed-in player's service name, its first `length` characters when it is longer.
    virtual std::string ReturnUsername(int length) const = 0;
    // The player's rank on the leaderboard of that key (LevelData::LeaderboardKey), asked once any
    // score posted to it has been taken: -1 for an empty leaderboard, no call at all when the
    // player is not on it. Only a live owner hears the answer.
    virtual void GetUserRank(const std::string& levelID, plat::OwnedCall<int> onResult) = 0;
    // The service's own view of that leaderboard; signed out, the login prompt when asked for.
    virtual void ShowLeaderBoard(const std::string& levelID, bool openLoginPrompt) = 0;

protected:
    ~GamesAccount() = default;
};

}  // namespace game

#pragma once
// Our stand-in for the online games service: sign-in with the player's consent, the signed-in
// player's name and id, and leaderboards kept locally. Each leaderboard holds the local player's
// best score among a few rival players generated from the leaderboard's identifier, so the same
// board always has the same rivals and a better score climbs past them.
//
// Answers come in a later frame (see StandInService). The sign-in layer keeps one flag of its own in
// the preferences store (kSignedInKey: the player signed in before, so a silent sign-in succeeds);
// the scores live in the table games_service_scores of the same file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/service_views.h"

namespace plat {

class PrefsStore;

struct LeaderboardScore {
    std::string userId;
    std::string userName;
    int64_t value = 0;
    int rank = 0;  // 1 is the best
};

class GamesService : public StandInService {
public:
    static constexpr const char* kSignedInKey = "GamesServiceSignedIn";
    static constexpr int kRivalCount = 5;

    // The store must outlive the service.
    explicit GamesService(PrefsStore& store);
    ~GamesService() override;

    static GamesService& Get() { return LiveInstance<GamesService>::Get(); }
    static bool Exists() { return LiveInstance<GamesService>::Exists(); }

    // Makes this the active games platform; sign-in fails until then.
    void Activate();
    // Silent: succeeds only when the player signed in before and has not signed out since. Otherwise the
    // player is asked on the sign-in sheet first (unless already signed in). SetFailNext and
    // SetAvailable(false) make it fail.
    void Authenticate(bool silent, OwnedCall<bool> done);
    // At once: signed out, and the next silent sign-in fails.
    void SignOut();
    bool IsAuthenticated() const { return signedIn_; }
    // The signed-in player's; empty while signed out.
    std::string LocalPlayerName() const;
    std::string LocalPlayerId() const;
    // The account on this device (its name shows on the sign-in sheet).
    void SetLocalPlayer(std::string id, std::string name);
    // The id an account of that name gets on every device and run, so its scores stay its own.
    static std::string AccountIdFor(const std::string& name);

    // The sign-in sheet, answered as the player would.
    bool IsSignInSheetOpen() const;
    void AnswerSignInSheet(bool accept);

    // Keeps the best score per leaderboard for the local player. Fails while signed out, for an empty
    // leaderboard identifier, and when told to.
    void ReportScore(int64_t score, const std::string& leaderboardId, OwnedCall<bool> done);
    // The rivals and the local player's best (when there is one), best first, ranked from 1. An empty
    // list while signed out, for an empty identifier, and when told to fail.
    void LoadScores(const std::string& leaderboardId, OwnedCall<std::vector<LeaderboardScore>> done);
    // Open the service's own leaderboard view (service_screen::kLeaderboardView) in a later frame: one
    // leaderboard, or every leaderboard the player has a score on. Nothing opens while signed out.
    void ShowLeaderboard(const std::string& leaderboardId);
    void ShowAllLeaderboards();

private:
    // Answers the sign-in callbacks: a success signs the player in, unless they signed out meanwhile.
    void AnswerSignIn(bool success, std::vector<OwnedCall<bool>> waiting);
    std::vector<LeaderboardScore> Standings(const std::string& leaderboardId) const;
    // True (with the reason logged) when a leaderboard call cannot be served.
    bool Refuses(const std::string& leaderboardId, const char* what);

    PrefsStore& store_;
    ServiceDatabase db_;
    std::string playerId_ = "player-0001";
    std::string playerName_ = "Whisker Fan";
    bool activated_ = false;
    bool signedIn_ = false;
    // Bumped by each sign-out, so a sign-in answer still on its way does not sign the player back in.
    uint64_t signInEpoch_ = 0;
    std::vector<OwnedCall<bool>> waitingForSheet_;
    LiveInstance<GamesService> live_{this};
};

}  // namespace plat

#pragma once
// The game's one point of contact with the online games service: sign-in with the player's
// consent, the service name, and the leaderboards (one per regular level, one per secret chapter).
//
// Consent ("GPSConsent"): missing, the login prompt opens at launch; 1, the player agreed and is
// signed in silently at each launch; 2, they declined or signed out and are not asked again. Only
// the prompt's and the sign-in panel's buttons show the service's sign-in sheet.
//
// A rank is asked for only once every score posted to its leaderboard has been taken: asked
// earlier, the service would still give the rank from before the play.
#include <map>
#include <string>
#include <vector>

#include "platform/scene/routine.h"
#include "platform/scene/single_instance.h"
#include "ui/games_account.h"

namespace game {

class GooglePlayServicesArea;

class PlayGamesController : public plat::SingleInstance<PlayGamesController, plat::InstanceLifetime::WholeRun>,
                            public GamesAccount {
public:
    static constexpr const char* kClassName = "PlayGamesController";
    static constexpr int kConsentGiven = 1;
    static constexpr int kConsentDenied = 2;

    enum class SignIn {
        Silent,    // at launch: succeeds only for a player the service already knows on this device
        WithSheet  // from a button: the service may ask the player on its sheet
    };

    ~PlayGamesController() override;

    // Records consent and asks the service to sign the player in; the result is only logged. With
    // closePopUpAfter the login prompt closes at once, without waiting for the result.
    void AuthenticateUser(bool closePopUpAfter, SignIn how = SignIn::WithSheet);
    // Signs the player out and records that they declined.
    void SignOut();
    // The login prompt's decline: records it and closes the prompt.
    void DenyConsent();
    // The sign-in panel's buttons: sign in (the panel shows the state of that moment) or out.
    plat::Routine LoginUser(GooglePlayServicesArea& area);
    void LogOutUser(GooglePlayServicesArea& area);

    bool IsLoggedIn() const override;
    std::string ReturnUsername(int length) const override;

    // The identifier of the leaderboard of that key; empty for a key that has none.
    std::string ReturnLeaderboard(const std::string& levelID) const;
    // Every finished play is posted; keeping the best is the service's business.
    void PostHighScoreToGPS(int score, const std::string& levelID);
    void GetUserRank(const std::string& levelID, plat::OwnedCall<int> onResult) override;
    void ShowLeaderBoard(const std::string& levelID, bool openLoginPrompt) override;
    // Every leaderboard the player is on.
    void ShowLeaderBoard();

protected:
    void OnCreatedAsInstance() override { Provide(this); }
    void OnFirstRun() override;

private:
    struct RankRequest {
        std::string playerId;  // read when the rank was asked for
        plat::OwnedCall<int> onResult;
    };
    void LoadRank(const std::string& leaderboardId, RankRequest request);
    void PostTaken(const std::string& leaderboardId);
    void CloseLoginPrompt();

    // By leaderboard identifier: posts not yet answered, and the ranks waiting for them.
    std::map<std::string, int> postsInFlight_;
    std::map<std::string, std::vector<RankRequest>> ranksWaiting_;
};

}  // namespace game

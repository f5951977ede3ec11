/*
 * Connects the game to the platform's games service: sign-in, the saved consent, score posts,
 * ranks and leaderboard screens. Consent decides what happens at the first run and is rewritten by
 * each sign-in, sign-out or refusal. Posts and rank requests share two maps keyed by leaderboard:
 * a rank asked for while a post to the same board is unanswered waits, and PostTaken releases it
 * after the last answer, so that the rank can take the new score into account.
 */
#include "online/play_games_controller.h"

#include <utility>

#include "online/google_play_services_area.h"
#include "platform/core/log.h"
#include "platform/scene/routine_waits.h"
#include "platform/services/games_service.h"
#include "platform/store/prefs.h"
#include "platform/text/utf8.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

// Null when no service exists, so it has to be tested before use.
plat::GamesService* Service() { return plat::GamesService::Exists() ? &plat::GamesService::Get() : nullptr; }

}  // namespace

PlayGamesController::~PlayGamesController() { Withdraw(this); }

void PlayGamesController::OnFirstRun() {
    // Three cases: no saved answer opens the prompt, consent signs in silently, and a refusal does
    // neither.
    if (!plat::Prefs().HasKey(keys::kGPSConsent)) {
        if (UIManager* ui = UIManager::Instance()) ui->OpenGPSLoginPrompt();
    } else if (plat::Prefs().GetInt(keys::kGPSConsent) == kConsentGiven) {
        AuthenticateUser(false, SignIn::Silent);
    }
}

// ---------------------------------------------------------------- sign-in

void PlayGamesController::AuthenticateUser(bool closePopUpAfter, SignIn how) {
    // Consent counts from the request on, whatever its result.
    plat::Prefs().SetInt(keys::kGPSConsent, kConsentGiven);
    if (plat::GamesService* service = Service()) {
        service->Activate();
        service->Authenticate(how == SignIn::Silent, plat::OwnedCall<bool>(*this, [](bool success) {
                                  plat::Log::Write(success ? "Logged in to Google Play Games Servies"
                                                           : "Unable to sign in to Google Play Games Services");
                              }));
    }
    // Does not depend on the answer: the prompt closes once the request is out, even without a
    // service.
    if (closePopUpAfter) CloseLoginPrompt();
}

void PlayGamesController::SignOut() {
    if (plat::GamesService* service = Service()) {
        service->SignOut();
        if (!service->IsAuthenticated()) plat::Log::Write("User logged out");
    }
    // Saved as a refusal, so the next first run neither signs in silently nor prompts.
    plat::Prefs().SetInt(keys::kGPSConsent, kConsentDenied);
}

void PlayGamesController::DenyConsent() {
    plat::Prefs().SetInt(keys::kGPSConsent, kConsentDenied);
    CloseLoginPrompt();
}

// The prompt's own buttons close the prompt, not whatever pop-up happens to be on top by then.
void PlayGamesController::CloseLoginPrompt() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsOpen(ui->GPSLoginPrompt)) ui->ClosePopUp(ui->GPSLoginPrompt.get());
}

plat::Routine PlayGamesController::LoginUser(GooglePlayServicesArea& area) {
    AuthenticateUser(false);
    area.RefreshAreaUI();
    co_await plat::NextFrame();
}

void PlayGamesController::LogOutUser(GooglePlayServicesArea& area) {
    SignOut();
    area.RefreshAreaUI();
}

bool PlayGamesController::IsLoggedIn() const {
    const plat::GamesService* service = Service();
    return service && service->IsAuthenticated();
}

std::string PlayGamesController::ReturnUsername(int length) const {
    const plat::GamesService* service = Service();
    // A negative length must not reach the cast below, where it would become a huge size_t.
    if (!service || length <= 0) return "";
    const std::string name = service->LocalPlayerName();
    // The cut is made at a byte count taken from the UTF-8 text, as a plain count of length bytes
    // could end inside a character.
    return name.substr(0, plat::utf8::PrefixBytes(name, static_cast<size_t>(length)));
}

// ---------------------------------------------------------------- leaderboards

std::string PlayGamesController::ReturnLeaderboard(const std::string& levelID) const {
    return Content().leaderboards.Find(levelID);
}

void PlayGamesController::PostHighScoreToGPS(int score, const std::string& levelID) {
    plat::GamesService* service = Service();
    if (!service || !service->IsAuthenticated()) {
        plat::Log::Write("Not logged in - not able to post highscore.");
        return;
    }
    const std::string leaderboardId = ReturnLeaderboard(levelID);
    // Counted before the call, so that an answer given during ReportScore finds its post.
    ++postsInFlight_[leaderboardId];
    service->ReportScore(static_cast<int64_t>(score), leaderboardId,
                         plat::OwnedCall<bool>(*this, [this, leaderboardId](bool posted) {
                             if (!posted) plat::Log::Write("Logged in but unable to post highscore");
                             // A failed post counts as answered too; otherwise ranks waiting on
                             // this board would stay queued.
                             PostTaken(leaderboardId);
                         }));
}

// An entry exists only while its count is above 0, which is what GetUserRank relies on. With two
// posts under way, the first answer lowers the count to 1 and returns; the second brings it to 0,
// removes the entry and loads the waiting ranks.
void PlayGamesController::PostTaken(const std::string& leaderboardId) {
    const auto posts = postsInFlight_.find(leaderboardId);
    if (posts == postsInFlight_.end() || --posts->second > 0) return;
    postsInFlight_.erase(posts);
    // Taken out of the map before any load, so a request added by a load's answer cannot change
    // the list being walked.
    std::vector<RankRequest> waiting = std::move(ranksWaiting_[leaderboardId]);
    ranksWaiting_.erase(leaderboardId);
    for (RankRequest& request : waiting) LoadRank(leaderboardId, std::move(request));
}

void PlayGamesController::GetUserRank(const std::string& levelID, plat::OwnedCall<int> onResult) {
    const plat::GamesService* service = Service();
    // The player's id is fixed at the request, so a change of account while it waits does not
    // change whose rank is looked up.
    RankRequest request{service ? service->LocalPlayerId() : std::string(), std::move(onResult)};
    const std::string leaderboardId = ReturnLeaderboard(levelID);
    if (postsInFlight_.count(leaderboardId)) {
        ranksWaiting_[leaderboardId].push_back(std::move(request));
    } else {
        LoadRank(leaderboardId, std::move(request));
    }
}

// onResult is called at most once per answer: with -1 for an empty list, or with the rank of the
// first score whose userId is the player's.
void PlayGamesController::LoadRank(const std::string& leaderboardId, RankRequest request) {
    plat::GamesService* service = Service();
    if (!service) return;
    service->LoadScores(leaderboardId, plat::OwnedCall<std::vector<plat::LeaderboardScore>>(
                                           *this, [request = std::move(request)](
                                                      const std::vector<plat::LeaderboardScore>& scores) {
                                               if (scores.empty()) {
                                                   plat::Log::Write("Failed to retrieved score");
                                                   request.onResult(-1);
                                                   return;
                                               }
                                               plat::Log::Write("Retrieved " + std::to_string(scores.size()) +
                                                                " scores");
                                               for (const plat::LeaderboardScore& score : scores) {
                                                   if (score.userId == request.playerId) {
                                                       request.onResult(score.rank);
                                                       return;
                                                   }
                                               }
                                           }));
}

void PlayGamesController::ShowLeaderBoard(const std::string& levelID, bool openLoginPrompt) {
    if (IsLoggedIn()) {
        // Needs no null test: IsLoggedIn is true only with a service.
        Service()->ShowLeaderboard(ReturnLeaderboard(levelID));
    } else if (openLoginPrompt) {
        if (UIManager* ui = UIManager::Instance()) ui->OpenGPSLoginPrompt();
    }
}

// Shows all boards, with neither a login test nor a prompt of its own.
void PlayGamesController::ShowLeaderBoard() {
    if (plat::GamesService* service = Service()) service->ShowAllLeaderboards();
}

}  // namespace game

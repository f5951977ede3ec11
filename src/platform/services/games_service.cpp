/*
 * Simulates an online games account: sign-in through a consent sheet, and leaderboards that mix
 * one stored best score with rivals computed from the leaderboard's identifier. Activate has to
 * come before Authenticate, and a successful sign-in before scores can be posted or read. Requests
 * are checked at once, while callbacks and views go through Answer and arrive later, so state can
 * change in between; signInEpoch_ catches a sign-out in that gap.
 */
#include "platform/services/games_service.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "platform/core/random.h"
#include "platform/core/strfmt.h"
#include "platform/store/prefs_store.h"

namespace plat {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS games_service_scores (leaderboard TEXT NOT NULL, user_id TEXT NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY (leaderboard, user_id)) WITHOUT ROWID";
// Positions in the statement list the constructor gives to db_; both must keep the same order.
enum Statement : size_t { kBestScore, kKeepBest, kPlayerBoards };

const char* const kRivalNames[] = {"Mittens", "Sir Pounce", "Luna",   "Biscuit", "Shadow", "Tigerlily",
                                   "Pumpkin", "Miso",       "Noodle", "Ginger",  "Pepper", "Marmalade"};

// Gives the same result on every device and run, which std::hash does not promise. A change here
// would give boards new rivals and give accounts from AccountIdFor new ids, cutting them off from
// their stored scores.
uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// The same rivals for the same leaderboard on every run. The top rival sets how hard the board is,
// from 2000 to 14000 points; the others follow at roughly 17 % steps below.
std::vector<LeaderboardScore> RivalsOf(const std::string& leaderboardId) {
    Rng rng(Fnv1a(leaderboardId));
    const int64_t top = 2000 + 500 * rng.Range(0, 25);
    std::vector<size_t> names(std::size(kRivalNames));
    std::iota(names.begin(), names.end(), size_t{0});
    std::vector<LeaderboardScore> rivals;
    for (int i = 0; i < GamesService::kRivalCount; ++i) {
        // One step of a partial shuffle: a name from position i or later moves to i and is not
        // drawn again, so no rival appears twice.
        std::swap(names[i], names[rng.Range(i, static_cast<int>(names.size()))]);
        // The random part takes off 0 to 5, as Range leaves out its upper end. The first rival
        // gets 95 to 100 percent and the second 78 to 83, so the list is already in falling order.
        const int64_t percent = 100 - 17 * i - rng.Range(0, 6);
        // Dividing before the last multiplication rounds down to a multiple of ten: a top of 2500
        // at 97 percent gives 242500 / 1000 * 10 = 2420. The rank stays 0 until Standings sets it.
        rivals.push_back({Format("rival-%02zu", names[i]), kRivalNames[names[i]], top * percent / 1000 * 10, 0});
    }
    return rivals;
}

std::string Decimal(int64_t value) { return Format("%lld", static_cast<long long>(value)); }

}  // namespace

GamesService::GamesService(PrefsStore& store)
    : StandInService("Games service"),
      store_(store),
      db_(store, "Games service", kSchema,
          {
              "SELECT score FROM games_service_scores WHERE leaderboard = ?1 AND user_id = ?2",
              "INSERT INTO games_service_scores (leaderboard, user_id, score) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (leaderboard, user_id) DO UPDATE SET score = max(score, excluded.score)",
              "SELECT leaderboard FROM games_service_scores WHERE user_id = ?1 ORDER BY leaderboard",
          }) {}

GamesService::~GamesService() = default;

void GamesService::Activate() {
    Record("Activate");
    activated_ = true;
}

// The first check that applies decides. Every branch but the last queues its answer right away;
// the last keeps the callback until the player has answered the sheet.
void GamesService::Authenticate(bool silent, OwnedCall<bool> done) {
    Record(silent ? "Authenticate silent" : "Authenticate");
    if (!activated_) {
        Note("cannot sign in before the service is activated");
        AnswerSignIn(false, {std::move(done)});
    } else if (TakeFailure()) {
        Note("sign-in failed: the service cannot be reached");
        AnswerSignIn(false, {std::move(done)});
    } else if (signedIn_) {
        AnswerSignIn(true, {std::move(done)});
    } else if (silent) {
        const bool before = store_.GetInt(kSignedInKey) == 1;
        if (!before) Note("silent sign-in failed: the player has not signed in on this device");
        AnswerSignIn(before, {std::move(done)});
    } else {
        // Queued before the sheet is looked for, so a second request made while it is open joins
        // the list and shares the one answer.
        waitingForSheet_.push_back(std::move(done));
        if (!IsSignInSheetOpen()) {
            OpenSignInSheet(playerName_, Guarded([this] { AnswerSignInSheet(true); }),
                            Guarded([this] { AnswerSignInSheet(false); }));
        }
    }
}

bool GamesService::IsSignInSheetOpen() const { return FindServiceScreen(service_screen::kSignInSheet) != nullptr; }

void GamesService::AnswerSignInSheet(bool accept) {
    if (!IsSignInSheetOpen()) return;
    CloseServiceScreen(service_screen::kSignInSheet);
    if (!accept) Note("the player cancelled the sign-in");
    std::vector<OwnedCall<bool>> waiting;
    waiting.swap(waitingForSheet_);
    AnswerSignIn(accept, std::move(waiting));
}

void GamesService::AnswerSignIn(bool success, std::vector<OwnedCall<bool>> waiting) {
    // The epoch is captured when the answer is queued and compared when it runs. With 0 captured,
    // a SignOut in between makes signInEpoch_ 1, and the callbacks get false although the sign-in
    // succeeded. The player is signed in before the callbacks run, so they can already read the
    // name and id.
    Answer([this, success, epoch = signInEpoch_, waiting = std::move(waiting)] {
        const bool signedIn = success && epoch == signInEpoch_;
        if (signedIn && !signedIn_) {
            signedIn_ = true;
            store_.SetInt(kSignedInKey, 1);
            Note("signed in as " + playerName_);
        }
        for (const auto& done : waiting) done(signedIn);
    });
}

void GamesService::SignOut() {
    Record("SignOut");
    ++signInEpoch_;
    signedIn_ = false;
    store_.DeleteKey(kSignedInKey);
}

std::string GamesService::LocalPlayerName() const { return signedIn_ ? playerName_ : std::string(); }

std::string GamesService::LocalPlayerId() const { return signedIn_ ? playerId_ : std::string(); }

void GamesService::SetLocalPlayer(std::string id, std::string name) {
    playerId_ = std::move(id);
    playerName_ = std::move(name);
}

std::string GamesService::AccountIdFor(const std::string& name) {
    return Format("player-%016llx", static_cast<unsigned long long>(Fnv1a(name)));
}

// The text in what completes the logged sentence, as in "cannot post a score: no player is signed
// in". TakeFailure comes last, so it is asked only when the other checks pass.
bool GamesService::Refuses(const std::string& leaderboardId, const char* what) {
    if (!signedIn_) {
        Note(Format("cannot %s: no player is signed in", what));
    } else if (leaderboardId.empty()) {
        Note(Format("cannot %s: no leaderboard identifier was given", what));
    } else if (TakeFailure()) {
        Note(Format("could not %s: the service cannot be reached", what));
    } else {
        return false;
    }
    return true;
}

void GamesService::ReportScore(int64_t score, const std::string& leaderboardId, OwnedCall<bool> done) {
    Record("ReportScore " + leaderboardId + " " + Decimal(score));
    // A refusal short-circuits, so nothing is written. Otherwise the score is stored now and only
    // the answer waits; with 5000 stored, posting 4200 leaves 5000.
    const bool kept = !Refuses(leaderboardId, "post a score") &&
                      db_.Use(kKeepBest, "keep a score").Bind(leaderboardId).Bind(playerId_).Bind(score).Run();
    Answer([done = std::move(done), kept] { done(kept); });
}

void GamesService::LoadScores(const std::string& leaderboardId,
                              OwnedCall<std::vector<LeaderboardScore>> done) {
    Record("LoadScores " + leaderboardId);
    std::vector<LeaderboardScore> scores;
    // The list is computed now, so a score posted before the answer arrives is not in it.
    if (!Refuses(leaderboardId, "load scores")) scores = Standings(leaderboardId);
    Answer([done = std::move(done), scores = std::move(scores)] { done(scores); });
}

std::vector<LeaderboardScore> GamesService::Standings(const std::string& leaderboardId) const {
    std::vector<LeaderboardScore> standings = RivalsOf(leaderboardId);
    auto best = db_.Use(kBestScore, "read a score");
    if (best.Bind(leaderboardId).Bind(playerId_).Next()) {
        standings.push_back({playerId_, playerName_, best.Int(0), 0});
    }
    // A tie leaves the rival, who was there first, ahead.
    std::stable_sort(standings.begin(), standings.end(),
                     [](const LeaderboardScore& a, const LeaderboardScore& b) { return a.value > b.value; });
    // Ranks are positions, so equal scores do not share one: a rival and the player both leading
    // with 2420 become 1 and 2.
    for (size_t i = 0; i < standings.size(); ++i) standings[i].rank = static_cast<int>(i) + 1;
    return standings;
}

void GamesService::ShowLeaderboard(const std::string& leaderboardId) {
    Record("ShowLeaderboard " + leaderboardId);
    if (Refuses(leaderboardId, "show a leaderboard")) return;
    // Standings are read when the answer runs, so the view includes a score posted since the call.
    Answer([this, leaderboardId] {
        std::vector<LeaderboardRow> rows;
        for (const LeaderboardScore& s : Standings(leaderboardId)) {
            rows.push_back({Format("#%d", s.rank), s.userName, Decimal(s.value), s.userId == playerId_});
        }
        OpenLeaderboardView(LeaderboardTitle(leaderboardId), rows,
                            [] { CloseServiceScreen(service_screen::kLeaderboardView); });
    });
}

void GamesService::ShowAllLeaderboards() {
    Record("ShowAllLeaderboards");
    if (!signedIn_) {
        Note("cannot show the leaderboards: no player is signed in");
        return;
    }
    Answer([this] {
        std::vector<std::string> boards;
        {
            auto query = db_.Use(kPlayerBoards, "list the leaderboards");
            for (query.Bind(playerId_); query.Next();) boards.push_back(query.Text(0));
        }
        std::vector<LeaderboardRow> rows;
        for (const std::string& board : boards) {
            for (const LeaderboardScore& s : Standings(board)) {
                // The name column carries the leaderboard here, and no row is marked because each
                // is the player's own. The rank still counts the rivals, which is why the full
                // standings are built.
                if (s.userId == playerId_) rows.push_back({Format("#%d", s.rank), board, Decimal(s.value), false});
            }
        }
        OpenLeaderboardView(AllLeaderboardsTitle(), rows,
                            [] { CloseServiceScreen(service_screen::kLeaderboardView); });
    });
}

}  // namespace plat

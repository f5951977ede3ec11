/*
 * Plays the store's review flow in two steps: a request hands out a numbered ticket, and a launch
 * spends it and ends in the rating sheet or at once. Launches that wait for the sheet queue up
 * until AnswerRatingSheet closes it, writes any stars and answers them all with true. That answer
 * means the flow ended, not that the player rated.
 */
#include "platform/services/review_request.h"

#include <utility>

#include "platform/core/strfmt.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/time/clock.h"

namespace plat {
namespace {

// The check on id allows a single row, so INSERT OR REPLACE overwrites the earlier rating.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS review_rating (id INTEGER PRIMARY KEY CHECK (id = 1), "
    "stars INTEGER NOT NULL CHECK (stars BETWEEN 1 AND 5), rated_utc_ticks INTEGER NOT NULL)";
// Indexes into the statement list given to db_ in the constructor; both must keep the same order.
enum Statement : size_t { kStars, kRate };

}  // namespace

ReviewRequest::ReviewRequest(PrefsStore& store)
    : StandInService("Review request"),
      db_(store, "Review request", kSchema,
          {
              "SELECT stars FROM review_rating WHERE id = 1",
              "INSERT OR REPLACE INTO review_rating (id, stars, rated_utc_ticks) VALUES (1, ?1, ?2)",
          }) {}

ReviewRequest::~ReviewRequest() = default;

void ReviewRequest::RequestReviewFlow(OwnedCall<bool, ReviewInfo> done) {
    Record("RequestReviewFlow");
    ReviewInfo info;
    if (TakeFailure()) {
        Note("the review request failed: the store cannot be reached");
    } else {
        // Tickets count up from 1, which leaves 0 free to mean failure; after two requests only
        // ticket 2 is open.
        info.ticket = openTicket_ = ++lastTicket_;
    }
    Answer([done = std::move(done), info] { done(info.ticket != 0, info); });
}

void ReviewRequest::LaunchReviewFlow(const ReviewInfo& info, OwnedCall<bool> done) {
    Record(Format("LaunchReviewFlow %lld", static_cast<long long>(info.ticket)));
    auto answer = [this](bool ok, OwnedCall<bool> call) { Answer([ok, call = std::move(call)] { call(ok); }); };
    if (info.ticket == 0 || info.ticket != openTicket_) {
        Note(Format("cannot launch the review flow: ticket %lld is not valid", static_cast<long long>(info.ticket)));
        answer(false, std::move(done));
        return;
    }
    // Spent before the failure check, so a launch that fails here needs a new request.
    openTicket_ = 0;
    if (TakeFailure()) {
        Note("the review flow failed: the store cannot be reached");
        answer(false, std::move(done));
    } else if (StarsGiven() != 0 || IsRatingSheetOpen()) {
        // The store shows its sheet at most once at a time, and not again to a player who rated.
        answer(true, std::move(done));
    } else {
        waitingForSheet_.push_back(std::move(done));
        OpenRatingSheet(
            [this, alive = Alive()](int stars) {
                if (!alive.expired()) AnswerRatingSheet(stars);
            },
            Guarded([this] { AnswerRatingSheet(0); }));
    }
}

int ReviewRequest::StarsGiven() const {
    auto query = db_.Use(kStars, "read the rating");
    return query.Next() ? static_cast<int>(query.Int(0)) : 0;
}

bool ReviewRequest::IsRatingSheetOpen() const { return FindServiceScreen(service_screen::kRatingSheet) != nullptr; }

void ReviewRequest::AnswerRatingSheet(int stars) {
    // A value out of range leaves the sheet open: 6 neither closes it nor answers the waiting
    // calls.
    if (!IsRatingSheetOpen() || stars < 0 || stars > 5) return;
    CloseServiceScreen(service_screen::kRatingSheet);
    if (stars > 0) {
        db_.Use(kRate, "keep the rating").Bind(stars).Bind(Engine::Get().clock().UtcTicks()).Run();
        Note(Format("the player gave %d stars", stars));
    }
    std::vector<OwnedCall<bool>> waiting;
    waiting.swap(waitingForSheet_);
    Answer([waiting = std::move(waiting)] {
        for (const auto& done : waiting) done(true);
    });
}

}  // namespace plat

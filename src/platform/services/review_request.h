#pragma once
// Our stand-in for the app store's in-app review: the store's two-step flow (request a review
// ticket, then launch the flow with it), showing an in-game rating sheet
// (service_screen::kRatingSheet) with five stars and "Not now". The stars given are kept in the
// table review_rating of the game's store file; once the player has rated, a launch completes
// without showing the sheet again, as the store decides. Answers come in a later frame (see
// StandInService).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/services/service_views.h"

namespace plat {

class PrefsStore;

// Handed out by a successful request; good for one launch.
struct ReviewInfo {
    int64_t ticket = 0;
};

class ReviewRequest : public StandInService {
public:
    // The store must outlive the service.
    explicit ReviewRequest(PrefsStore& store);
    ~ReviewRequest() override;

    static ReviewRequest& Get() { return LiveInstance<ReviewRequest>::Get(); }
    static bool Exists() { return LiveInstance<ReviewRequest>::Exists(); }

    // Fails when told to or while unavailable.
    void RequestReviewFlow(OwnedCall<bool, ReviewInfo> done);
    // Shows the rating sheet and completes when the player has answered it. Only the latest ticket handed
    // out is good, once; any other fails.
    void LaunchReviewFlow(const ReviewInfo& info, OwnedCall<bool> done);

    // 1 to 5; 0 while the player has not rated the game.
    int StarsGiven() const;
    // The rating sheet, answered as the player would: 1 to 5 stars, or 0 for "Not now".
    bool IsRatingSheetOpen() const;
    void AnswerRatingSheet(int stars);

private:
    ServiceDatabase db_;
    int64_t lastTicket_ = 0;
    int64_t openTicket_ = 0;  // handed out and not yet launched
    std::vector<OwnedCall<bool>> waitingForSheet_;
    LiveInstance<ReviewRequest> live_{this};
};

}  // namespace plat

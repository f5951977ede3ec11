#pragma once
// Asks the app store for its in-app review once the review request object it sits on first runs (the
// world map makes that object at a few points of early progress). The store decides whether its
// rating sheet shows; the game never learns what the player did there.
//
// Each point of progress (the saved "LastCompletedLevel") is asked about once: the point is saved
// under keys::kReviewRequestedLevel when the store hands out a review ticket, and a map start at a
// point already saved asks nothing. A request that failed, or whose answer never came because the
// map closed first, did not reach the player and is made again at the next start.
#include <optional>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/services/review_request.h"

namespace game {

class IARManager : public plat::Component {
public:
    // The store's two steps: request a review ticket, then launch the review flow with it.
    plat::Routine RequestReviews();

protected:
    void OnFirstRun() override;

private:
    plat::ReviewRequest* _reviewManager = nullptr;
    std::optional<plat::ReviewInfo> _playReviewInfo;
    bool answered_ = false;  // the step awaited has completed
};

}  // namespace game

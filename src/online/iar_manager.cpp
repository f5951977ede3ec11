/*
 * Runs a routine that asks for a review ticket, waits for it, then launches the review with it and
 * waits again. The callbacks and the waits meet in answered_.
 */
#include "online/iar_manager.h"

#include "platform/core/log.h"
#include "platform/scene/routine_waits.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"

namespace game {
namespace {

// HasKey comes first: without a saved request, the number GetInt gives for an absent key could
// equal the point.
bool AskedAt(int point) {
    const plat::PrefsStore& store = plat::Prefs();
    return store.HasKey(keys::kReviewRequestedLevel) && store.GetInt(keys::kReviewRequestedLevel) == point;
}

}  // namespace

void IARManager::OnFirstRun() { StartRoutine(RequestReviews()); }

plat::Routine IARManager::RequestReviews() {
    const int point = plat::Prefs().GetInt(keys::kLastCompletedLevel);
    if (AskedAt(point)) co_return;
    plat::Log::Write("Request Review");
    if (!plat::ReviewRequest::Exists()) co_return;
    _reviewManager = &plat::ReviewRequest::Get();

    // The answers reach this component only while it is shown, so they never outlive the map.
    answered_ = false;
    _reviewManager->RequestReviewFlow({*this, [this](bool ok, plat::ReviewInfo info) {
                                           answered_ = true;
                                           if (ok) _playReviewInfo = info;
                                       }});
    co_await plat::WaitUntil([this] { return answered_; });
    if (!_playReviewInfo) co_return;

    // Saved before the launch, so a map closed during the review does not ask again at this point.
    plat::Prefs().SetInt(keys::kReviewRequestedLevel, point);
    // Still true from the first answer; without the reset the next wait would end at once.
    answered_ = false;
    _reviewManager->LaunchReviewFlow(*_playReviewInfo, {*this, [this](bool) { answered_ = true; }});
    co_await plat::WaitUntil([this] { return answered_; });
    _playReviewInfo.reset();
}

}  // namespace game

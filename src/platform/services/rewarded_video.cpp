/*
 * Runs each placement through loading, ready and showing, and back to loading when its video ends.
 * Initialize or a first IsReady starts a load; Show takes a ready placement, opens the video panel
 * and leaves it to the panel's callbacks to reach EndShow. Answers are delayed, so before each one
 * the code looks again at whether the load is still current and the listener is still registered
 * or waiting in askers_.
 */
#include "platform/services/rewarded_video.h"

#include <algorithm>
#include <utility>

namespace plat {

const char* VideoResultName(VideoResult result) {
    switch (result) {
        case VideoResult::Failed: return "Failed";
        case VideoResult::Skipped: return "Skipped";
        case VideoResult::Finished: return "Finished";
    }
    return "Unknown";
}

RewardedVideoService::RewardedVideoService() : StandInService("Rewarded video") {}

RewardedVideoService::~RewardedVideoService() = default;

void RewardedVideoService::Initialize(const std::string& gameId, bool testMode) {
    Record("Initialize " + gameId + (testMode ? " test" : ""));
    Note("initialised for game " + gameId + (testMode ? " in test mode" : ""));
    initialized_ = true;
    // A second Initialize leaves a known placement as it is, so a ready or showing video is not
    // set back to loading.
    if (!placements_.count(kDefaultPlacement)) Load(kDefaultPlacement);
}

bool RewardedVideoService::IsReady(const std::string& placementId) {
    if (!initialized_) return false;
    auto it = placements_.find(placementId);
    if (it == placements_.end()) {
        Load(placementId);
        return false;
    }
    return available() && it->second == Placement::Ready;
}

void RewardedVideoService::Load(const std::string& placementId) {
    placements_[placementId] = Placement::Loading;
    AnswerAfter(loadSeconds_, [this, placementId, epoch = loadEpoch_] {
        // Turning the service off and on raises the epoch from 0 to 2 and loads again; the old
        // answer still carries 0 and is dropped, so the placement does not become ready early or
        // twice.
        if (epoch != loadEpoch_ || !available()) return;
        placements_[placementId] = Placement::Ready;
        TellRegistered([&](RewardedVideoListener& l) { l.OnVideoReady(placementId); });
    });
}

void RewardedVideoService::AvailabilityChanged() {
    ++loadEpoch_;
    for (auto& [placementId, state] : placements_) {
        // The video on screen plays on; EndShow loads its placement again. Load only assigns to a
        // key that exists here, so the map can be walked meanwhile.
        if (state == Placement::Showing) continue;
        if (available()) {
            Load(placementId);
        } else {
            state = Placement::Loading;
        }
    }
}

void RewardedVideoService::AddListener(Component& owner, RewardedVideoListener& listener) {
    ForgetGoneListeners();
    if (!IsRegistered(&listener)) listeners_.push_back({ListenerOwner(owner), &listener});
}

void RewardedVideoService::RemoveListener(RewardedVideoListener& listener) {
    auto same = [&listener](const BoundListener& b) { return b.listener == &listener; };
    std::erase_if(listeners_, same);
    std::erase_if(askers_, same);
}

void RewardedVideoService::ForgetGoneListeners() {
    auto gone = [](const BoundListener& b) { return b.owner.IsGone(); };
    std::erase_if(listeners_, gone);
    std::erase_if(askers_, gone);
}

bool RewardedVideoService::IsRegistered(const RewardedVideoListener* listener) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [listener](const BoundListener& b) { return b.listener == listener; });
}

void RewardedVideoService::TellRegistered(const std::function<void(RewardedVideoListener&)>& call) {
    // A copy: a listener may remove itself or another one while it is told.
    const std::vector<BoundListener> listeners = listeners_;
    for (const BoundListener& b : listeners) {
        if (b.owner.IsLive() && IsRegistered(b.listener)) call(*b.listener);
    }
}

void RewardedVideoService::TellAsker(const BoundListener& asker, bool last,
                                     const std::function<void(RewardedVideoListener&)>& call) {
    auto it = std::find_if(askers_.begin(), askers_.end(),
                           [&asker](const BoundListener& b) { return b.listener == asker.listener; });
    if (it == askers_.end()) return;  // removed since it asked
    // Erased before the call, so a listener that calls Show from its last answer adds a fresh
    // entry, and erased even when its owner is not live, so no entry is left behind.
    if (last) askers_.erase(it);
    if (asker.owner.IsLive()) call(*asker.listener);
}

void RewardedVideoService::Show(const std::string& placementId, Component& owner, RewardedVideoListener& listener) {
    Record("Show " + placementId);
    ForgetGoneListeners();
    const BoundListener asker{ListenerOwner(owner), &listener};
    // Added before the checks, since TellAsker finds refused shows through this list too.
    askers_.push_back(asker);
    std::string error;
    // TakeFailure comes last because it uses up a pending failure: a show refused for another
    // reason leaves it for the next one. IsReady also starts loading a placement it has not met,
    // so a refused first Show can succeed later.
    if (!initialized_) {
        error = "the service is not initialised";
    } else if (IsShowing()) {
        error = "another video is showing";
    } else if (!IsReady(placementId)) {
        error = "no video is ready for placement " + placementId;
    } else if (TakeFailure()) {
        error = "the video could not be played";
    }
    if (!error.empty()) {
        Note("cannot show a video: " + error);
        Answer([this, placementId, asker, error] {
            TellAsker(asker, true, [&](RewardedVideoListener& l) {
                l.OnVideoError(error);
                l.OnVideoEnded(placementId, VideoResult::Failed);
            });
        });
        return;
    }
    placements_[placementId] = Placement::Showing;
    showing_ = placementId;
    asker_ = asker;
    OpenVideoPanel(videoSeconds_, kSkipAfterSeconds, Guarded([this] { EndShow(VideoResult::Skipped); }),
                   Guarded([this] { EndShow(VideoResult::Finished); }));
    Answer([this, placementId, asker] {
        TellAsker(asker, false, [&](RewardedVideoListener& l) { l.OnVideoStarted(placementId); });
    });
}

void RewardedVideoService::EndShow(VideoResult result) {
    // Skip and Close both lead here; whichever comes second finds nothing showing and returns.
    if (!IsShowing()) return;
    CloseServiceScreen(service_screen::kVideoPanel);
    const std::string placementId = std::move(showing_);
    // A moved-from string may still hold text, and IsShowing reads only whether showing_ is empty.
    showing_.clear();
    const BoundListener asker = asker_;
    asker_ = {};
    Note(std::string("video ") + VideoResultName(result) + " on placement " + placementId);
    Load(placementId);
    Answer([this, placementId, asker, result] {
        TellAsker(asker, true, [&](RewardedVideoListener& l) { l.OnVideoEnded(placementId, result); });
    });
}

}  // namespace plat

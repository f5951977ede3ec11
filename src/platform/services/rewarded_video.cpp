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
        if (epoch != loadEpoch_ || !available()) return;
        placements_[placementId] = Placement::Ready;
        Tell(nullptr, [&](RewardedVideoListener& l) { l.OnVideoReady(placementId); });
    });
}

void RewardedVideoService::AvailabilityChanged() {
    ++loadEpoch_;
    for (auto& [placementId, state] : placements_) {
        if (state == Placement::Showing) continue;
        if (available()) {
            Load(placementId);
        } else {
            state = Placement::Loading;
        }
    }
}

void RewardedVideoService::AddListener(RewardedVideoListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void RewardedVideoService::RemoveListener(RewardedVideoListener* listener) {
    std::erase(listeners_, listener);
    std::erase(showListeners_, listener);
}

void RewardedVideoService::Tell(RewardedVideoListener* extra, const std::function<void(RewardedVideoListener&)>& call) {
    // A copy: a listener may remove itself or another one while it is told.
    const std::vector<RewardedVideoListener*> listeners = listeners_;
    auto registered = [this](RewardedVideoListener* l) {
        return std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end();
    };
    for (RewardedVideoListener* l : listeners) {
        if (registered(l)) call(*l);
    }
    const bool waiting = std::find(showListeners_.begin(), showListeners_.end(), extra) != showListeners_.end();
    if (extra && waiting && !registered(extra)) call(*extra);
}

void RewardedVideoService::TellLast(RewardedVideoListener* extra,
                                    const std::function<void(RewardedVideoListener&)>& call) {
    Tell(extra, call);
    auto it = std::find(showListeners_.begin(), showListeners_.end(), extra);
    if (it != showListeners_.end()) showListeners_.erase(it);
}

void RewardedVideoService::Show(const std::string& placementId, RewardedVideoListener* showListener) {
    Record("Show " + placementId);
    std::string error;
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
        if (showListener) showListeners_.push_back(showListener);
        Answer([this, placementId, showListener, error] {
            TellLast(showListener, [&](RewardedVideoListener& l) {
                l.OnVideoError(error);
                l.OnVideoEnded(placementId, VideoResult::Failed);
            });
        });
        return;
    }
    placements_[placementId] = Placement::Showing;
    showing_ = placementId;
    showListener_ = showListener;
    if (showListener) showListeners_.push_back(showListener);
    OpenVideoPanel(videoSeconds_, kSkipAfterSeconds, Guarded([this] { EndShow(VideoResult::Skipped); }),
                   Guarded([this] { EndShow(VideoResult::Finished); }));
    Answer([this, placementId, showListener] {
        Tell(showListener, [&](RewardedVideoListener& l) { l.OnVideoStarted(placementId); });
    });
}

void RewardedVideoService::EndShow(VideoResult result) {
    if (!IsShowing()) return;
    CloseServiceScreen(service_screen::kVideoPanel);
    const std::string placementId = std::move(showing_);
    showing_.clear();
    RewardedVideoListener* listener = showListener_;
    showListener_ = nullptr;
    Note(std::string("video ") + VideoResultName(result) + " on placement " + placementId);
    Load(placementId);
    Answer([this, placementId, listener, result] {
        TellLast(listener, [&](RewardedVideoListener& l) { l.OnVideoEnded(placementId, result); });
    });
}

}  // namespace plat

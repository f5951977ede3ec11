#pragma once
// Our stand-in for the rewarded-video advertising service: placements that become ready a short
// while after initialisation, a full-screen "video" (service_screen::kVideoPanel) that counts down in
// real time, offers Skip after kSkipAfterSeconds and Close at the end, and listeners told of each
// step. Every registered listener hears of every video, whoever asked for it. Answers come in a
// later frame (see StandInService).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/service_views.h"

namespace plat {

enum class VideoResult { Failed, Skipped, Finished };
const char* VideoResultName(VideoResult result);

// A listener removes itself from the service before it goes.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnVideoReady(const std::string& placementId) = 0;
    virtual void OnVideoError(const std::string& message) = 0;
    virtual void OnVideoStarted(const std::string& placementId) = 0;
    virtual void OnVideoEnded(const std::string& placementId, VideoResult result) = 0;
};

class RewardedVideoService : public StandInService {
public:
    static constexpr const char* kDefaultPlacement = "rewardedVideo";
    static constexpr double kDefaultLoadSeconds = 0.5;
    static constexpr int kDefaultVideoSeconds = 5;
    static constexpr int kSkipAfterSeconds = 2;

    RewardedVideoService();
    ~RewardedVideoService() override;

    static RewardedVideoService& Get() { return LiveInstance<RewardedVideoService>::Get(); }
    static bool Exists() { return LiveInstance<RewardedVideoService>::Exists(); }

    // Starts loading the default placement.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    // Whether a video of the placement can be shown now. A placement asked about for the first time
    // starts loading; the listeners hear when it is ready. Never ready while unavailable.
    bool IsReady(const std::string& placementId = kDefaultPlacement);

    void AddListener(RewardedVideoListener* listener);
    void RemoveListener(RewardedVideoListener* listener);

    // Shows a video of a ready placement. The registered listeners, and `showListener` too when given
    // (until it is passed to RemoveListener),
    // hear that it started and how it ended: finished (closed after the countdown), skipped, or failed
    // (with an error first: not initialised, not ready, another video showing, or told to fail). After
    // a video the placement loads again.
    void Show(const std::string& placementId = kDefaultPlacement, RewardedVideoListener* showListener = nullptr);
    bool IsShowing() const { return !showing_.empty(); }

    void SetLoadSeconds(double seconds) { loadSeconds_ = seconds; }
    void SetVideoSeconds(int seconds) { videoSeconds_ = seconds; }

private:
    enum class Placement { Loading, Ready, Showing };

    void Load(const std::string& placementId);
    void EndShow(VideoResult result);
    // Tells the registered listeners (those still registered when it comes to them), then `extra`, a
    // listener given with Show, when it is not one of them and has not been removed.
    void Tell(RewardedVideoListener* extra, const std::function<void(RewardedVideoListener&)>& call);
    // The same, for the last answer of a show: `extra` is then done with.
    void TellLast(RewardedVideoListener* extra, const std::function<void(RewardedVideoListener&)>& call);
    void AvailabilityChanged() override;

    bool initialized_ = false;
    double loadSeconds_ = kDefaultLoadSeconds;
    int videoSeconds_ = kDefaultVideoSeconds;
    std::map<std::string, Placement> placements_;
    std::vector<RewardedVideoListener*> listeners_;
    std::string showing_;
    RewardedVideoListener* showListener_ = nullptr;  // given with the show on screen
    // Listeners given with Show whose answers are still on their way (RemoveListener drops them).
    std::vector<RewardedVideoListener*> showListeners_;
    // Bumped at each change of availability, so loads on their way are dropped.
    uint64_t loadEpoch_ = 0;
    LiveInstance<RewardedVideoService> live_{this};
};

}  // namespace plat

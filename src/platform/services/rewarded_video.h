#pragma once
// Our stand-in for the rewarded-video advertising service: placements that become ready a short
// while after initialisation, a full-screen "video" (service_screen::kVideoPanel) that counts down in
// real time, offers Skip after kSkipAfterSeconds and Close at the end. Registered listeners hear when
// a placement becomes ready; how a video went (started, error, ended) is told only to the listener
// that asked for it with Show, so one reward button's video never pays another. Answers come in a
// later frame (see StandInService). A listener is bound with the component it belongs to: it is told
// only while that component is enabled, and forgotten once it is destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/service_views.h"

namespace plat {

enum class VideoResult { Failed, Skipped, Finished };
const char* VideoResultName(VideoResult result);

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
    // starts loading; the registered listeners hear when it is ready. Never ready while unavailable.
    bool IsReady(const std::string& placementId = kDefaultPlacement);

    // Hears when placements become ready. `listener` lives as long as `owner` (usually it is the owner).
    void AddListener(Component& owner, RewardedVideoListener& listener);
    // Hears nothing more, neither readiness nor the rest of a video it asked for.
    void RemoveListener(RewardedVideoListener& listener);

    // Shows a video of a ready placement. `listener` alone hears that it started and how it ended:
    // finished (closed after the countdown), skipped, or failed (with an error first: not initialised,
    // not ready, another video showing, or told to fail). After a video the placement loads again.
    void Show(const std::string& placementId, Component& owner, RewardedVideoListener& listener);
    bool IsShowing() const { return !showing_.empty(); }

    void SetLoadSeconds(double seconds) { loadSeconds_ = seconds; }
    void SetVideoSeconds(int seconds) { videoSeconds_ = seconds; }

private:
    enum class Placement { Loading, Ready, Showing };
    struct BoundListener {
        ListenerOwner owner;
        RewardedVideoListener* listener = nullptr;  // valid while its owner is not gone
    };

    void Load(const std::string& placementId);
    void EndShow(VideoResult result);
    // Tells the registered listeners that are still registered, and live, when it comes to them.
    void TellRegistered(const std::function<void(RewardedVideoListener&)>& call);
    // Tells the listener that asked for a show, unless it was removed or is not live; `last` is its
    // show's last answer, after which it is done with.
    void TellAsker(const BoundListener& asker, bool last, const std::function<void(RewardedVideoListener&)>& call);
    bool IsRegistered(const RewardedVideoListener* listener) const;
    void ForgetGoneListeners();
    void AvailabilityChanged() override;

    bool initialized_ = false;
    double loadSeconds_ = kDefaultLoadSeconds;
    int videoSeconds_ = kDefaultVideoSeconds;
    std::map<std::string, Placement> placements_;
    std::vector<BoundListener> listeners_;
    std::string showing_;
    BoundListener asker_;  // of the show on screen
    // Listeners given with Show whose answers are still on their way (RemoveListener drops them).
    std::vector<BoundListener> askers_;
    // Bumped at each change of availability, so loads on their way are dropped.
    uint64_t loadEpoch_ = 0;
    LiveInstance<RewardedVideoService> live_{this};
};

}  // namespace plat

// The rewarded video's screen: in the game's own look (a rounded panel, its banner, fonts and buttons)
// but plainly the ad service's video: a dark player frame around it, the service's badge, a picture
// that moves and a bar that fills while the seconds count down.
#include <utility>

#include "platform/core/strfmt.h"
#include "platform/services/service_screen_templates.h"
#include "platform/services/service_views.h"
#include "platform/services/system_language.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"

namespace plat {
namespace {

constexpr Color kPlayer = Color::Hex(0x1d2b4a);      // the frame around the video
constexpr Color kPicture = Color::Hex(0x3b5a8f);     // the tint of the video's own picture area
constexpr Vec2 kCentre{0.5f, 0.5f};
// The video's picture: two frames of the kitten, one a second.
const char* const kFrames[] = {"kittenDance", "kittenJump"};

// Counts the video down in real time, offers Skip after a while and Close at the end.
class VideoCountdown : public Component {
public:
    struct Parts {
        TextLabel& countdown;
        Image& progress;
        Image& picture;
        ViewObject& skip;
        ViewObject& close;
    };
    VideoCountdown(int seconds, int skipAfterSeconds, Parts parts)
        : seconds_(seconds), skipAfter_(skipAfterSeconds), parts_(parts) {}

protected:
    // Never hidden: its object is only ever destroyed.
    void OnEnabled() override { StartRoutine(Run()); }

private:
    // The labels and buttons are children of this component's object and go with it.
    Routine Run() {
        const bool german = SystemLanguageName() == "German";
        for (int elapsed = 0; elapsed < seconds_; ++elapsed) {
            parts_.countdown.SetText(Format(german ? "Belohnung in %d" : "Reward in %d", seconds_ - elapsed));
            parts_.progress.SetFillAmount(static_cast<float>(elapsed) / static_cast<float>(seconds_));
            parts_.picture.SetSprite(kFrames[elapsed % 2]);
            parts_.skip.SetActive(elapsed >= skipAfter_);
            co_await WaitForRealSeconds(1.0f);
        }
        parts_.countdown.SetText(german ? "Belohnung verdient!" : "Reward earned!");
        parts_.progress.SetFillAmount(1.0f);
        parts_.skip.SetActive(false);
        parts_.close.SetActive(true);
    }

    int seconds_;
    int skipAfter_;
    Parts parts_;
};

Image& ProgressBar(ViewObject& panel) {
    ViewObject& track = kit::Centred(panel, "Progress", {760, 48}, {0, -330});
    kit::Picture(track, "starMeterHorizontal");
    Image& fill = kit::Picture(kit::Filling(track, "Fill"), "starMeterFillHorizontal");
    fill.SetType(Image::Type::Filled);
    fill.SetFillAmount(0.0f);
    return fill;
}

void BuildVideoPanel(ViewObject& video, int seconds, int skipAfterSeconds, std::function<void()> onSkip,
                     std::function<void()> onClose) {
    kit::MakeBackdrop(video, kPlayer);
    ViewObject& panel = kit::Panel(video, "Panel", kCentre, {960, 1300});
    kit::Banner(panel, "Title", {"Rewarded video", "Video mit Belohnung"}, 860);
    ServiceBadge(panel, {"Video ads", "Videowerbung"}, "iconVideo");

    ViewObject& screen = kit::Centred(panel, "Screen", {840, 560}, {0, 150});
    kit::SlicedPicture(screen, "panel", 48).SetColor(kPicture);
    ViewObject& pictureObject = kit::Centred(screen, "Picture", {340, 425}, {0, -10});
    Image& picture = kit::Picture(pictureObject, kFrames[0]);
    picture.SetPreserveAspect(true);

    ViewObject& countdownObject = kit::Centred(panel, "Countdown", {800, 100}, {0, -220});
    TextLabel& countdown = kit::ValueLabel(countdownObject, "", {64.0f, kit::kInk});
    Image& progress = ProgressBar(panel);

    ViewObject& skip = kit::TextButton(panel, "Skip", {"Skip", "Überspringen"}, kit::ButtonKind::Other,
                                       {1.0f, 1.0f}, {330, 100}, {-215, -190}, std::move(onSkip))
                           .viewObject();
    ViewObject& close = kit::TextButton(panel, "Close", {"Close", "Schließen"}, kit::ButtonKind::Yes, kCentre,
                                        {520, 130}, {0, -500}, std::move(onClose))
                            .viewObject();
    skip.SetActive(false);
    close.SetActive(false);
    video.AddComponent<VideoCountdown>(seconds, skipAfterSeconds,
                                       VideoCountdown::Parts{countdown, progress, picture, skip, close});
}

}  // namespace

ViewObject& OpenVideoPanel(int seconds, int skipAfterSeconds, std::function<void()> onSkip,
                           std::function<void()> onClose) {
    return OpenServiceScreen(service_screen::kVideoPanel, [&](ViewObject& video) {
        BuildVideoPanel(video, seconds, skipAfterSeconds, std::move(onSkip), std::move(onClose));
    });
}

void RegisterVideoPanelTemplate() {
    RegisterTemplate({service_screen::kVideoPanel,
                      [](ViewObject& video) { BuildVideoPanel(video, 30, 5, [] {}, [] {}); },
                      {"Panel/Service/Label", "Panel/Countdown", "Panel/Progress", "Panel/Screen/Picture", "Panel/Skip", "Panel/Close"}});
}

}  // namespace plat

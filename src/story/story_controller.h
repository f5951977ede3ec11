#pragma once
// The intro story: slides of a picture and a text, told on the very first start. A tap moves on,
// except for a short moment right after a slide is shown; a slide left alone moves on by itself.
// Both timers wait in real time, so the story runs the same while a pop-up pauses the game. After
// the last slide the story view goes and the player is asked for a name on the way to the world map.
#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "records/story_slides.h"

namespace game {

// On the story view, which carries the button the player taps.
class StoryController : public plat::Component {
public:
    plat::TextLabel* text = nullptr;
    plat::Image* image = nullptr;
    float interactivityDelay = 0.0f;     // seconds taps are ignored after a slide is shown
    float automaticSlideSeconds = 0.0f;  // seconds after which a slide moves on by itself
    std::vector<Story> introSlides;
    plat::AudioClipPtr introMusic;
    // Runs once the last slide has gone, before the player is taken on.
    std::function<void()> onTold;

    // Shows slide `id` and starts both timers again.
    void ShowSlide(int id);
    // The next slide, or the end of the story after the last; nothing once it has ended.
    void nextStorySlide();
    plat::Routine InteractionDelay();
    plat::Routine AutomaticSlide();

    int activeSlide() const { return activeSlide_; }

protected:
    void OnFirstRun() override;

private:
    void EndStory();

    plat::RoutineHandle AutomaticSlideRoutine;
    plat::RoutineHandle interactionDelayRoutine_;
    plat::Button* button = nullptr;
    int activeSlide_ = 0;
    // A tap and the last slide's timer can both come in one frame, before the view's destroy takes
    // effect at the frame's end: the second must not end the story again.
    bool ended_ = false;
};

// Tells the story made from `introPrefab` over the current scene, under its view tagged "MainUI";
// `onTold` runs when it has been told to its end.
void TellIntroStory(const plat::ViewTemplate& introPrefab, std::function<void()> onTold = {});

}  // namespace game

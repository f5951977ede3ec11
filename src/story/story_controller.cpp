/*
 * Steps through the intro slides, with the player's tap and the slide timer both leading to
 * nextStorySlide. Each slide restarts the timer and the short tap delay, and stepping past the
 * last one destroys the view, calls onTold and opens the name input. TellIntroStory creates the
 * view and gives its controller the callback.
 */
#include "story/story_controller.h"

#include "audio/audio_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine_waits.h"
#include "ui/language.h"
#include "ui/translated_text.h"
#include "ui/ui_manager.h"

namespace game {

void StoryController::OnFirstRun() {
    activeSlide_ = 0;
    button = GetComponent<plat::Button>();
    button->AddListener(*this, [this] { nextStorySlide(); });
    button->AddListener(*this, PlayUIClick);
    ShowSlide(0);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusic(introMusic);
}

// The id must be a valid index; nextStorySlide checks the upper end before calling.
void StoryController::ShowSlide(int id) {
    // After a tap the old slide's timer is still running and would cut the new slide short.
    AutomaticSlideRoutine.Stop();
    AutomaticSlideRoutine = StartRoutine(AutomaticSlide());
    interactionDelayRoutine_.Stop();
    interactionDelayRoutine_ = StartRoutine(InteractionDelay());
    const Story& slide = introSlides[static_cast<size_t>(id)];
    text->SetText(InCurrentLanguage(slide.enText, slide.deText));
    image->SetSprite(slide.image);
}

plat::Routine StoryController::InteractionDelay() {
    button->SetInteractable(false);
    co_await plat::WaitForRealSeconds(interactivityDelay);
    button->SetInteractable(true);
}

plat::Routine StoryController::AutomaticSlide() {
    co_await plat::WaitForRealSeconds(automaticSlideSeconds);
    nextStorySlide();
}

void StoryController::nextStorySlide() {
    if (ended_) return;
    ++activeSlide_;
    // With three slides the index goes 0, 1, 2; the next step makes it 3 and ends the story.
    if (activeSlide_ < static_cast<int>(introSlides.size())) {
        ShowSlide(activeSlide_);
    } else {
        EndStory();
    }
}

void StoryController::EndStory() {
    ended_ = true;
    AutomaticSlideRoutine.Stop();
    plat::Engine::Get().Destroy(&viewObject());
    // The members can still be used here, as the view lasts until the frame's end.
    if (onTold) onTold();
    // The player names themselves before the map; the name's confirmation loads it.
    if (UIManager* ui = UIManager::Instance()) ui->OpenPlayerNameInputScreen();
}

void TellIntroStory(const plat::ViewTemplate& introPrefab, std::function<void()> onTold) {
    plat::Engine& engine = plat::Engine::Get();
    plat::ViewObject& story = engine.Instantiate(introPrefab, engine.FindWithTag("MainUI"));
    TranslateFixedTexts(story);
    if (auto* controller = story.GetComponent<StoryController>()) controller->onTold = std::move(onTold);
}

}  // namespace game

/*
 * Builds the full-screen intro story view and registers it by name. IntroStoryTemplate returns a
 * function that fills a given root with a backdrop, a picture, a text panel and a hint, then hands
 * the StoryController its slides, timings, music and pointers to the picture and text views.
 * RegisterStoryTemplate runs that same function and then puts the longest text into the first
 * slide, so the registered view shows the tightest fit.
 */
#include "scenes/story_template.h"

#include <string>

#include "platform/audio/clip_library.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "records/game_content.h"
#include "story/story_controller.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using plat::kit::kBottom;
using plat::kit::kTop;

// Dark purple, red 42, green 22 and blue 56, filling the area around the slide's picture.
constexpr plat::Color kNight = plat::Color::Hex(0x2a1638);

}  // namespace

plat::ViewTemplate IntroStoryTemplate() {
    return [](ViewObject& root) {
        root.SetName("IntroStory");
        root.rect().Stretch();
        // The backdrop takes the taps for the view's button, and is not greyed while taps are ignored.
        kit::Fill(kit::Filling(root, "Backdrop"), kNight, true);
        root.AddComponent<plat::Button>();
        StoryController& story = root.AddComponent<StoryController>();
        // Content() is read when the template runs, not when IntroStoryTemplate is called, so the
        // content has to be ready by the time the view is built.
        const StorySlides& authored = Content().story;
        story.introSlides = authored.introSlides;
        story.interactivityDelay = authored.interactivityDelay;
        story.automaticSlideSeconds = authored.automaticSlideSeconds;
        story.introMusic = plat::LoadClip("musicIntroStory");

        story.image = &kit::Picture(kit::Placed(root, "Picture", kTop, {1000, 1000}, {0, -190}), plat::Sprite{});
        story.image->SetPreserveAspect(true);
        ViewObject& panel = kit::Panel(root, "Panel", kBottom, {1000, 480}, {0, 400});
        // The text box leaves a margin inside the panel: (1000 - 880) / 2 = 60 at the sides and
        // (480 - 380) / 2 = 50 above and below.
        story.text = &kit::ValueLabel(kit::Centred(panel, "Text", {880, 380}), "", {kit::kTextSize * 1.1f});
        story.text->SetBestFit(true, 30.0f);
        kit::Label(kit::Placed(root, "Hint", kBottom, {900, 70}, {0, 60}),
                   {"Tap to go on", "Tippen zum Weiterlesen"}, {36.0f, kit::kOnButton, plat::TextAnchor::MiddleCenter, false});
    };
}

void RegisterStoryTemplate() {
    plat::RegisterTemplate({"IntroStory",
                            [](ViewObject& root) {
                                IntroStoryTemplate()(root);
                                auto* story = root.GetComponent<StoryController>();
                                // The check's frame shows the first slide: let it hold the longest text.
                                std::string longest;
                                // Length is taken with size(), which counts bytes: in UTF-8 an
                                // umlaut counts as two, so this is a measure of length and not of
                                // drawn width. On a tie the earlier text stays.
                                for (const Story& slide : story->introSlides) {
                                    for (const std::string* text : {&slide.enText, &slide.deText}) {
                                        if (text->size() > longest.size()) longest = *text;
                                    }
                                }
                                // Both languages get the text, so the first slide is the longest
                                // whichever language is shown.
                                story->introSlides.front().enText = longest;
                                story->introSlides.front().deText = longest;
                            },
                            {"Picture", "Panel", "Panel/Text", "Hint"}});
}

}  // namespace game

/*
 * Loads the intro story and checks that its pacing and slides can be played. ReadStory reads the
 * two times first and compares them, then passes each entry of the slide list to ReadSlide in file
 * order. The first fault ends the read, and Load returns it as text in its result.
 */
#include "records/story_slides.h"

#include <nlohmann/json.hpp>

#include "platform/core/strfmt.h"
#include "records/content_reader.h"

namespace game {
namespace {

using nlohmann::json;

constexpr const char* kIntroSlides = "introSlides";
constexpr const char* kImage = "image";
constexpr const char* kEnText = "enText";
constexpr const char* kDeText = "deText";
constexpr FloatField kInteractivityDelay{"interactivityDelay", 0.0f, StorySlides::kMaxSeconds};
constexpr FloatField kAutomaticSlideSeconds{"automaticSlideSeconds", 0.1f, StorySlides::kMaxSeconds};

// `where` holds the path and the slide's index and starts the fault messages. Both languages need
// a text, so Story::Text has words to give for either one.
Story ReadSlide(const json& entry, const std::string& where,
                const std::function<bool(const std::string&)>& hasPicture) {
    if (!entry.is_object()) throw ContentError{where + ": must be a JSON object"};
    const ContentReader reader(entry, where);
    reader.RejectUnknown({kImage, kEnText, kDeText});
    Story slide;
    slide.image = reader.ReadPicture(kImage, hasPicture);
    slide.enText = reader.ReadNonEmptyText(kEnText);
    slide.deText = reader.ReadNonEmptyText(kDeText);
    return slide;
}

StorySlides ReadStory(const std::string& path, const std::function<bool(const std::string&)>& hasPicture) {
    const json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object with the story's slides"};
    const ContentReader top(document, path);
    top.RejectUnknown({kInteractivityDelay.name, kAutomaticSlideSeconds.name, kIntroSlides});
    StorySlides story;
    // Each time has its own range, but the two also depend on each other: a delay of 60 would pass
    // here and then fail below, as automaticSlideSeconds may not go above 60 and must be longer
    // than the delay.
    story.interactivityDelay = top.ReadFloat(kInteractivityDelay);
    story.automaticSlideSeconds = top.ReadFloat(kAutomaticSlideSeconds);
    // A slide that moves on before it takes a tap could never be tapped on.
    if (story.automaticSlideSeconds <= story.interactivityDelay) {
        top.Fail(kAutomaticSlideSeconds.name, plat::Format("must be longer than the interactivityDelay of %g",
                                                           static_cast<double>(story.interactivityDelay)));
    }
    const json& slides = top.Required(kIntroSlides);
    // The array test comes first because empty() is also false for a plain number or text, which
    // would otherwise pass as a list.
    if (!slides.is_array() || slides.empty()) top.Fail(kIntroSlides, "must be a list of at least one slide");
    for (size_t i = 0; i < slides.size(); ++i) {
        // Slides are counted from 0 in messages, so "slide 0" is the first one in the file.
        story.introSlides.push_back(ReadSlide(slides[i], plat::Format("%s: slide %zu", path.c_str(), i), hasPicture));
    }
    return story;
}

}  // namespace

StorySlides::LoadResult StorySlides::Load(const std::string& path,
                                          const std::function<bool(const std::string&)>& hasPicture) {
    LoadResult result;
    // After a fault the story keeps its defaults, with no slides and both times 0, so callers need
    // to look at ok() before using it.
    result.error = CatchContentError([&] { result.story = ReadStory(path, hasPicture); });
    return result;
}

}  // namespace game

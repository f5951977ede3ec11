#pragma once
// The intro story as authored in content/story.json: its slides in order, each a picture with its
// English and German text, and the story's pacing. Every slide is checked when the file loads.
#include <functional>
#include <string>
#include <vector>

namespace game {

struct Story {
    std::string image;   // the slide's picture in content/art
    std::string enText;  // English text
    std::string deText;  // German text

    const std::string& Text(bool german) const { return german ? deText : enText; }
};

struct StorySlides {
    static constexpr float kMaxSeconds = 60.0f;

    std::vector<Story> introSlides;  // at least one
    float interactivityDelay = 0.0f;     // seconds taps are ignored after a slide is shown
    float automaticSlideSeconds = 0.0f;  // seconds after which a slide moves on by itself; above the delay

    struct LoadResult;
    // Reads and checks the file; `hasPicture` says whether the art has a picture of that name. On a
    // fault the result holds one line naming the file, the slide and the field.
    static LoadResult Load(const std::string& path, const std::function<bool(const std::string&)>& hasPicture);
};

struct StorySlides::LoadResult {
    StorySlides story;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

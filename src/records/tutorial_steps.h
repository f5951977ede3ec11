#pragma once
// The tutorial's steps as authored in content/tutorial.json: three lists read side by side, the
// English text, the German text and the picture of each step (its indicator).
#include <functional>
#include <string>
#include <vector>

namespace game {

struct TutorialSteps {
    std::vector<std::string> enExplanations;  // its length is the number of steps
    std::vector<std::string> deExplanations;
    std::vector<std::string> indications;  // pictures in content/art

    struct LoadResult;
    // Reads and checks the file: at least one step, the three lists of one length (a shorter one
    // would be read past its end), no empty text, every picture in the art. On a fault the result
    // holds one line naming the file, the field and the step.
    static LoadResult Load(const std::string& path, const std::function<bool(const std::string&)>& hasPicture);
};

struct TutorialSteps::LoadResult {
    TutorialSteps steps;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

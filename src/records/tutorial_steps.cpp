/*
 * Loads the tutorial's three parallel lists and makes sure one index fits them all. ReadSteps
 * takes each list through ReadTexts, which checks the entries, and then compares lengths and looks
 * up the pictures. Load turns a content fault into the result's error text.
 */
#include "records/tutorial_steps.h"

#include <nlohmann/json.hpp>

#include "platform/core/strfmt.h"
#include "records/content_reader.h"

namespace game {
namespace {

using nlohmann::json;

// Returns the list in file order, so an entry's position is its step number, counted from 0 in the
// messages as well.
std::vector<std::string> ReadTexts(const ContentReader& reader, const char* name) {
    const json& list = reader.Required(name);
    if (!list.is_array()) reader.Fail(name, "must be a list of texts");
    std::vector<std::string> texts;
    for (size_t i = 0; i < list.size(); ++i) {
        // The type is tested before the text is fetched, because get<std::string>() throws the
        // JSON library's own type error on a value that is not a string.
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            reader.Fail(name, plat::Format("step %zu must be a text that is not empty", i));
        }
        texts.push_back(list[i].get<std::string>());
    }
    return texts;
}

TutorialSteps ReadSteps(const std::string& path, const std::function<bool(const std::string&)>& hasPicture) {
    const json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object of the tutorial's steps"};
    const ContentReader reader(document, path);
    reader.RejectUnknown({"enExplanations", "deExplanations", "indications"});
    // Braces fill the members in the order they are declared and evaluate from left to right, so
    // these calls must keep the order of the struct.
    TutorialSteps steps{ReadTexts(reader, "enExplanations"), ReadTexts(reader, "deExplanations"),
                        ReadTexts(reader, "indications")};
    // Testing the English list is enough, since the other two must match its length.
    if (steps.enExplanations.empty()) reader.Fail("enExplanations", "must hold at least one step");
    const size_t count = steps.enExplanations.size();
    // With 5 English and 4 German texts this reports that deExplanations must hold one entry for
    // each of the 5 steps, not 4.
    for (const auto& [name, list] : {std::pair{"deExplanations", &steps.deExplanations},
                                     std::pair{"indications", &steps.indications}}) {
        if (list->size() != count) {
            reader.Fail(name,
                        plat::Format("must hold one entry for each of the %zu steps, not %zu", count, list->size()));
        }
    }
    // Indexing the pictures by the English count relies on the length check above.
    for (size_t i = 0; i < count; ++i) {
        if (!hasPicture(steps.indications[i])) {
            reader.Fail("indications", plat::Format("step %zu: no picture \"%s\" in the art", i,
                                                    steps.indications[i].c_str()));
        }
    }
    return steps;
}

}  // namespace

TutorialSteps::LoadResult TutorialSteps::Load(const std::string& path,
                                              const std::function<bool(const std::string&)>& hasPicture) {
    LoadResult result;
    result.error = CatchContentError([&] { result.steps = ReadSteps(path, hasPicture); });
    return result;
}

}  // namespace game

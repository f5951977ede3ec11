// The content of the dialogues and the tutorial: the game's own files give what the world map and
// the first level need, and a file the game could not show is refused with one line naming the
// file, the entry and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "records/dialogue_content.h"
#include "records/tutorial_steps.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Loads the game's own dialogue and tutorial files, then damaged copies of them, and checks what
// the loaders return. The accepting tests read the files in place under this directory. The
// refusing tests hand ExpectRefused a list of changes; it applies each to a fresh copy, writes
// that to a temporary directory and searches the loader's error for the expected words. Both
// loaders take InTheArt as their picture check, so the results depend on the art directory as well
// as on the JSON files.
const std::string kContent = CATNIP_CONTENT_DIR;

bool InTheArt(const std::string& name) { return fs::is_regular_file(kContent + "/art/" + name + ".svg"); }

// Parses the file anew on each call, so one change never carries over into the next case. A file
// that is absent or is not valid JSON makes the parser throw, which fails the test.
json Own(const std::string& file) {
    json j;
    std::ifstream(kContent + "/" + file) >> j;
    return j;
}

// One way to damage a file: `change` edits the parsed JSON in place, and `name` marks the case in
// the test's output.
struct Change {
    const char* name;
    std::function<void(json&)> change;
    const char* fault;  // a part of the fault's line
};

// Each change of the game's own file, written to a file of that name, read with `load`.
void ExpectRefused(const std::string& file, const std::vector<Change>& changes,
                   const std::function<std::string(const std::string&)>& load) {
    // The process id keeps test processes that run at the same time from writing over each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("catnip-story-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The copy keeps the original's file name, because the error is searched for that name below.
    const std::string path = (dir / file).string();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        json changed = Own(file);
        c.change(changed);
        // The unnamed stream is destroyed at the end of this statement, which closes the file, so
        // the whole text is on disk before `load` reads it.
        std::ofstream(path, std::ios::binary) << changed.dump();
        const std::string error = load(path);
        // An empty error, as from a file that was accepted, fails both searches.
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

TEST(DialogueContentTest, TheGamesOwnFileGivesTheMapsDialoguesInBothLanguagesAndADozenSentences) {
    const auto result = DialogueContent::Load(kContent + "/dialogues.json", InTheArt);
    ASSERT_TRUE(result.ok()) << result.error;
    const DialogueContent& c = result.content;
    EXPECT_GE(c.dialogues.size(), 14u);
    // Stricter than the loader, whose own message asks for just two sentences.
    EXPECT_GE(c.randomSentences.dialoguePieces.size(), 12u);
    for (const Dialogue& d : c.dialogues) {
        for (const DialoguePiece& p : d.dialoguePieces) {
            // Catches an English line copied into the German field.
            EXPECT_NE(p.text, p.deText) << p.text;
            // A line read in a few seconds.
            EXPECT_LE(p.text.size(), 100u) << p.text;
            // size() counts bytes, and in UTF-8 an umlaut takes two, so "Kätzchen" counts as 9.
            EXPECT_LE(p.deText.size(), 110u) << p.deText;
        }
    }
}

TEST(DialogueContentTest, AFileTheGameCouldNotShowIsRefused) {
    // The declared json& return type matters: without it the lambda would return a copy, and the
    // changes made through it would be lost.
    auto pieces = [](json& j, int dialogue) -> json& { return j["dialogues"][dialogue]["dialoguePieces"]; };
    // Some cases rely on the file's present size: erasing index 13 gives "not 13" only while there
    // are exactly 14 dialogues.
    ExpectRefused(
        "dialogues.json",
        {
            {"one random sentence", [](json& j) {
                 json& sentences = j["randomSentences"]["dialoguePieces"];
                 sentences.erase(sentences.begin() + 1, sentences.end());
             },
             "must hold at least 2 sentences, not 1"},
            {"no random sentence", [](json& j) { j["randomSentences"]["dialoguePieces"] = json::array(); },
             "randomSentences: field \"dialoguePieces\": must hold at least one piece"},
            {"a dialogue too few", [](json& j) { j["dialogues"].erase(13); },
             "field \"dialogues\": must hold the 14 dialogues the world map starts, not 13"},
            {"a dialogue without lines", [&](json& j) { pieces(j, 3) = json::array(); },
             "dialogue 3: field \"dialoguePieces\": must hold at least one piece"},
            {"an unknown speaker", [&](json& j) { pieces(j, 5)[1]["character"] = "Garfunkel"; },
             "dialogue 5, piece 1: field \"character\": no character is named \"Garfunkel\""},
            {"a line without its German", [&](json& j) { pieces(j, 0)[0].erase("deText"); },
             "dialogue 0, piece 0: field \"deText\": missing"},
            {"an empty line", [&](json& j) { pieces(j, 2)[0]["text"] = ""; }, "field \"text\": must not be empty"},
            {"a speaker without a picture", [](json& j) { j["characters"][0]["sprite"] = "nobody"; },
             "character at index 0: field \"sprite\": no picture \"nobody\" in the art"},
            {"two speakers of one name", [](json& j) { j["characters"][1]["_name"] = j["characters"][0]["_name"]; },
             "is already another character's name"},
        },
        [](const std::string& path) { return DialogueContent::Load(path, InTheArt).error; });
}

TEST(TutorialStepsTest, TheGamesOwnFileGivesEveryStepInBothLanguagesWithItsPicture) {
    const auto result = TutorialSteps::Load(kContent + "/tutorial.json", InTheArt);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_GE(result.steps.enExplanations.size(), 3u);
    // The three lists are matched by index, so one step's English text, German text and picture
    // share a position.
    EXPECT_EQ(result.steps.deExplanations.size(), result.steps.enExplanations.size());
    EXPECT_EQ(result.steps.indications.size(), result.steps.enExplanations.size());
}

TEST(TutorialStepsTest, ListsOfOtherLengthsAndStepsTheGameCouldNotShowAreRefused) {
    // The expected faults name 5 steps, so adding a step to tutorial.json means changing them too:
    // one text erased gives 4, one picture added gives 6. The case without steps empties all three
    // lists, so that their lengths still agree and the fault is the absence of steps.
    ExpectRefused(
        "tutorial.json",
        {
            {"a German text short", [](json& j) { j["deExplanations"].erase(0); },
             "field \"deExplanations\": must hold one entry for each of the 5 steps, not 4"},
            {"a picture too many", [](json& j) { j["indications"].push_back("piece1"); },
             "field \"indications\": must hold one entry for each of the 5 steps, not 6"},
            {"no step", [](json& j) { j["enExplanations"] = j["deExplanations"] = j["indications"] = json::array(); },
             "field \"enExplanations\": must hold at least one step"},
            {"an empty text", [](json& j) { j["enExplanations"][2] = ""; },
             "field \"enExplanations\": step 2 must be a text that is not empty"},
            {"a picture the art lacks", [](json& j) { j["indications"][1] = "nothing"; },
             "field \"indications\": step 1: no picture \"nothing\" in the art"},
        },
        [](const std::string& path) { return TutorialSteps::Load(path, InTheArt).error; });
}

}  // namespace
}  // namespace game

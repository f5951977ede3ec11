#pragma once
// The cats who talk to the player and what they say, as authored in content/dialogues.json: the
// speakers, the chapter dialogues the world map starts one after another (a dialogue's number is
// its index), and the random sentences. Every entry is checked when the file loads.
#include <functional>
#include <string>
#include <vector>

namespace game {

struct Character {
    std::string _name;   // English name; pieces name their speaker by it
    std::string deName;  // German name
    std::string sprite;  // the speaker's picture in content/art
};

struct DialoguePiece {
    Character character;
    std::string text;    // English line
    std::string deText;  // German line
};

struct Dialogue {
    int id = 0;  // the author's label; the game goes by the index
    std::vector<DialoguePiece> dialoguePieces;
};

struct DialogueContent {
    // The world map starts dialogues 0 to 13 as the player progresses.
    static constexpr int kChapterDialogues = 14;
    // The draw never gives the same sentence twice running, so it needs two to choose from.
    static constexpr int kMinRandomSentences = 2;

    std::vector<Character> characters;
    std::vector<Dialogue> dialogues;
    Dialogue randomSentences;

    struct LoadResult;
    // Reads and checks the file; `hasPicture` says whether the art has a picture of that name. On a
    // fault the result holds one line naming the file, the entry and the field.
    static LoadResult Load(const std::string& path, const std::function<bool(const std::string&)>& hasPicture);
};

struct DialogueContent::LoadResult {
    DialogueContent content;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game

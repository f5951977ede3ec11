/*
 * Builds the speakers, the chapter dialogues and the random sentences from one JSON document.
 * Characters are read first, because each piece names its speaker and ReadDialogue looks that name
 * up in the finished list. ReadDialogue serves both the numbered dialogues and the random
 * sentences, which are one more dialogue with a higher minimum of pieces. The first fault is
 * thrown through the helpers up to Load, which puts it in the result's error and leaves the
 * content default-built.
 */
#include "records/dialogue_content.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/core/strfmt.h"
#include "records/content_reader.h"

namespace game {
namespace {

using nlohmann::json;

constexpr const char* kCharacters = "characters";
constexpr const char* kDialogues = "dialogues";
constexpr const char* kRandomSentences = "randomSentences";
constexpr const char* kPieces = "dialoguePieces";
// Ids are not compared with one another, so two dialogues may carry the same one.
constexpr IntField kId{"id", 0, INT_MAX};

const json& ListField(const ContentReader& reader, const char* name) {
    const json& list = reader.Required(name);
    // An empty list passes here; how many entries are needed is for the caller to decide. The
    // returned reference points into the parsed document.
    if (!list.is_array()) reader.Fail(name, "must be a list");
    return list;
}

std::vector<Character> ReadCharacters(const json& list, const std::string& path,
                                      const std::function<bool(const std::string&)>& hasPicture) {
    std::vector<Character> characters;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = plat::Format("%s: character at index %zu", path.c_str(), i);
        // Tested before the reader is built, as a ContentReader needs an object. No field is at
        // fault yet, so the error is thrown directly instead of through Fail.
        if (!list[i].is_object()) throw ContentError{where + ": must be a JSON object"};
        const ContentReader reader(list[i], where);
        reader.RejectUnknown({"_name", "deName", "sprite"});
        // Braced initialisation runs left to right, so an entry with several bad fields is faulted
        // for "_name" first, then "deName", then "sprite".
        Character c{reader.ReadNonEmptyText("_name"), reader.ReadNonEmptyText("deName"),
                    reader.ReadPicture("sprite", hasPicture)};
        // Pieces find their speaker by _name, so it has to be unique; deName and sprite may be
        // shared.
        for (const Character& earlier : characters) {
            if (earlier._name == c._name) {
                reader.Fail("_name", "\"" + c._name + "\" is already another character's name");
            }
        }
        characters.push_back(std::move(c));
    }
    return characters;
}

Dialogue ReadDialogue(const json& entry, const std::string& where, const std::vector<Character>& characters) {
    if (!entry.is_object()) throw ContentError{where + ": must be a JSON object"};
    const ContentReader reader(entry, where);
    reader.RejectUnknown({kId.name, kPieces});
    Dialogue dialogue;
    dialogue.id = reader.ReadInt(kId);
    const json& pieces = ListField(reader, kPieces);
    // A dialogue without a piece would count as shown and pay its reward unseen.
    if (pieces.empty()) reader.Fail(kPieces, "must hold at least one piece");
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Both counts start at 0: the first piece of the fourth dialogue is reported as "<path>:
        // dialogue 3, piece 0".
        const std::string at = plat::Format("%s, piece %zu", where.c_str(), i);
        if (!pieces[i].is_object()) throw ContentError{at + ": must be a JSON object"};
        const ContentReader piece(pieces[i], at);
        piece.RejectUnknown({"character", "text", "deText"});
        const std::string speaker = piece.ReadNonEmptyText("character");
        const Character* found = nullptr;
        // Keeps the last match, but ReadCharacters has refused repeated names, so there is at most
        // one. The comparison is exact, including upper and lower case.
        for (const Character& c : characters) found = c._name == speaker ? &c : found;
        if (!found) piece.Fail("character", "no character is named \"" + speaker + "\"");
        // The character is copied into the piece, so no piece points into the characters list and
        // the content can be moved freely.
        dialogue.dialoguePieces.push_back({*found, piece.ReadNonEmptyText("text"), piece.ReadNonEmptyText("deText")});
    }
    return dialogue;
}

DialogueContent ReadContent(const std::string& path, const std::function<bool(const std::string&)>& hasPicture) {
    const json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object of characters and dialogues"};
    const ContentReader top(document, path);
    top.RejectUnknown({kCharacters, kDialogues, kRandomSentences});
    DialogueContent content;
    content.characters = ReadCharacters(ListField(top, kCharacters), path, hasPicture);
    const json& dialogues = ListField(top, kDialogues);
    // Indexes 0 to 13 must exist: 13 dialogues are refused, 14 pass, and further ones are read and
    // kept too.
    if (dialogues.size() < static_cast<size_t>(DialogueContent::kChapterDialogues)) {
        top.Fail(kDialogues, plat::Format("must hold the %d dialogues the world map starts, not %zu",
                                          DialogueContent::kChapterDialogues, dialogues.size()));
    }
    for (size_t i = 0; i < dialogues.size(); ++i) {
        content.dialogues.push_back(
            ReadDialogue(dialogues[i], plat::Format("%s: dialogue %zu", path.c_str(), i), content.characters));
    }
    // A single object, not a list. It goes through ReadDialogue, so it needs an "id" like the
    // numbered dialogues.
    content.randomSentences =
        ReadDialogue(top.Required(kRandomSentences), path + ": randomSentences", content.characters);
    const size_t sentences = content.randomSentences.dialoguePieces.size();
    // ReadDialogue has already insisted on one piece; this raises the minimum to two. Its reader
    // is gone by now, so the message is put together here in the shape Fail would give it.
    if (sentences < static_cast<size_t>(DialogueContent::kMinRandomSentences)) {
        throw ContentError{plat::Format("%s: randomSentences: field \"%s\": must hold at least %d sentences, not %zu",
                                        path.c_str(), kPieces, DialogueContent::kMinRandomSentences, sentences)};
    }
    return content;
}

}  // namespace

DialogueContent::LoadResult DialogueContent::Load(const std::string& path,
                                                  const std::function<bool(const std::string&)>& hasPicture) {
    LoadResult result;
    result.error = CatchContentError([&] { result.content = ReadContent(path, hasPicture); });
    return result;
}

}  // namespace game

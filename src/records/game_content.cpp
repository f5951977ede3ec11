/*
 * Loads the authored JSON files in a fixed order and publishes them together as one shared
 * GameContent. LoadContent keeps every loader's result in a local and returns at the first error,
 * so the shared object is written only after all of them have succeeded. Content() reads that same
 * object, which is default-built until then. Some loaders also receive HasPicture, so picture
 * names are matched against the art folder while loading.
 */
#include "records/game_content.h"

#include <filesystem>
#include <string>

#include "platform/core/paths.h"

namespace game {
namespace {
GameContent& Loaded() {
    // Constructed on the first call, which the language makes thread-safe. The later writes in
    // LoadContent are not guarded, so no other thread may be reading the content while it runs.
    static GameContent content;
    return content;
}

// How many kinds of pieces the art can draw: kind k needs its piece, its four bombs and its explosion,
// "art/piece<k>.svg" and so on, for every kind up to it.
bool HasPicture(const std::string& name) {
    std::error_code ec;
    // Takes the bare name: "piece3" asks for "art/piece3.svg". Because ec is passed, a failed
    // lookup answers false instead of throwing.
    return std::filesystem::is_regular_file(plat::ContentPath("art/" + name + ".svg"), ec);
}

int KindsWithPictures() {
    static const char* const kPictures[] = {"piece",        "bombRadius", "bombHorizontal",
                                            "bombVertical", "bombCross",  "explosion"};
    auto drawable = [](int kind) {
        for (const char* picture : kPictures) {
            if (!HasPicture(picture + std::to_string(kind))) return false;
        }
        return true;
    };
    // Counting starts at 1 and stops at the first gap: with full sets for kinds 1, 2 and 4 the
    // result is 2. It is 0 when any picture of kind 1 is absent.
    int kinds = 0;
    while (drawable(kinds + 1)) ++kinds;
    return kinds;
}

}  // namespace

std::string LoadContent() {
    auto levels = LevelCatalog::Load(plat::ContentPath("levels.json"));
    if (!levels.ok()) return levels.error;
    auto chapters = ChapterPages::Load(plat::ContentPath("chapters.json"));
    if (!chapters.ok()) return chapters.error;
    auto board = BoardSettings::Load(plat::ContentPath("board.json"), KindsWithPictures());
    if (!board.ok()) return board.error;
    auto player = PlayerSettings::Load(plat::ContentPath("player.json"));
    if (!player.ok()) return player.error;
    auto store = StoreCatalog::Load(plat::ContentPath("items.json"), HasPicture);
    if (!store.ok()) return store.error;
    auto notifications = NotificationTexts::Load(plat::ContentPath("notifications.json"));
    if (!notifications.ok()) return notifications.error;
    auto game = GameSettings::Load(plat::ContentPath("game.json"));
    if (!game.ok()) return game.error;
    auto leaderboards = LeaderboardIds::Load(plat::ContentPath("leaderboards.json"));
    if (!leaderboards.ok()) return leaderboards.error;
    auto badges = BadgeList::Load(plat::ContentPath("badges.json"), HasPicture);
    if (!badges.ok()) return badges.error;
    auto story = StorySlides::Load(plat::ContentPath("story.json"), HasPicture);
    if (!story.ok()) return story.error;
    auto dialogues = DialogueContent::Load(plat::ContentPath("dialogues.json"), HasPicture);
    if (!dialogues.ok()) return dialogues.error;
    auto tutorial = TutorialSteps::Load(plat::ContentPath("tutorial.json"), HasPicture);
    if (!tutorial.ok()) return tutorial.error;
    // Nothing below returns early. A new loader has to be checked above this point, or its fault
    // would leave new and old content mixed. Loading again replaces the levels, so pointers
    // obtained from the catalog earlier must not be used afterwards.
    Loaded().levels = std::move(levels.catalog);
    Loaded().store = std::move(store.catalog);
    Loaded().chapters = std::move(chapters.pages);
    Loaded().badges = std::move(badges.list);
    Loaded().story = std::move(story.story);
    Loaded().board = board.settings;
    Loaded().player = player.settings;
    Loaded().notifications = std::move(notifications.texts);
    Loaded().game = game.settings;
    Loaded().leaderboards = std::move(leaderboards.ids);
    Loaded().dialogues = std::move(dialogues.content);
    Loaded().tutorial = std::move(tutorial.steps);
    return "";
}

// Loading assigns into the object and does not recreate it, so this reference stays valid across a
// load.
const GameContent& Content() { return Loaded(); }

}  // namespace game

#include "records/game_content.h"

#include "platform/core/paths.h"

namespace game {
namespace {
GameContent& Loaded() {
    static GameContent content;
    return content;
}
}  // namespace

std::string LoadContent() {
    auto levels = LevelCatalog::Load(plat::ContentPath("levels.json"));
    if (!levels.ok()) return levels.error;
    auto board = BoardSettings::Load(plat::ContentPath("board.json"));
    if (!board.ok()) return board.error;
    Loaded().levels = std::move(levels.catalog);
    Loaded().board = board.settings;
    return "";
}

const GameContent& Content() { return Loaded(); }

}  // namespace game

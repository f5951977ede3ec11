#pragma once
// Registers every view template of the game (and the engine's service screens) by name, with the
// paths the code reads back from each.

namespace game {

void RegisterViewTemplates();

}  // namespace game

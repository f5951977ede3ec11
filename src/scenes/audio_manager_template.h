#pragma once

namespace plat {
class ViewObject;
}

namespace game {

// The audio manager's object with every source given its sound.
void BuildAudioManager(plat::ViewObject& root);

}  // namespace game

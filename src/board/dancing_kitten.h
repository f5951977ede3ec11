#pragma once
// The kitten that dances while the bombs left at a level's end go off: it jumps from place to
// place on its stage, one place per dance round; when the last bomb has gone it waves from the
// middle of the screen, the level's music comes back, and it leaps off up and to the right. The
// first frame it is off the screen, the level ends.
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/ui/animator.h"

namespace game {

class Match3;

class DancingKitten : public plat::Component {
public:
    // Authored: the dance (one round between two jumps to a new place) and the wave before the
    // leap; the animator among the kitten's children plays both.
    plat::AnimationClip danceAnimation;
    plat::AnimationClip waveAnimation;
    // Authored: the area the kitten dances in; the kitten stands in its coordinates.
    plat::RectTransform* stage = nullptr;

    // The leap, in the stage's units per game second: up and to the right, twice as fast up.
    static constexpr plat::Vec2 kFlightSpeed{400.0f, 800.0f};

    plat::Routine KittenDance();
    void AppearOnRandomPosition();
    // Stops the dance and starts the finish, which restores `music` and ends `match3`'s level.
    void EndKittenDance(plat::AudioClipPtr music, Match3* match3);
    plat::Routine KittenDanceFinish(plat::AudioClipPtr music, plat::Handle<Match3> match3);

protected:
    void OnFirstRun() override;

private:
    plat::Animator* animator = nullptr;
};

}  // namespace game

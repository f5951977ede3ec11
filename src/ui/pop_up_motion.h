#pragma once
// How a pop-up comes and goes: its contents grow into place when it is shown and shrink away
// before it is hidden, in real time (the game is paused meanwhile). It also keeps taps off the
// pop-up while it cannot take them: in the frame it appears, and while it leaves.
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace game {

class PopUpMotion : public plat::Component {
public:
    static constexpr float kAppearSeconds = 0.16f;
    static constexpr float kLeaveSeconds = 0.1f;

    // Shown again (or for the first time): grows in; a leave under way is called off.
    void Appear();
    // Shrinks away, then hides the pop-up.
    void Leave();
    bool leaving() const { return leaving_; }

    // A cover over the pop-up that takes every press and does nothing with it.
    void ShieldFromInput(bool on);

protected:
    void OnAttached() override;

private:
    plat::Routine Grow();
    plat::Routine Shrink();
    void ScaleContents(float scale);

    plat::RoutineHandle motion_;
    bool leaving_ = false;
};

}  // namespace game

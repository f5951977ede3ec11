#pragma once
// A combo picture: shown by the board, it waits, then rises and fades, and hides itself.
#include <string>

#include "platform/scene/component.h"

namespace game {

class ScoreText : public plat::Component {
public:
    float delay = 0.6f;
    float destructionTime = 0.8f;
    bool movesUp = true;
    int speed = 60;
    bool isMoving = false;
    plat::RoutineHandle delayRoutine;
    plat::Vec2 origPosition;

    // Starts the hide countdown afresh.
    void Deactivate();
    void ResetObject();
    void MoveUp();
    void Disappear();
    plat::Routine Delay();

protected:
    void OnCreated() override;
    void OnFrame() override;
};

// An authored floating text: after a delay it rises ("Up") or shrinks ("Shrink"), then goes.
class TextElement : public plat::Component {
public:
    float delay = 0.0f;
    float destroyTime = 1.0f;
    int speed = 60;
    bool isMoving = false;
    std::string type;

    void MoveUp();
    void Shrink();
    plat::Routine DelayMovement(float i);

protected:
    void OnFirstRun() override;
    void OnFrame() override;

private:
    void (TextElement::*typeOfText_)() = nullptr;
};

// Moves a world position towards the point 10 units above it by at most frame time x speed.
plat::Vec2 RiseTowardsTen(plat::Vec2 position, int speed);

}  // namespace game

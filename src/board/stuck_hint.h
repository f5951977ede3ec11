#pragma once
// A hint for a player who is stuck: when the board has been still for ten seconds of game time,
// with turns left and nobody touching it, the two pieces of one move (one that leaves a bomb if
// there is one) lean gently towards each other every few seconds until the next touch. Nothing
// is hinted while the game is paused (a pop-up is open) or in the cat donation mode. Between two
// nudges the hint asks for no frame at all.
#include <optional>
#include <vector>

#include "board/move_finder.h"
#include "platform/scene/component.h"

namespace game {

class Match3;
class MovePieces;
class NodePiece;

class StuckHint : public plat::Component {
public:
    static constexpr float kStillSeconds = 10.0f;   // of game time before the first nudge
    static constexpr float kNudgeSeconds = 0.6f;    // one lean there and back
    static constexpr float kRepeatSeconds = 3.0f;   // from the end of one nudge to the next
    static constexpr float kLean = 9.0f;            // board units at the height of a nudge

    // The move being hinted, or none.
    const std::optional<Move>& hint() const { return hint_; }

protected:
    void OnFirstRun() override;
    void OnFrame() override;

private:
    // Whether the board is anything but still and welcoming a hint right now.
    bool Busy() const;
    void CheckStill();
    void StopNudging();
    plat::Routine Nudge();
    void Lean(float units);

    Match3* board_ = nullptr;
    MovePieces* input_ = nullptr;
    double lastBusy_ = 0.0;  // game time of the last frame the board was busy
    plat::InvokeHandle check_;
    plat::RoutineHandle nudging_;
    std::optional<Move> hint_;
    NodePiece* pieces_[2] = {nullptr, nullptr};
    plat::Vec2 leaned_[2];  // how far each piece is leaning now, so it can be taken back exactly
    std::vector<Move> moves_;
};

}  // namespace game

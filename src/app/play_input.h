#pragma once
// Plays the game as a player would: taps on view objects by path, drags of board pieces by cell,
// keys, typed text and the app going to the background and back. The tests' harness and the play
// script runner both drive the game through this.
//
// Keys, text, pause and resume go to the engine at once and reach the coming frame. Taps and drags
// are gestures over frames: they are queued, and FeedFrame() hands their next step to the engine
// before each frame (a tap is a press and, a frame later, a release; a drag is a press, six moves
// and a release).
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "board/point.h"
#include "platform/input/input.h"

namespace plat {
class Engine;
}
namespace game {
class Match3;
}

namespace app {

// The centre of a shown view object in screen pixels (y up); none when no object is shown there.
std::optional<plat::Vec2> ViewCentreOnScreen(const plat::Engine& engine, const std::string& path);
// The centre of a board cell in screen pixels (y up); none when no board is shown.
std::optional<plat::Vec2> CellCentreOnScreen(const plat::Engine& engine, game::Point cell);
std::optional<plat::Vec2> CellCentreOnScreen(const game::Match3& board, game::Point cell);

class PlayInput {
public:
    static constexpr int kDragMoves = 6;

    explicit PlayInput(plat::Engine& engine) : engine_(engine) {}

    // False, and nothing queued, when there is nothing to tap or drag.
    bool Tap(const std::string& path);
    bool DragCell(game::Point from, game::Point to);
    void Drag(plat::Vec2 from, plat::Vec2 to, int moves = kDragMoves);
    void Press(plat::Vec2 screen) { Queue(plat::PointerAction::Press, screen); }
    void MoveTo(plat::Vec2 screen) { Queue(plat::PointerAction::Move, screen); }
    void Release(plat::Vec2 screen) { Queue(plat::PointerAction::Release, screen); }

    void Key(int32_t keycode);
    void Type(const std::string& text);
    void PauseApp();
    void ResumeApp();

    // A gesture still has steps to feed.
    bool busy() const { return !steps_.empty(); }
    // Hands the next step of the gestures to the engine; call once before each frame.
    void FeedFrame();

private:
    void Queue(plat::PointerAction action, plat::Vec2 screen) { steps_.push_back({action, screen}); }

    plat::Engine& engine_;
    std::deque<plat::PointerInput> steps_;
};

}  // namespace app
